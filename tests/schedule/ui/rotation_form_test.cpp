/*
 * Drives the moon-gate and merchant rotation forms through Qt Test against a throwaway program
 * folder, checking the grid, the mark on the current entry, the edit-mode buttons, the interface
 * sounds and what reaches the ini files. Each test builds a TRotationProgram. Its constructor
 * writes the files before Start() and then wraps both lists in TRotationList objects that the
 * forms and the test share. Buttons are found by object name and clicked with the mouse, so every
 * check depends on those names. The sound log is cleared before each checked step so only that
 * step's sounds are compared.
 */
#include "schedule/ui/YorraClockRotationForm.h"
#include "storage/Cp932.h"

#include "TestServices.h"

#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

// Written as the bytes of every interface sound file. sizeof counts the trailing null, and the
// std::string(pointer, length) constructor keeps the embedded nulls, which a plain C-string
// conversion would cut at the first one.
const char Wav[] = "RIFF\x24\0\0\0WAVEfmt ";

// A program folder with a moon-gate list A, B, C (and a longer reset source), and a merchant
// list P, Q.
struct TRotationProgram : TTestProgram {
    TRotationProgram() {
        for (const char* name :
             {"YorraPDAOpenWindow", "YorraPDAOk", "YorraPDACancel", "YorraPDAClick"})
            dir.Write(std::string(name) + ".wav", std::string(Wav, sizeof Wav));
        // CP932 with CR LF line ends, so the forms read the list through the same encoding path as
        // a real folder.
        dir.Write("PeriodicData/YorraPDAGate5.ini",
                  Utf8ToCp932("[MoonGate]\r\nGate1=A\r\nGate2=B\r\nGate3=C\r\n"));
        // The four-entry backup is what the Initialization button restores from, as the reset test
        // expects; its entries differ from A, B, C so a reset is visible.
        dir.Write("PeriodicData/YorraPDAGateBackUp5.ini",
                  Utf8ToCp932("[MoonGate]\r\nGate1=ティルコネイル\r\nGate2=ダンバートン\r\n"
                              "Gate3=バンホール\r\nGate4=イメンマハ\r\n"));
        dir.Write("PeriodicData/YorraPDAPrice.ini",
                  Utf8ToCp932("[Price]\r\nPosition1=P\r\nPosition2=Q\r\n"));
        Start();
        // The lists are built only after Start(), from the file names that paths reports.
        moonGate.emplace(paths->GetMoonGateFileName(), MoonGateRotation);
        price.emplace(paths->GetPriceFileName(), PriceRotation);
    }

    std::string GateFile() const { return dir.Read("PeriodicData/YorraPDAGate5.ini"); }

    // Strips each played path up to its last '/'. A name with no '/' is kept whole, because rfind
    // returns npos and npos + 1 wraps to 0.
    QStringList Sounds() const {
        QStringList names;
        for (const std::string& file : sound.played)
            names << QString::fromStdString(file.substr(file.rfind('/') + 1));
        return names;
    }

    // Optional so they can be built in the constructor body after Start(); tests dereference them
    // directly, relying on the constructor filling both.
    std::optional<TRotationList> moonGate, price;
};

QTableWidget* Grid(QWidget& form) {
    // Takes the first QTableWidget under the form; each form holds a single grid.
    return form.findChild<QTableWidget*>();
}

// Reads one column top to bottom. Every cell in it must have an item, since QTableWidget::item
// returns null for an empty cell and the result is dereferenced.
QStringList Column(QWidget& form, int column) {
    QStringList texts;
    QTableWidget* grid = Grid(form);
    for (int i = 0; i < grid->rowCount(); ++i)
        texts << grid->item(i, column)->text();
    return texts;
}

QPushButton* Button(QWidget& form, const char* name) {
    auto* b = form.findChild<QPushButton*>(QString::fromUtf8(name));
    // qFatal ends the whole run, so a renamed button fails with its name instead of a null
    // dereference.
    if (!b)
        qFatal("no button %s", name);
    return b;
}

