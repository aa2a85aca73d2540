#include "app/ui/ProgramStop.h"
#include "app/ui/YorraApplication.h"
#include "app/ui/YorraClockMainForm.h"
#include "platform/MessageBox.h"
#include "schedule/ScheduleTable.h"
#include "shell/ui/ShineSpeedButton.h"
#include "storage/ClientDataSet.h"
#include "storage/FileError.h"
#include "storage/IniFile.h"

#include "TestServices.h"

#include <QAction>
#include <QEventLoop>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTest>
#include <functional>

namespace {

const char Wav[] = "RIFF\x24\0\0\0WAVEfmt ";
const QString FullDisk =
    QStringLiteral("「YorraPDA.ini」にかきこめないよ…\nNo space left on device");

// Has no other windows; counts the quiet closes of the main window's close.
struct NoWindows : IProgramWindows {
    int quietCloses = 0;
    void Open(TWindowCommand) override {}
    void CloseAllQuietly() override { ++quietCloses; }
};

// Shows its boxes through a stand-in the test chooses (a real box, or a close meanwhile) and
// records their texts.
struct HookedMessageBox : IMessageBox {
    std::function<TMsgAnswer()> show = [] { return TMsgAnswer::Ok; };
    QStringList shown;
    TMsgAnswer Show(QWidget*, const QString& text, TMsgType, TMsgButtons) override {
        shown << text;
        return show();
    }
};

// The main window over a program folder whose settings file the test gives.
struct MainWindow {
    TTestProgram program;
    HookedMessageBox boxes;
    NoWindows windows;
    std::optional<TRotationList> moonGate, price;
    std::optional<TYorraClockMainForm> form;

    explicit MainWindow(const std::string& settings, const std::string& schedule = {}) {
        for (const char* name :
             {"YorraPDAOpenWindow", "YorraPDAOk", "YorraPDACancel", "YorraPDAClick"})
            program.dir.Write(std::string(name) + ".wav", std::string(Wav, sizeof Wav));
        program.dir.Write("YorraPDA.ini", settings);
        if (schedule.empty()) {
            TClientDataSet table;
            table.CreateDataSet(ScheduleTableFields());
            table.SaveToFile(program.dir.Path() + "YorraPDA13.xml");
        } else {
            program.dir.Write("YorraPDA13.xml", schedule);
        }
        TProgramServices& s = program.Start();
        static_cast<TYorraApplication*>(qApp)->SetServices(&s);
        moonGate.emplace(s.Paths.GetMoonGateFileName(), MoonGateRotation);
        price.emplace(s.Paths.GetPriceFileName(), PriceRotation);
        form.emplace(TMainFormServices{s.Ini, s.Paths, s.EditedCheck, s.FormVisible, s.Clock, boxes,
                                       *moonGate, *price, [](const QString&) { return QPixmap(); },
                                       &windows});
    }
    ~MainWindow() { static_cast<TYorraApplication*>(qApp)->SetServices(nullptr); }

    // Every box, whoever showed it: the window's own and the program's error boundary.
    QStringList Shown() const { return boxes.shown + program.messages.shown; }
    bool CancelPlayed() const {
        for (const std::string& f : program.sound.played)
            if (f.find("YorraPDACancel.wav") != std::string::npos)
                return true;
        return false;
    }
    int StoredInteger(const char* key) const {
        return TIniFile(program.ini->FileName()).ReadInteger("SystemData", key, -1);
    }
    TShineSpeedButton* Button(const char* name) const {
        return form->findChild<TShineSpeedButton*>(QString::fromLatin1(name));
    }
};

// A widget whose click handler fails the way the test says.
struct FailingWidget : QWidget {
    std::function<void()> fail;
    int clicks = 0;
    void mousePressEvent(QMouseEvent*) override {
        ++clicks;
        fail();
    }
};

} // namespace

class FailuresTest : public QObject {
    Q_OBJECT
  private slots:
    void WhatAHandlerThrowsIsShownAndTheProgramGoesOn() {
        TTestProgram program;
        program.dir.Write("YorraPDACancel.wav", std::string(Wav, sizeof Wav));
        TProgramServices& s = program.Start();
        auto* app = static_cast<TYorraApplication*>(qApp);
        app->SetServices(&s);
        FailingWidget w;
        w.resize(50, 50);
        w.show();
        const std::string table = program.dir.Path() + "YorraPDA13.xml";
        w.fail = [&] { throw TFileError(table, TFileFailure::Read, "Permission denied"); };
        QTest::mouseClick(&w, Qt::LeftButton);
        w.fail = [] { throw 42; };
        QTest::mouseClick(&w, Qt::LeftButton);
        QCOMPARE(w.clicks, 2); // the second event came through after the first failed
        QCOMPARE(
            program.messages.shown,
            QStringList({QStringLiteral("「YorraPDA13.xml」がよめないよ…\nPermission denied"),
                         QStringLiteral("ごめんね、うまくいかなかったよ…\nan unknown error")}));
        QCOMPARE(program.messages.types.front(), TMsgType::Error);
        QCOMPARE(program.sound.played.size(), std::size_t{2}); // the cancel sound each time
        QVERIFY(program.sound.played.front().find("YorraPDACancel.wav") != std::string::npos);
        app->SetServices(nullptr);
    }

