/*
 * Checks the window commands of TYorraProgram: which top-level windows it creates when
 * constructed, that Open shows them with the open sound, that the schedule editor is made once and
 * then reused, and that CloseAllQuietly hides everything without a sound. TProgramFolder writes
 * the sounds, one-entry gate and price lists and a one-row schedule table before Start(). Windows
 * are looked up among Qt's top-level widgets by object name, so the checks depend on those names.
 */
#include "app/ui/YorraProgram.h"
#include "schedule/ScheduleTable.h"
#include "storage/Cp932.h"

#include "TestServices.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

const char Wav[] = "RIFF\x24\0\0\0WAVEfmt ";

struct TProgramFolder : TTestProgram {
    TProgramFolder() {
        for (const char* name :
             {"YorraPDAOpenWindow", "YorraPDAOk", "YorraPDACancel", "YorraPDAClick"})
            dir.Write(std::string(name) + ".wav", std::string(Wav, sizeof Wav));
        dir.Write("PeriodicData/YorraPDAGate5.ini", Utf8ToCp932("[MoonGate]\r\nGate1=A\r\n"));
        dir.Write("PeriodicData/YorraPDAPrice.ini", Utf8ToCp932("[Price]\r\nPosition1=P\r\n"));
        // A one-row schedule built in memory with hour 6 and saved under the file name the editor
        // loads.
        TClientDataSet table(ScheduleTableFields());
        table.CreateDataSet();
        table.Append();
        table.FieldByName("Hour").SetAsInteger(6);
        table.FieldByName("Place").SetAsString("広場");
        table.Post();
        table.SaveToFile(dir.Path() + "YorraPDA13.xml");
        Start();
    }
    QString LastSound() const {
        // Calls back(), so at least one sound must have been played before this is called.
        const std::string& file = sound.played.back();
        return QString::fromStdString(file.substr(file.rfind('/') + 1));
    }
};

QWidget* TopLevel(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QString::fromUtf8(name))
            return w;
    // Null when no top-level widget has that name, which the test uses to see that the editor is
    // not made yet.
    return nullptr;
}

} // namespace

class ScheduleWindowsProgramTest : public QObject {
    Q_OBJECT
  private slots:
    void TheCommandsOpenTheirWindowsAndTheEditorClosesQuietlyAtTheEnd() {
        TProgramFolder p;
        TYorraProgram program(*p.services);
        // Created at start, in their order; the editor only on first use.
        QVERIFY(TopLevel("YorraClockMoonGateForm"));
        QVERIFY(TopLevel("YorraClockPriceForm"));
        QVERIFY(!TopLevel("YoteiHyouForm"));

        program.Open(TWindowCommand::MoonGate);
        QCOMPARE(p.LastSound(), QString("YorraPDAOpenWindow.wav"));
        QVERIFY(TopLevel("YorraClockMoonGateForm")->isVisible());

        program.Open(TWindowCommand::Schedule);
        QWidget* editor = TopLevel("YoteiHyouForm");
        QVERIFY(editor && editor->isVisible());
        // The shared visible flag is set while the editor is shown and cleared when it is closed
        // quietly.
        QVERIFY(p.formVisible.Schedule);
        editor->showMinimized();
        // A second Open reuses the same editor and brings it back from minimised.
        program.Open(TWindowCommand::Schedule);
        QVERIFY(!editor->isMinimized());
        QCOMPARE(TopLevel("YoteiHyouForm"), editor);

        p.sound.played.clear();
        program.CloseAllQuietly();
        QVERIFY(!editor->isVisible());
        QVERIFY(!TopLevel("YorraClockMoonGateForm")->isVisible());
        QVERIFY(!p.formVisible.Schedule);
        QVERIFY(p.sound.played.empty());
        // The test expects the edited flag to be set after the quiet close.
        QVERIFY(p.editedCheck.Edited);
    }

    void TheVersionCommandShowsTheBuiltInVersion() {
        TProgramFolder p;
        TYorraProgram program(*p.services);
        QString text;
        // Open blocks in the modal dialog's loop, so the check is queued on a zero timer that
        // fires inside that loop; clicking BitBtn1 then ends the loop so Open returns.
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            QVERIFY(dialog);
            text = dialog->findChild<QLabel*>("Label1")->text();
            QTest::mouseClick(dialog->findChild<QPushButton*>("BitBtn1"), Qt::LeftButton);
        });
        program.Open(TWindowCommand::Version);
        QVERIFY(text.startsWith("YorraPDA\nVer "));
        QVERIFY(text.contains("(β版)"));
        // No '%' left means every placeholder in the version text was filled.
        QVERIFY(!text.contains('%'));
    }
};

QTEST_MAIN(ScheduleWindowsProgramTest)
#include "schedule_windows_program_test.moc"