void Click(QWidget& form, const char* name) {
    QTest::mouseClick(Button(form, name), Qt::LeftButton);
}

// Builds the expected rows as std::vector<std::string> so they compare directly with Rows().
std::vector<std::string> Entries(std::initializer_list<const char*> texts) {
    return {texts.begin(), texts.end()};
}

} // namespace

class RotationFormTest : public QObject {
    Q_OBJECT
  private slots:
    void ShowsTheListWithTheCurrentEntryMarked() {
        TRotationProgram p;
        TYorraClockMoonGateForm form(*p.services, *p.moonGate);
        QCOMPARE(form.windowTitle(), QString("ムーンゲートの行き先"));
        QCOMPARE(Grid(form)->objectName(), QString("MoonGateStringGrid"));
        // The index is set before show, so the form reads it when shown. Index 7 over three
        // entries marks row 1 (7 mod 3 = 1, entry B); over the two merchant entries it also lands
        // on row 1 (7 mod 2 = 1, entry Q).
        p.moonGate->SetIndex(7);
        form.show();
        QCOMPARE(Column(form, 2), QStringList({"A", "B", "C"}));
        QCOMPARE(Column(form, 1), QStringList({"1", "2", "3"}));
        QCOMPARE(Column(form, 0), QStringList({"", "●", ""}));
        QCOMPARE(Grid(form)->currentRow(), 1);
        // The mark column is 16 pixels wide and the number column 32.
        QCOMPARE(Grid(form)->columnWidth(0), 16);
        QCOMPARE(Grid(form)->columnWidth(1), 32);
        // View mode: Close shown, Ok hidden and the editing buttons disabled.
        QVERIFY(!form.EditMode());
        QVERIFY(Button(form, "CloseBitBtn")->isVisibleTo(&form));
        QVERIFY(!Button(form, "OkBitBtn")->isVisibleTo(&form));
        QVERIFY(!Button(form, "AddBitBtn")->isEnabled());
        QCOMPARE(p.moonGate->GetCurrentEntry(), std::string("B"));

        TYorraClockPriceForm price(*p.services, *p.price);
        QCOMPARE(price.windowTitle(), QString("プライスどこ～？"));
        p.price->SetIndex(7);
        price.show();
        QCOMPARE(Column(price, 0), QStringList({"", "●"}));
        QCOMPARE(p.price->GetCurrentEntry(), std::string("Q"));
    }