    void AFullDiskAtTheFirstShowAndAtTheCloseKeepsTheFile() {
        // A stored position off the screen: the first show pulls the window on without
        // writing; the close stores the new place and reports that it cannot.
        MainWindow m("[SystemData]\r\nWindowLeft=5000\r\nWindowTop=4000\r\nWindowMode=0\r\n");
        m.program.writer.fail = true;
        m.form->show();
        QVERIFY(m.Shown().isEmpty());
        QCOMPARE(m.form->WindowMode(), 0);
        QVERIFY(m.form->ViewTimer().isActive());
        QVERIFY(m.form->x() < 5000);
        m.form->close();
        QCOMPARE(m.Shown(), QStringList{FullDisk});
        QVERIFY(m.CancelPlayed());
        QCOMPARE(m.StoredInteger("WindowLeft"), 5000); // the file stays as it was
    }

    void AFailedWriteOfTheSoundButtonKeepsTheSetting() {
        MainWindow m("[SystemData]\r\nWindowMode=2\r\n");
        m.form->show();
        m.program.writer.fail = true;
        QTest::mouseClick(m.Button("SoundOnShineSpeedButton"), Qt::LeftButton);
        QCOMPARE(m.Shown(), QStringList{FullDisk});
        QVERIFY(m.CancelPlayed());
        QVERIFY(m.program.ini->SoundOnOff());
        QVERIFY(m.Button("SoundOnShineSpeedButton")->isVisible());
        m.program.writer.fail = false; // the button works again once the disk has room
        QTest::mouseClick(m.Button("SoundOnShineSpeedButton"), Qt::LeftButton);
        QVERIFY(!m.program.ini->SoundOnOff());
        QCOMPARE(m.StoredInteger("SoundOnOff"), 0);
    }

    void AFailedWriteOfTheLayoutMenuAndTheTitleStripStillSwitches() {
        MainWindow m("[SystemData]\r\nWindowLeft=40\r\nWindowTop=50\r\nWindowMode=0\r\n");
        m.form->show();
        m.form->move(200, 100);
        m.program.writer.fail = true;
        m.form->findChild<QAction*>("MainWindowTopMenuItem")->trigger();
        QCOMPARE(m.Shown(), QStringList{FullDisk});
        QCOMPARE(m.form->WindowMode(), 1);
        QWidget* strip = m.form->findChild<QWidget*>("KieruPanel");
        QTest::mouseDClick(strip, Qt::LeftButton);
        QVERIFY(m.form->Collapsed());
        QTest::mouseDClick(strip, Qt::LeftButton);
        QVERIFY(!m.form->Collapsed());
        QCOMPARE(m.Shown().size(), 1);
        QCOMPARE(m.StoredInteger("WindowLeft"), 40);
    }

    void AFailedWriteAtTheCloseStillClosesInOrder() {
        MainWindow m("[SystemData]\r\nWindowMode=3\r\n");
        m.form->show();
        m.form->move(300, 200);
        m.program.writer.fail = true;
        QVERIFY(m.form->close());
        QCOMPARE(m.Shown(), QStringList{FullDisk});
        QCOMPARE(m.windows.quietCloses, 1);
        QVERIFY(m.program.sound.played.back().find("YorraPDAOk.wav") != std::string::npos);
        QVERIFY(!m.form->isVisible());
    }

    void AStopRequestClosesTheStartUpBoxAndKeepsTheStoredLayout() {
        MainWindow m("[SystemData]\r\nWindowMode=3\r\n", "damaged");
        TProgramStop stop(*m.form);
        bool boxWasOpen = false;
        m.boxes.show = [&] {
            // A real box with its own loop; the stop arrives while it is open.
            QTimer::singleShot(50, [&] {
                boxWasOpen = QApplication::activeModalWidget() != nullptr;
                stop.Request();
            });
            return TQtMessageBox().Show(m.form.operator->(), QStringLiteral("x"), TMsgType::Error,
                                        TMsgButtons::Ok);
        };
        // As in the program: the window is shown from the event loop.
        QEventLoop loop;
        QTimer::singleShot(0, &*m.form, [&] { m.form->show(); });
        QTimer::singleShot(10000, &loop, &QEventLoop::quit); // a stop that fails ends the test
        loop.exec();
        QVERIFY(boxWasOpen);
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(!m.form->isVisible());
        QCOMPARE(m.boxes.shown.size(), 1);
        QVERIFY(m.boxes.shown.front().startsWith(QStringLiteral("「YorraPDA13.xml」がこわれてる")));
        QCOMPARE(m.form->WindowMode(), 3); // closed once the first show had finished
        QCOMPARE(m.StoredInteger("WindowMode"), 3);
        QCOMPARE(m.windows.quietCloses, 1);
    }

    void ACloseBeforeTheFirstLayoutStoresNothing() {
        MainWindow m("[SystemData]\r\nWindowLeft=70\r\nWindowTop=80\r\nWindowMode=3\r\n",
                     "damaged");
        // The close arrives while the load error's box is open, before the layout is read.
        m.boxes.show = [&] {
            m.form->close();
            return TMsgAnswer::Ok;
        };
        m.form->show();
        QCOMPARE(m.StoredInteger("WindowMode"), 3);
        QCOMPARE(m.StoredInteger("WindowLeft"), 70);
        QVERIFY(!m.form->ViewTimer().isActive());
        QVERIFY(!m.form->isVisible());
    }
};

int main(int argc, char* argv[]) {
    TYorraApplication app(argc, argv);
    FailuresTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "failures_test.moc"
