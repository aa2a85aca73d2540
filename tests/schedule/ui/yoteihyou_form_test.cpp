/*
 * Exercises the schedule editor TYorraClockYoteiHyouForm: its two pages, editing rows through the
 * data-aware controls, the two-step delete, the lock on shipped entries, saving on Ok, read-only
 * handling of a damaged file and the alarm sound page. TEditorProgram writes the sounds, the
 * default alarms and a three-row schedule before Start(), then clears the sound log so each test
 * starts with nothing played. Tests move through the table with Locate and Source().MoveBy and set
 * combo boxes by edit text. They type into edits with key events and answer message boxes by
 * queueing answers in the message recorder, one per question.
 */
#include "schedule/ScheduleTable.h"
#include "schedule/ui/YorraClockYoteiHyouForm.h"
#include "shell/ui/KuDBGrid.h"

#include "TestServices.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace {

const char Wav[] = "RIFF\x24\0\0\0WAVEfmt ";

// One schedule row to write. A true systemCheck marks it as shipped, and alarm is the stored alarm
// name.
struct TRow {
    int hour, minutes;
    const char* area;
    const char* place;
    bool systemCheck;
    const char* alarm;
};

// A program folder with interface sounds and a schedule of three entries, the first shipped.
struct TEditorProgram : TTestProgram {
    // Passing false leaves the schedule unwritten, so a test can place its own file before the
    // form loads it.
    explicit TEditorProgram(bool writeSchedule = true) {
        for (const char* name :
             {"YorraPDAOpenWindow", "YorraPDAOk", "YorraPDACancel", "YorraPDAClick"})
            dir.Write(std::string(name) + ".wav", std::string(Wav, sizeof Wav));
        // One file per default alarm name, under DefaultAlarmSound.
        for (const char* name : {"UserAlarm", "ArbeitAlarm", "FurettaAlarm", "KnightAlarm"})
            dir.Write(std::string("DefaultAlarmSound/") + name + ".wav",
                      std::string(Wav, sizeof Wav));
        if (writeSchedule)
            WriteSchedule({{6, 0, "Tir", "広場", true, "アルバイトアラーム"},
                           {12, 30, "Tir", "銀行", false, "騎士アラーム"},
                           {20, 0, "Dun", "教会", false, "ユーザーアラーム"}});
        Start();
        // Start() may already have played sounds; clearing here keeps each test's sound checks to
        // its own steps.
        sound.played.clear();
    }

    // Also callable after Start(), as the damaged-file test does to mend the file between shows.
    // CheckVisible is true for every row written.
    void WriteSchedule(std::initializer_list<TRow> rows) {
        TClientDataSet table(ScheduleTableFields());
        table.CreateDataSet();
        for (const TRow& r : rows) {
            table.Append();
            table.FieldByName("Hour").SetAsInteger(r.hour);
            table.FieldByName("Minutes").SetAsInteger(r.minutes);
            table.FieldByName("Area").SetAsString(r.area);
            table.FieldByName("Place").SetAsString(r.place);
            table.FieldByName("CheckVisible").SetAsBoolean(true);
            table.FieldByName("SystemCheck").SetAsBoolean(r.systemCheck);
            table.FieldByName("AlarmName").SetAsString(r.alarm);
            table.Post();
        }
        // Merged before saving so the file holds plain records with no pending change log.
        table.MergeChangeLog();
        table.SaveToFile(dir.Path() + "YorraPDA13.xml");
    }

    std::string Schedule() const { return dir.Read("YorraPDA13.xml"); }

    // The sounds played, by their file names without the program folder.
    QStringList Sounds() const {
        QStringList names;
        for (const std::string& file : sound.played)
            names << QString::fromStdString(file.substr(file.rfind('/') + 1));
        return names;
    }
};

template <class T> T* Find(QWidget& form, const char* name) {
    T* child = form.findChild<T*>(QString::fromUtf8(name));
    if (!child)
        qFatal("no control %s", name);
    return child;
}

void Click(QWidget& form, const char* name) {
    QTest::mouseClick(Find<QPushButton>(form, name), Qt::LeftButton);
}

void SetBox(QWidget& form, const char* name, const char* text) {
    // Sets only the edit text, not the current index, which is why the example-line check also
    // sets the index.
    Find<QComboBox>(form, name)->setEditText(QString::fromUtf8(text));
}