    void EditingCommandsMoveTheEntriesAndOnlyOkWritesTheFile() {
        TRotationProgram p;
        TYorraClockMoonGateForm form(*p.services, *p.moonGate);
        p.moonGate->SetIndex(0);
        form.show();
        const std::string original = p.GateFile();
        // Cleared so the count at the end holds only this test's clicks.
        p.sound.played.clear();
        Click(form, "EditedOnBitBtn");
        QVERIFY(form.EditMode());
        QVERIFY(Button(form, "OkBitBtn")->isVisibleTo(&form));
        QVERIFY(!Button(form, "CloseBitBtn")->isVisibleTo(&form));
        QVERIFY(!Button(form, "EditedOnBitBtn")->isEnabled());

        // AllUp rotates the rows up by one: A, B, C becomes B, C, A.
        Click(form, "AllUpBitBtn");
        QCOMPARE(form.Rows(), Entries({"B", "C", "A"}));
        // The mark stays on the row the index gives.
        QCOMPARE(Column(form, 0), QStringList({"●", "", ""}));
        // Two AllDown steps rotate back past the start: B, C, A, then A, B, C, then C, A, B.
        Click(form, "AllDownBitBtn");
        Click(form, "AllDownBitBtn");
        QCOMPARE(form.Rows(), Entries({"C", "A", "B"}));
        // Selects row 0 so Down swaps it with the row below, and the selection follows the moved
        // entry to row 1.
        Grid(form)->setCurrentCell(0, 2);
        Click(form, "DownBitBtn");
        QCOMPARE(form.Rows(), Entries({"A", "C", "B"}));
        QCOMPARE(Grid(form)->currentRow(), 1);
        Click(form, "UpBitBtn");
        QCOMPARE(form.Rows(), Entries({"C", "A", "B"}));
        QCOMPARE(Grid(form)->currentRow(), 0);
        Click(form, "UpBitBtn"); // the first row stays
        QCOMPARE(form.Rows(), Entries({"C", "A", "B"}));

        // Add appends an empty row and selects it; its text is then set straight on the grid item,
        // and Rows() reads it back.
        Click(form, "AddBitBtn");
        QCOMPARE(form.Rows().size(), std::size_t{4});
        QCOMPARE(Grid(form)->currentRow(), 3);
        Grid(form)->item(3, 2)->setText("D");
        QCOMPARE(form.Rows().back(), std::string("D"));
        // Delete on the last row selects the new last row.
        Click(form, "DeleteBitBtn");
        QCOMPARE(form.Rows(), Entries({"C", "A", "B"}));
        QCOMPARE(Grid(form)->currentRow(), 2);
        QCOMPARE(p.GateFile(), original);
        // Nine clicks: EditedOn, AllUp, two AllDown, Down, two Up, Add and Delete. Each one plays
        // the click sound, including the Up refused on the first row.
        QCOMPARE(p.Sounds(), QStringList(9, "YorraPDAClick.wav"));

        p.sound.played.clear();
        // Ok hides the form, plays only the Ok sound, writes the file and flags the moon-gate list
        // for reload.
        Click(form, "OkBitBtn");
        QVERIFY(!form.isVisible());
        QCOMPARE(p.Sounds(), QStringList({"YorraPDAOk.wav"}));
        QVERIFY(p.moonGate->ReloadNeeded());
        QCOMPARE(ReadRotationFile(p.paths->GetMoonGateFileName(), MoonGateRotation),
                 Entries({"C", "A", "B"}));
        // The index is still 0, so the current entry is the new first row, C.
        QCOMPARE(p.moonGate->GetCurrentEntry(), std::string("C"));
        // The merchant list was not touched and is not read again.
        QVERIFY(p.price->ReloadNeeded()); // never looked up yet
        // The first lookup reads the list and clears its reload flag.
        p.price->GetCurrentEntry();
        QVERIFY(!p.price->ReloadNeeded());
    }

    // Unlike the refused Up, a refused Delete on the only row plays nothing.
    void DeleteIsRefusedOnTheLastRowWithoutASound() {
        TRotationProgram p;
        // Written after the constructor but before the form reads it, so this test sees a single
        // entry.
        p.dir.Write("PeriodicData/YorraPDAGate5.ini", "[MoonGate]\r\nGate1=A\r\n");
        TYorraClockMoonGateForm form(*p.services, *p.moonGate);
        form.show();
        Click(form, "EditedOnBitBtn");
        p.sound.played.clear();
        Click(form, "DeleteBitBtn");
        QCOMPARE(form.Rows(), Entries({"A"}));
        QVERIFY(p.sound.played.empty());
    }