// Types text as key presses, as a person would (keyClicks takes only ASCII).
void Type(QWidget* widget, const char* text) {
    for (QChar c : QString::fromUtf8(text))
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Moves to the row with this place.
void GoTo(TYorraClockYoteiHyouForm& form, const char* place) {
    QVERIFY(form.Table().Locate("Place", std::string(place)));
}

} // namespace

class YoteiHyouFormTest : public QObject {
    Q_OBJECT
  private slots:
    void ShowsBothPagesWithTheTableOrderedAndTheExampleLine() {
        TEditorProgram p;
        TYorraClockYoteiHyouForm form(*p.services);
        form.show();
        QCOMPARE(form.windowTitle(), QString("よていひょう"));
        // The window cannot shrink below 915 by 632.
        QVERIFY(form.minimumSize() == QSize(915, 632));
        auto* pages = Find<QTabWidget>(form, "PageControl1");
        QCOMPARE(pages->tabText(0), QString("よてい"));
        QCOMPARE(pages->tabText(1), QString("おと"));
        QVERIFY(p.formVisible.Schedule);
        QVERIFY(form.TableLoaded());
        QCOMPARE(form.Table().RecordCount(), 3);
        // Ordered by area first: Dun before Tir.
        QCOMPARE(form.Table().FieldByName("Place").AsString(), std::string("教会"));
        // With the defaults, a 12:00 entry shows from one hour before to three hours after.
        // Setting the start minutes to 30 moves the start back to 10:30.
        QCOMPARE(Find<QLabel>(form, "ExampleStartEndTimeLabel")->text(),
                 QString("↑今の設定だと12:00時の予定は11:00時～15:00時でみえるよ"));
        SetBox(form, "StartMinutesTimeComboBox", "30");
        Find<QComboBox>(form, "StartMinutesTimeComboBox")->setCurrentIndex(30);
        QCOMPARE(Find<QLabel>(form, "ExampleStartEndTimeLabel")->text(),
                 QString("↑今の設定だと12:00時の予定は10:30時～15:00時でみえるよ"));
        // The area lists hold the areas met so far, in the order met.
        auto* area = Find<QComboBox>(form, "AreaDBComboBox");
        QCOMPARE(area->count(), 2);
        QCOMPARE(area->itemText(0), QString("Dun"));
        // Column 7's pick list holds the same areas as the area box.
        QCOMPARE(form.Grid().Columns()[7].PickList, QStringList({"Dun", "Tir"}));
        QCOMPARE(Find<QComboBox>(form, "AlarmNameDBComboBox")->count(), 4);
        // The sound page shows the user alarm path stored in the settings.
        QCOMPARE(Find<QLineEdit>(form, "UserEdit")->text(),
                 QString::fromStdString(p.ini->UserAlarmWavFileName()));
    }

    void PostingCorrectsTheTimesAndANewRowIsVisibleWithThePartTimeAlarm() {
        TEditorProgram p;
        TYorraClockYoteiHyouForm form(*p.services);
        form.show();
        Click(form, "AddBitBtn");
        // Add puts the table in insert state and enables the post button.
        QCOMPARE(form.Table().State(), TDataSetState::Insert);
        QVERIFY(Find<QPushButton>(form, "DBOkBitBtn")->isEnabled());
        // Out-of-range hours are corrected at the post: hour 25 is stored as 0 and start hour 25
        // as null, while minutes 15 is kept.
        SetBox(form, "HourDBComboBox", "25");
        SetBox(form, "MinutesDBComboBox", "15");
        SetBox(form, "StartHourDBComboBox", "25");
        SetBox(form, "AreaDBComboBox", "Emain");
        Type(Find<QLineEdit>(form, "PlaceDBEdit"), "港");
        Click(form, "DBOkBitBtn");
        QCOMPARE(form.Table().State(), TDataSetState::Browse);
        QVERIFY(!Find<QPushButton>(form, "DBOkBitBtn")->isEnabled());
        GoTo(form, "港");
        TClientDataSet& t = form.Table();
        QCOMPARE(t.FieldByName("Hour").AsInteger(), 0);
        QCOMPARE(t.FieldByName("Minutes").AsInteger(), 15);
        QVERIFY(t.FieldByName("StartHour2").IsNull());
        QVERIFY(t.FieldByName("CheckVisible").AsBoolean());
        // A new row gets this alarm without one being chosen.
        QCOMPARE(t.FieldByName("AlarmName").AsString(), std::string("アルバイトアラーム"));
        // The new area joined both lists at the post.
        QVERIFY(form.Grid().Columns()[7].PickList.contains("Emain"));
        QVERIFY(Find<QComboBox>(form, "AreaDBComboBox")->findText("Emain") >= 0);
        // Two clicks: Add and the post.
        QCOMPARE(p.Sounds(), QStringList({"YorraPDAClick.wav", "YorraPDAClick.wav"}));
    }