    void ResetAsksTwiceAndCancelKeepsTheUsersList() {
        TRotationProgram p;
        TYorraClockMoonGateForm form(*p.services, *p.moonGate);
        form.show();
        const std::string original = p.GateFile();
        Click(form, "EditedOnBitBtn");
        p.sound.played.clear();
        // Answers are used in order: Yes to the first question, No to the second.
        p.messages.setNextAnswer(TMsgAnswer::Yes);
        p.messages.setNextAnswer(TMsgAnswer::No);
        Click(form, "InitializationBitBtn");
        QCOMPARE(form.Rows(), Entries({"A", "B", "C"}));
        // Each question plays the open-window sound, and the No ends with the cancel sound.
        QCOMPARE(p.Sounds(), QStringList({"YorraPDAOpenWindow.wav", "YorraPDAOpenWindow.wav",
                                          "YorraPDACancel.wav"}));
        QCOMPARE(p.messages.shown[0], QString("むーんげーとの設定を全部戻すけどいいかなぁ？"));

        p.sound.played.clear();
        Click(form, "InitializationBitBtn"); // Yes, Yes
        // The rows now come from the backup file, but only in the form.
        QCOMPARE(form.Rows(),
                 Entries({"ティルコネイル", "ダンバートン", "バンホール", "イメンマハ"}));
        QCOMPARE(p.Sounds(), QStringList({"YorraPDAOpenWindow.wav", "YorraPDAOpenWindow.wav",
                                          "YorraPDAClick.wav"}));
        // A reset changes nothing on disk until Ok.
        QCOMPARE(p.GateFile(), original);

        // Cancel asks; No keeps the window open in edit mode with the edit.
        p.messages.setNextAnswer(TMsgAnswer::No);
        Click(form, "CancelBitBtn");
        QVERIFY(form.isVisible());
        QVERIFY(form.EditMode());
        QCOMPARE(form.Rows().size(), std::size_t{4});
        // The close box asks the same; Yes forgets the edit.
        p.sound.played.clear();
        p.messages.setNextAnswer(TMsgAnswer::Yes);
        // The close box asks; with Yes it plays the question's sound and the cancel sound, and
        // writes nothing.
        form.close();
        QVERIFY(!form.isVisible());
        QCOMPARE(p.Sounds(), QStringList({"YorraPDAOpenWindow.wav", "YorraPDACancel.wav"}));
        QCOMPARE(p.GateFile(), original);
        // Shown again: the stored list, out of edit mode.
        form.show();
        QVERIFY(!form.EditMode());
        QCOMPARE(form.Rows(), Entries({"A", "B", "C"}));
    }

    void TheCloseBoxAfterAnOkCountsAsItselfNotAsAnotherOk() {
        TRotationProgram p;
        TYorraClockMoonGateForm form(*p.services, *p.moonGate);
        form.show();
        Click(form, "EditedOnBitBtn");
        Click(form, "OkBitBtn");
        // Holds the list as Ok wrote it, A, B, C, unchanged since nothing was moved before that
        // Ok.
        const std::string written = p.GateFile();
        form.show();
        Click(form, "EditedOnBitBtn");
        Click(form, "AllUpBitBtn");
        p.messages.setNextAnswer(TMsgAnswer::Yes);
        form.close();
        // Only the close box asked a question, so the earlier Ok shows no message and does not
        // make this close save the AllUp edit.
        QCOMPARE(p.messages.shown.size(), 1);
        QCOMPARE(p.GateFile(), written);
        QCOMPARE(ReadRotationFile(p.paths->GetMoonGateFileName(), MoonGateRotation),
                 Entries({"A", "B", "C"}));
    }

    void ViewingAndClosingLeavesTheFilesAlone() {
        TRotationProgram p;
        const std::string gate = p.GateFile(), price = p.dir.Read("PeriodicData/YorraPDAPrice.ini");
        TYorraClockMoonGateForm form(*p.services, *p.moonGate);
        TYorraClockPriceForm priceForm(*p.services, *p.price);
        // Both forms are closed once with the Close button and once with the close box. Outside
        // edit mode, neither way asks a question or writes a file.
        for (QWidget* w : {static_cast<QWidget*>(&form), static_cast<QWidget*>(&priceForm)}) {
            w->show();
            Click(*w, "CloseBitBtn");
            QVERIFY(!w->isVisible());
            w->show();
            w->close();
        }
        QCOMPARE(p.GateFile(), gate);
        QCOMPARE(p.dir.Read("PeriodicData/YorraPDAPrice.ini"), price);
        QVERIFY(p.messages.shown.isEmpty());
    }
};

QTEST_MAIN(RotationFormTest)
#include "rotation_form_test.moc"