    void DeleteAsksTwiceAndNoKeepsTheEntry() {
        TEditorProgram p;
        TYorraClockYoteiHyouForm form(*p.services);
        form.show();
        GoTo(form, "銀行");
        p.sound.played.clear();
        // A single No stops at the first question and plays the cancel sound.
        p.messages.setNextAnswer(TMsgAnswer::No);
        Click(form, "DeleteBitBtn");
        QCOMPARE(form.Table().RecordCount(), 3);
        QCOMPARE(p.Sounds(), QStringList({"YorraPDAOpenWindow.wav", "YorraPDACancel.wav"}));

        p.sound.played.clear();
        p.messages.setNextAnswer(TMsgAnswer::Yes);
        // Yes then No reaches the second question and still cancels.
        p.messages.setNextAnswer(TMsgAnswer::No);
        Click(form, "DeleteBitBtn");
        QCOMPARE(form.Table().RecordCount(), 3);
        QCOMPARE(p.Sounds(), QStringList({"YorraPDAOpenWindow.wav", "YorraPDAOpenWindow.wav",
                                          "YorraPDACancel.wav"}));

        p.sound.played.clear();
        // Cleared so indices 0 and 1 below refer to this delete's two questions.
        p.messages.shown.clear();
        p.messages.types.clear();
        p.messages.setNextAnswer(TMsgAnswer::Yes);
        p.messages.setNextAnswer(TMsgAnswer::Yes);
        Click(form, "DeleteBitBtn");
        QCOMPARE(form.Table().RecordCount(), 2);
        QVERIFY(!form.Table().Locate("Place", std::string("銀行")));
        QCOMPARE(p.Sounds(), QStringList({"YorraPDAOpenWindow.wav", "YorraPDAOpenWindow.wav",
                                          "YorraPDAClick.wav"}));
        QCOMPARE(p.messages.shown,
                 QStringList({"このよていを消しちゃうけど、いいかなぁ？",
                              "本当にこのよてい消していい？\r\n確認しないで消すとしぃ～らないぞぉ～"
                              "しらないぞぉ～♪"}));
        // The first question is informational; the second is a warning.
        QCOMPARE(p.messages.types[0], TMsgType::Information);
        QCOMPARE(p.messages.types[1], TMsgType::Warning);
    }

    void AShippedEntryIsLockedUntilTheLabelIsClickedOftenEnough() {
        TEditorProgram p;
        TYorraClockYoteiHyouForm form(*p.services);
        form.show();
        GoTo(form, "広場");
        // On a shipped row the label shows, Delete is disabled and the time, area, alarm and place
        // controls are locked.
        QVERIFY(Find<QLabel>(form, "SystemCheckLabel")->isVisibleTo(&form));
        QVERIFY(!Find<QPushButton>(form, "DeleteBitBtn")->isEnabled());
        for (const char* locked : {"HourDBComboBox", "MinutesDBComboBox", "EndHourDBComboBox",
                                   "EndMinutesDBComboBox", "AreaDBComboBox", "AlarmNameDBComboBox"})
            QVERIFY2(!Find<QComboBox>(form, locked)->isEnabled(), locked);
        QVERIFY(Find<QLineEdit>(form, "PlaceDBEdit")->isReadOnly());
        // The before-interval controls stay enabled on a shipped row.
        QVERIFY(Find<QComboBox>(form, "StartHourDBComboBox")->isEnabled());
        QVERIFY(Find<QComboBox>(form, "StartMinutesDBComboBox")->isEnabled());
        // Grid columns 0 and 10 are read-only on this row, while 2 and 6 are not.
        QVERIFY(form.Grid().Columns()[0].ReadOnly);
        QVERIFY(!form.Grid().Columns()[2].ReadOnly);
        QVERIFY(!form.Grid().Columns()[6].ReadOnly);
        QVERIFY(form.Grid().Columns()[10].ReadOnly);
        // The before-interval of a shipped entry can still be changed.
        SetBox(form, "StartHourDBComboBox", "2");
        Click(form, "DBOkBitBtn");
        QCOMPARE(form.Table().FieldByName("StartHour2").AsInteger(), 2);

        QVERIFY(!form.Grid().Columns()[11].Visible);
        // YoteiHyouUnlockCount - 1 clicks on Label3 alone reveal nothing; one more click on Label9
        // then shows columns 11 to 15.
        for (int i = 0; i < YoteiHyouUnlockCount - 1; ++i)
            QTest::mouseClick(Find<QLabel>(form, "Label3"), Qt::LeftButton);
        QVERIFY(!form.Grid().Columns()[11].Visible);
        QTest::mouseClick(Find<QLabel>(form, "Label9"), Qt::LeftButton);
        for (int c = 11; c < 16; ++c)
            QVERIFY(form.Grid().Columns()[c].Visible);
        // The lock itself lifts at the next row change.
        form.Source().MoveBy(1);
        form.Source().MoveBy(-1);
        GoTo(form, "広場");
        QVERIFY(!Find<QLabel>(form, "SystemCheckLabel")->isVisibleTo(&form));
        QVERIFY(Find<QPushButton>(form, "DeleteBitBtn")->isEnabled());
        QVERIFY(Find<QComboBox>(form, "HourDBComboBox")->isEnabled());
        QVERIFY(!form.Grid().Columns()[10].ReadOnly);

        // Shown again: the columns stay until the next click, the lock is back at the next
        // row change.
        form.close();
        form.show();
        QVERIFY(form.Grid().Columns()[11].Visible);
        GoTo(form, "広場");
        QVERIFY(Find<QLabel>(form, "SystemCheckLabel")->isVisibleTo(&form));
    }

    void ClosingSavesTheTableAsTheEngineWritesItAndTheSettings() {
        TEditorProgram p;
        auto form = std::make_unique<TYorraClockYoteiHyouForm>(*p.services);
        form->show();
        GoTo(*form, "銀行");
        // Typing appends to the current place, giving the "銀行前" looked up after saving.
        Type(Find<QLineEdit>(*form, "PlaceDBEdit"), "前");
        // A memo of two lines, stored with CR LF as the due list's hints expect.
        auto* memo = Find<QPlainTextEdit>(*form, "MemoDBMemo");
        Type(memo, "朝");
        // Return splits the memo into two lines.
        QTest::keyClick(memo, Qt::Key_Return);
        Type(memo, "夜");
        // Index 4 is stored as the end hour 4.0 on Ok.
        Find<QComboBox>(*form, "EndHourTimeComboBox")->setCurrentIndex(4);
        // The queued name answers the knight alarm's file dialog.
        p.files.setNextFileName(QString::fromStdString(p.dir.Path() + "UserAlarmSound/my.wav"));
        Click(*form, "KnightEditButton");
        p.sound.played.clear();
        // Ok saves the table and the settings, hides the form and plays only the Ok sound.
        Click(*form, "OkBitBtn");
        QVERIFY(!form->isVisible());
        QVERIFY(p.editedCheck.Edited);
        QVERIFY(!p.formVisible.Schedule);
        QCOMPARE(p.Sounds(), QStringList({"YorraPDAOk.wav"}));
        // The file holds exactly the bytes the table itself produces.
        QCOMPARE(p.Schedule(), form->Table().SaveToBytes());
        QCOMPARE(p.ini->EndYooraHour(), 4.0);
        QCOMPARE(p.ini->KnightAlarmWavFileName(), p.dir.Path() + "UserAlarmSound/my.wav");

        TClientDataSet saved(ScheduleTableFields());
        saved.LoadFromFile(p.dir.Path() + "YorraPDA13.xml");
        QVERIFY(saved.Locate("Place", std::string("銀行前")));
        QCOMPARE(saved.FieldByName("Memo").AsString(), std::string("朝\r\n夜"));
        // Saved with no pending change log.
        QCOMPARE(saved.ChangeCount(), 0);
    }

    void OpeningAndClosingWithoutEditingLeavesEveryFileAsItWas() {
        TEditorProgram p;
        // An older half hour in the settings is kept as written.
        p.ini->SetStartYooraHour(1.5);
        const std::string schedule = p.Schedule();
        const std::string settings = p.dir.Read("YorraPDA.ini");
        TYorraClockYoteiHyouForm form(*p.services);
        form.show();
        QCOMPARE(Find<QComboBox>(form, "StartMinutesTimeComboBox")->currentText(), QString("30"));
        // A row move and a close and reopen, with nothing edited.
        form.Source().MoveBy(1);
        form.close();
        form.show();
        // With silent close set, closing plays nothing.
        form.SetSilentClose(true);
        p.sound.played.clear();
        form.close();
        QVERIFY(p.sound.played.empty());
        QCOMPARE(p.Schedule(), schedule);
        QCOMPARE(p.dir.Read("YorraPDA.ini"), settings);
    }

    void ADamagedScheduleIsShownReadOnlyAndNeverWrittenOver() {
        TEditorProgram p(false);
        // A truncated XML packet that cannot load.
        const std::string damaged = "<?xml version=\"1.0\"?><DATAPACKET><METADATA><FIELDS>";
        p.dir.Write("YorraPDA13.xml", damaged);
        TYorraClockYoteiHyouForm form(*p.services);
        form.show();
        QVERIFY(!form.TableLoaded());
        // One error message naming the file.
        QCOMPARE(p.messages.shown.size(), 1);
        QVERIFY(p.messages.shown[0].contains("YorraPDA13.xml"));
        QCOMPARE(p.messages.types[0], TMsgType::Error);
        QVERIFY(form.Grid().ReadOnly());
        QVERIFY(!Find<QPushButton>(form, "AddBitBtn")->isEnabled());
        QVERIFY(!Find<QPushButton>(form, "DeleteBitBtn")->isEnabled());
        // Clicking the disabled Add changes nothing.
        Click(form, "AddBitBtn");
        form.close();
        QCOMPARE(p.Schedule(), damaged);
        QVERIFY(!p.editedCheck.Edited);

        // Mended outside the program, the file loads at the next show.
        p.WriteSchedule({{7, 0, "Tir", "井戸", false, "騎士アラーム"}});
        // The next show reloads the file and enables editing again.
        form.show();
        QVERIFY(form.TableLoaded());
        QCOMPARE(form.Table().RecordCount(), 1);
        QVERIFY(Find<QPushButton>(form, "AddBitBtn")->isEnabled());
    }

    void TheSoundPageChangesTestsAndResetsEachAlarm() {
        TEditorProgram p;
        TYorraClockYoteiHyouForm form(*p.services);
        form.show();
        Find<QTabWidget>(form, "PageControl1")->setCurrentIndex(1);
        p.sound.played.clear();
        // A cancelled choice keeps the path.
        const QString before = Find<QLineEdit>(form, "ArbeitEdit")->text();
        // No file name is queued, so the choice is cancelled and the path is kept.
        Click(form, "ArbeitEditButton");
        QCOMPARE(Find<QLineEdit>(form, "ArbeitEdit")->text(), before);
        QCOMPARE(p.files.filters.last(), QString("wavファイル(*.wav)"));

        Click(form, "FurettaTestButton");
        // The test button plays the path from the settings.
        QCOMPARE(p.sound.played.back(), p.ini->FurettaAlarmWavFileName());
        QVERIFY(p.messages.shown.isEmpty());

        // With sound off, each test button reports a failure, so four clicks give four messages.
        p.ini->SetSoundOnOff(false);
        for (const char* test :
             {"UserAlarmTestButton", "FurettaTestButton", "KnightTestButton", "ArbeitTestButton"})
            Click(form, test);
        QCOMPARE(p.messages.shown.size(), 4);
        QCOMPARE(p.messages.shown[0], QString("あれれ？音鳴らすの失敗したよ。"));
        p.ini->SetSoundOnOff(true);

        Find<QLineEdit>(form, "UserEdit")->setText("/elsewhere.wav");
        // Reset puts back the settings' default file and plays the click sound.
        Click(form, "UserAlarmResetButton");
        QCOMPARE(Find<QLineEdit>(form, "UserEdit")->text(),
                 QString::fromStdString(p.ini->DefaultUserAlarmFile()));
        QCOMPARE(p.Sounds().last(), QString("YorraPDAClick.wav"));
    }

    void ShownAgainItIsRestoredFromMinimised() {
        TEditorProgram p;
        TYorraClockYoteiHyouForm form(*p.services);
        form.show();
        form.setWindowState(Qt::WindowMaximized);
        form.setWindowState(Qt::WindowMinimized);
        // Restoring returns to the maximised state held before minimising.
        form.RestoreFromMinimized();
        QCOMPARE(form.windowState(), Qt::WindowMaximized);
    }
};

QTEST_MAIN(YoteiHyouFormTest)
#include "yoteihyou_form_test.moc"
