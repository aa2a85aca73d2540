/*
 * Builds the main form over a temporary program folder with a scripted clock, sound device,
 * message box and window list. It stops the view timer and calls ViewTimerTimer by hand, so each
 * test sets the clock to a game minute and checks what one tick produces: list lines and their
 * drawn colours, alarms, pictures, task buttons, layouts and their geometry on a 1280 × 984
 * offscreen screen, menus, sound and area settings, and what the close stores. GameTime turns a
 * game hour and minute on the base day into local time. Program owns every service given to the
 * form and declares the form last, so the form is destroyed before those services.
 */
#include "app/ui/YorraClockMainForm.h"
#include "app/ui/YoteiHyouListBox.h"
#include "schedule/ScheduleTable.h"
#include "shell/ui/ShineSpeedButton.h"
#include "storage/Cp932.h"
#include "storage/IniFile.h"

#include "AllocationCounter.h"
#include "FakeSoundDevice.h"
#include "ScriptedMessageBox.h"
#include "TempFolder.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <optional>

namespace {

// Returns whatever now was last set to, so time only moves when a test moves it.
struct FakeClock : IClock {
    TLocalDateTime now = 0;
    TLocalDateTime Now() const override { return now; }
};

// Real time of game hh:mm on the base day.
TLocalDateTime GameTime(int hour, int minute) {
    // Game minutes since 00:00, times the real milliseconds per game minute, added to the base
    // date. GameTime(5, 0) is 300 game minutes past it.
    return YorraBaseDate + (hour * 60 + minute) * RealMsPerYorraMinute;
}

const char Wav[] = "RIFF\x24\0\0\0WAVEfmt ";

struct ScheduleRow {
    int hour;
    const char* area;
    const char* place;
    const char* alarm;
};

// A program folder with two entries at game 06:00, rotations, weekdays and sounds.
struct Program {
    TempFolder dir;
    FakeSoundDevice sound;
    TScriptedMessageBox messages;
    FakeClock clock;
    TYorraClockEditedCheck editedCheck;
    TYorraClockFormVisible formVisible;
    TNoUserFolders folders;
    // Built in the constructor once the files exist: ini, then paths, then the rotations, which
    // read the file names that paths gives.
    std::optional<TYorraClockIni> ini;
    std::optional<TYorraClockPathAndFile> paths;
    std::optional<TRotationList> moonGate, price;
    // Declared last so it is destroyed first, before the services handed to it.
    std::optional<TYorraClockMainForm> form;
    QStringList picturesRead;
    // Stays null unless a test sets it before Show.
    IProgramWindows* windows = nullptr;

    // Writes the alarm and window sounds, the moon-gate, price and weekday files in CP932, the
    // settings file only when one is given, and the two-entry schedule. It then builds the
    // services and sets the clock to game 05:00, one hour before both entries.
    explicit Program(const std::string& settings = {}) {
        for (const char* name : {"UserAlarm", "ArbeitAlarm", "FurettaAlarm", "KnightAlarm"})
            dir.Write(std::string("DefaultAlarmSound/") + name + ".wav",
                      std::string(Wav, sizeof Wav));
        for (const char* name :
             {"YorraPDAOpenWindow", "YorraPDAOk", "YorraPDACancel", "YorraPDAClick"})
            dir.Write(std::string(name) + ".wav", std::string(Wav, sizeof Wav));
        dir.Write("PeriodicData/YorraPDAGate5.ini",
                  Utf8ToCp932("[MoonGate]\r\nGate1=ダンバートン\r\n"));
        dir.Write("PeriodicData/YorraPDAPrice.ini",
                  Utf8ToCp932("[Price]\r\nPosition1=バンホール\r\n"));
        dir.Write("YorraPDAWeek.ini", Utf8ToCp932("[Imbolic]\r\nName=日曜\r\n"));
        // An empty string means no settings file, as on a first start.
        if (!settings.empty())
            dir.Write("YorraPDA.ini", settings);
        WriteSchedule(
            {{6, "Tir", "広場", "アルバイトアラーム"}, {6, "", "銀行[前]", "フレッタアラーム"}});
        ini.emplace(dir.Path(), sound);
        paths.emplace(dir.Path(), folders);
        moonGate.emplace(paths->GetMoonGateFileName(), MoonGateRotation);
        price.emplace(paths->GetPriceFileName(), PriceRotation);
        clock.now = GameTime(5, 0);
    }

    // Writes the table the form reads, each row at minute 0 with both check fields true. A test
    // that calls it after Show also sets the edited flag before the next tick.
    void WriteSchedule(const std::vector<ScheduleRow>& rows) {
        TClientDataSet table;
        table.CreateDataSet(ScheduleTableFields());
        for (const ScheduleRow& r : rows) {
            table.Append();
            table.FieldByName("Hour").SetAsInteger(r.hour);
            table.FieldByName("Minutes").SetAsInteger(0);
            table.FieldByName("Area").SetAsString(r.area);
            table.FieldByName("Place").SetAsString(r.place);
            table.FieldByName("AlarmName").SetAsString(r.alarm);
            table.FieldByName("CheckVisible").SetAsBoolean(true);
            table.FieldByName("SystemCheck").SetAsBoolean(true);
            table.Post();
        }
        table.SaveToFile(dir.Path() + "YorraPDA13.xml");
    }

    TYorraClockMainForm& Show() {
        // The picture loader only records the file name and returns an empty pixmap, so a test can
        // see which pictures were read and how often.
        auto load = [this](const QString& file) {
            picturesRead << QFileInfo(file).fileName();
            return QPixmap();
        };
        form.emplace(TMainFormServices{*ini, *paths, editedCheck, formVisible, clock, messages,
                                       *moonGate, *price, load, windows});
        form->show();
        // Stopped right after the show so no real tick runs. The single call below stands in for
        // the first tick.
        form->ViewTimer().stop(); // the test drives the ticks
        form->ViewTimerTimer();
        return *form;
    }

    QStringList Lines() const {
        QStringList lines;
        for (const TListLine& l : form->DueList().ShownLines())
            lines << QString::fromStdString(l.Text);
        return lines;
    }

    QStringList AlarmsPlayed() const {
        QStringList alarms;
        // Only sounds under DefaultAlarmSound count, so the window sounds are left out.
        for (const std::string& f : sound.played)
            if (f.find("DefaultAlarmSound") != std::string::npos)
                alarms << QFileInfo(QString::fromStdString(f)).fileName();
        return alarms;
    }

    TShineSpeedButton* Button(const char* name) const {
        return form->findChild<TShineSpeedButton*>(QString::fromLatin1(name));
    }
};

// True when the text drawn in the rectangle has the colour: its most covered pixel (the darkest
// one, text being smoothed against a white ground) is that colour, give or take smoothing.
bool HasColour(const QImage& image, const QRect& rect, const QColor& colour) {
    // Starts at white so any darker pixel replaces it. A rectangle with no pixel inside the image
    // leaves it white.
    QColor darkest(255, 255, 255);
    for (int y = rect.top(); y <= rect.bottom() && y < image.height(); ++y)
        for (int x = rect.left(); x <= rect.right() && x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Darkness is the sum of the three channels. On equal sums the first pixel found is
            // kept.
            if (c.red() + c.green() + c.blue() < darkest.red() + darkest.green() + darkest.blue())
                darkest = c;
        }
    // Each channel may differ by up to 24. For example, a darkest pixel of (130, 140, 250) matches
    // (128, 128, 255), with differences of 2, 12 and 5.
    return std::abs(darkest.red() - colour.red()) <= 24 &&
           std::abs(darkest.green() - colour.green()) <= 24 &&
           std::abs(darkest.blue() - colour.blue()) <= 24;
}

// Records the commands run.
struct RecordingWindows : IProgramWindows {
    // Commands in the order the form issued them.
    std::vector<TWindowCommand> opened;
    int quietCloses = 0;
    void Open(TWindowCommand c) override { opened.push_back(c); }
    void CloseAllQuietly() override { ++quietCloses; }
};

} // namespace

class MainFormTest : public QObject {
    Q_OBJECT
  private slots:
    void ListAtAGameMinuteWithItsLinesAndColours() {
        Program p;
        p.Show();
        // At game 05:00 the area header comes first, then the moon-gate and price lines. Both
        // 06:00 entries follow, running 06:00 to 09:00 with 銀行[前] before 広場, and the weekday comes
        // last.
        QCOMPARE(p.Lines(),
                 (QStringList{"■Tir■", "●ムーンゲート● ダンバートン", "●プライス● バンホール",
                              "06:00 - 09:00銀行[前]", "06:00 - 09:00広場", "○日曜○"}));
        QCOMPARE(p.Button("TimeSettingShineSpeedButton")->Caption(), QStringLiteral("05:00"));
        auto* list = p.form->findChild<TYoteiHyouListBox*>("YoteiHyouListBox");
        QVERIFY(list);
        QCOMPARE(list->Count(), 6);
        const QImage image = list->viewport()->grab().toImage();
        // One expected text colour per line, in the order of the lines above.
        const QColor colours[] = {{255, 128, 128}, {242, 146, 48},  {96, 204, 96},
                                  {128, 128, 255}, {128, 128, 128}, {204, 153, 255}};
        for (int i = 0; i < 6; ++i)
            QVERIFY2(HasColour(image, list->ItemRect(i), colours[i]),
                     qPrintable(QString::number(i)));
    }

    void OneAlarmForTwoEntriesDueTogether() {
        Program p;
        p.clock.now = GameTime(4, 59);
        p.Show();
        // At 04:59 neither entry has fallen due yet.
        QVERIFY(p.AlarmsPlayed().isEmpty());
        p.clock.now = GameTime(5, 0);
        p.form->ViewTimerTimer();
        // Both entries fall due at 05:00, yet only one alarm plays: the one for 銀行[前], whose row
        // names フレッタアラーム.
        QCOMPARE(p.AlarmsPlayed(), QStringList{"FurettaAlarm.wav"});
        p.clock.now = GameTime(5, 0) + 700; // same game minute: nothing new
        p.form->ViewTimerTimer();
        QCOMPARE(p.AlarmsPlayed().size(), 1);
    }

    void PictureChangesOnceAndIsNotReadBetweenChanges() {
        Program p;
        p.clock.now = GameTime(2, 58);
        p.Show();
        QCOMPARE(p.picturesRead, QStringList{"夜.bmp"});
        // Forty ticks of 50 ms, two seconds in all, stay before game 03:00 and must not load the
        // picture again.
        for (int i = 0; i < 40; ++i) {
            p.clock.now += 50;
            p.form->ViewTimerTimer();
        }
        QCOMPARE(p.picturesRead, QStringList{"夜.bmp"});
        p.clock.now = GameTime(3, 0);
        // Ten ticks from game 03:00 load the morning picture exactly once.
        for (int i = 0; i < 10; ++i) {
            p.form->ViewTimerTimer();
            p.clock.now += 50;
        }
        QCOMPARE(p.picturesRead, (QStringList{"夜.bmp", "朝.bmp"}));
        QCOMPARE(p.form->CurrentPicture(), QStringLiteral("朝.bmp"));
    }

    void TicksWithinAGameMinuteAllocateNothing() {
        Program p;
        p.Show();
        // One tick runs before the count is taken, so only the later ticks are measured.
        p.form->ViewTimerTimer();
        const std::size_t before = AllocationCount();
        // Twenty ticks of 50 ms, one second in all, stay within the same game minute.
        for (int i = 0; i < 20; ++i) {
            p.clock.now += 50;
            p.form->ViewTimerTimer();
        }
        QCOMPARE(AllocationCount(), before);
    }

    void TaskButtonsJoinInOpeningOrder() {
        // Runs twice, opening memo then map and then the other way round. The button of whichever
        // window opened first must stand on the left.
        for (bool memoFirst : {true, false}) {
            Program p;
            p.Show();
            auto* memo = p.Button("MemoTaskShineSpeedButton");
            auto* map = p.Button("MapTaskShineSpeedButton");
            QVERIFY(memo->isHidden() && map->isHidden());
            (memoFirst ? p.formVisible.Memo : p.formVisible.Map) = true;
            p.form->ViewTimerTimer();
            (memoFirst ? p.formVisible.Map : p.formVisible.Memo) = true;
            p.form->ViewTimerTimer();
            QVERIFY(memo->isVisible() && map->isVisible());
            QCOMPARE(memo->x() < map->x(), memoFirst);
            p.formVisible.Memo = false;
            p.form->ViewTimerTimer();
            // A window that is no longer visible loses its task button on the next tick.
            QVERIFY(memo->isHidden());
        }
    }

    void FirstStartComesUpDockedAtTheBottomWithSoundOn() {
        Program p; // no settings file before the start
        p.Show();
        // With no settings file, the layout is 2, docked at the bottom.
        QCOMPARE(p.form->WindowMode(), 2);
        QVERIFY(p.Button("SoundOnShineSpeedButton")->isVisible());
        QVERIFY(p.Button("SoundOffShineSpeedButton")->isHidden());
        // The work area of the test screen is 1280 × 984.
        QCOMPARE(p.form->geometry(), QRect(0, 909, 1280, 75));
        auto* list = p.form->findChild<TYoteiHyouListBox*>("YoteiHyouListBox");
        QCOMPARE(list->width(), 1023);
        QCOMPARE(list->Columns(), 4);
        // Layout 0 is a 257 × 200 window at (32, 32), and layout 3 is 514 × 75.
        p.form->ApplyLayout(0);
        QCOMPARE(p.form->pos(), QPoint(32, 32));
        QCOMPARE(p.form->size(), QSize(257, 200));
        p.form->ApplyLayout(3);
        QCOMPARE(p.form->size(), QSize(514, 75));
    }

    void ClosingWhileDockedKeepsTheStoredPosition() {
        Program p("[SystemData]\r\nWindowLeft=100\r\nWindowTop=120\r\nWindowMode=1\r\n");
        p.Show();
        // Layout 1 docks at the top, 75 pixels high across the full width.
        QCOMPARE(p.form->geometry(), QRect(0, 0, 1280, 75));
        p.form->close();
        TIniFile file(p.ini->FileName());
        // When docked, the close leaves the stored 100, 120 as they were and still stores the
        // layout.
        QCOMPARE(file.ReadInteger("SystemData", "WindowLeft"), 100);
        QCOMPARE(file.ReadInteger("SystemData", "WindowTop"), 120);
        QCOMPARE(file.ReadInteger("SystemData", "WindowMode"), 1);
        QVERIFY(p.sound.played.back().find("YorraPDAOk.wav") != std::string::npos);
    }

    void ClosingWhileFloatingStoresPositionAndLayout() {
        Program p("[SystemData]\r\nWindowLeft=100\r\nWindowTop=120\r\nWindowMode=3\r\n");
        p.Show();
        QCOMPARE(p.form->pos(), QPoint(100, 120));
        // When floating, the moved position 300, 200 is what the close stores.
        p.form->move(300, 200);
        p.form->close();
        TIniFile file(p.ini->FileName());
        QCOMPARE(file.ReadInteger("SystemData", "WindowLeft"), 300);
        QCOMPARE(file.ReadInteger("SystemData", "WindowTop"), 200);
        QCOMPARE(file.ReadInteger("SystemData", "WindowMode"), 3);
    }

    void DoubleClickCollapsesADockedBandAndRestoresIt() {
        Program p("[SystemData]\r\nWindowMode=1\r\n");
        p.Show();
        QWidget* strip = p.form->findChild<QWidget*>("KieruPanel");
        QTest::mouseDClick(strip, Qt::LeftButton);
        QVERIFY(p.form->Collapsed());
        // Collapsed, the band keeps its width and is 8 pixels high.
        QCOMPARE(p.form->geometry(), QRect(0, 0, 1280, 8));
        QTest::mouseDClick(strip, Qt::LeftButton);
        QVERIFY(!p.form->Collapsed());
        QCOMPARE(p.form->geometry(), QRect(0, 0, 1280, 75));
        p.form->ApplyLayout(0); // a double-click does nothing in a floating layout
        QTest::mouseDClick(strip, Qt::LeftButton);
        QVERIFY(!p.form->Collapsed());
    }

    void MenusHoldTheirItemsInOrder() {
        Program p;
        p.Show();
        auto texts = [](QMenu* menu) {
            QStringList items;
            for (QAction* a : menu->actions())
                items << (a->isSeparator() ? QStringLiteral("-") : a->text());
            return items;
        };
        auto* main = p.form->findChild<QMenu*>("MainPopupMenu");
        QCOMPARE(
            texts(main),
            (QStringList{"おともだちの輪(&O)", "めもちょう(&M)", "地図みえみえ(&A)",
                         "いんたーねっとサイト(&I)", "キーボードで呼び出し(&K)",
                         "おもいであるばむ(&S)", "よていひょう(&Y)", "たてよこ(&E)", "-",
                         "ムーンゲートの行き先(&G)", "プライスどこ～？(&P)", "じかんあわせ(&T)",
                         "-", "ばーじょん(&V)", "しゅうりょー(&X)", "-", "キャンセル(&C)"}));
        const QStringList layouts{"上へはりつく(&U)", "たてながになる(&T)", "よこながになる(&Y)",
                                  "下へはりつく(&D)"};
        // The eighth item of the main menu opens a submenu holding the same four layout items as
        // the separate layout menu.
        QCOMPARE(texts(main->actions().at(7)->menu()), layouts);
        QCOMPARE(texts(p.form->findChild<QMenu*>("TateyokoPopupMenu")), layouts);
        // A layout item plays the click sound and switches the layout.
        p.form->findChild<QMenu*>("TateyokoPopupMenu")->actions().at(2)->trigger();
        QCOMPARE(p.form->WindowMode(), 3);
        QVERIFY(p.sound.played.back().find("YorraPDAClick.wav") != std::string::npos);
    }

    void SoundButtonsSwitchTheSetting() {
        Program p;
        p.Show();
        // Clicking the on-button turns sound off and shows the off-button in its place.
        p.Button("SoundOnShineSpeedButton")->Click();
        QVERIFY(!p.ini->SoundOnOff());
        QVERIFY(p.Button("SoundOffShineSpeedButton")->isVisible());
        const std::size_t played = p.sound.played.size();
        p.Button("SoundOffShineSpeedButton")->Click();
        QVERIFY(p.ini->SoundOnOff());
        QCOMPARE(p.sound.played.size(), played + 1); // the open sound, audible again
        QVERIFY(p.sound.played.back().find("YorraPDAOpenWindow.wav") != std::string::npos);
    }

    void ChoosingAnAreaCollapsesTheListUntilTheNextMinute() {
        Program p;
        p.WriteSchedule(
            {{6, "Tir", "広場", "アルバイトアラーム"}, {6, "Dunbarton", "門", "騎士アラーム"}});
        p.Show();
        auto* combo = p.form->findChild<QComboBox*>("AreaComboBox");
        QCOMPARE(combo->count(), 2);
        // Activating index 1 picks Dunbarton. The list shrinks to its header and the area name is
        // stored.
        emit combo->activated(1);
        QCOMPARE(p.Lines(), QStringList{"■Dunbarton■"});
        QCOMPARE(p.ini->AreaName(), std::string("Dunbarton"));
        p.clock.now = GameTime(5, 1);
        // At the next game minute the list is rebuilt for Dunbarton with its entry fourth, and the
        // alarm that row names, 騎士アラーム, plays.
        p.form->ViewTimerTimer();
        QCOMPARE(p.Lines().at(3), QStringLiteral("06:00 - 09:00門"));
        QCOMPARE(p.AlarmsPlayed().last(), QStringLiteral("KnightAlarm.wav"));
    }

    void CommandsRunThroughTheProgram() {
        {
            Program alone; // without a program, there is nothing to open
            alone.Show();
            QVERIFY(!alone.Button("MapShineSpeedButton")->isEnabled());
        }
        RecordingWindows windows;
        Program p;
        p.windows = &windows;
        p.Show();
        QVERIFY(p.Button("MapShineSpeedButton")->isEnabled());
        QCOMPARE(p.Button("ShotCutKeyShineSpeedButton")->Hint(),
                 QStringLiteral("キーボードで呼び出し[Ctrl+Alt+D]"));
        auto* menu = p.form->findChild<QMenu*>(QStringLiteral("MainPopupMenu"));
        QAction* moonGate = menu->findChild<QAction*>(QStringLiteral("MoonGateMenuItem"));
        QVERIFY(moonGate->isEnabled());

        p.Button("MemoShineSpeedButton")->Click();
        moonGate->trigger();
        p.form->findChild<TYoteiHyouListBox*>()->LineClicked(1); // the moon-gate line
        p.Button("TimeSettingShineSpeedButton")->Click();
        const std::vector<TWindowCommand> expected = {
            TWindowCommand::Memo, TWindowCommand::MoonGate, TWindowCommand::MoonGate,
            TWindowCommand::TimeSetting};
        // Every command reaches the window list in the order it was issued, so the moon gate
        // appears twice.
        QVERIFY(windows.opened == expected);

        p.form->close();
        // The close asks the other windows to close quietly, exactly once.
        QCOMPARE(windows.quietCloses, 1);
    }

    void AreaChooserOpensOnTheClickNotThePress() {
        Program p;
        p.WriteSchedule(
            {{6, "Tir", "広場", "アルバイトアラーム"}, {6, "Dunbarton", "門", "騎士アラーム"}});
        p.Show();
        auto* list = p.form->findChild<TYoteiHyouListBox*>("YoteiHyouListBox");
        auto* combo = p.form->findChild<QComboBox*>("AreaComboBox");
        const QPoint areaLine = list->ItemRect(0).center();
        // Down on the area line, up on another one: no click.
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, areaLine);
        QVERIFY(combo->isHidden());
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, list->ItemRect(3).center());
        QVERIFY(combo->isHidden());
        // Down and up on it: the chooser opens after the release, dropped down.
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, areaLine);
        QVERIFY(combo->isHidden());
        const std::size_t played = p.sound.played.size();
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, areaLine);
        QVERIFY(combo->isVisible());
        // The popup drops down after the release, so the check waits for it.
        QTRY_VERIFY(combo->view()->isVisible());
        // Opening the chooser plays the open sound once.
        QCOMPARE(p.sound.played.size(), played + 1);
        QVERIFY(p.sound.played.back().find("YorraPDAOpenWindow.wav") != std::string::npos);
        // The chooser is placed over the list at the list's own position.
        QCOMPARE(combo->pos(), list->pos());
        combo->hidePopup();
        QTRY_VERIFY(combo->isHidden());
    }

    void StoredPositionNearTheEdgeIsPulledInWhole() {
        // Fitted once the window has its size: 257 × 200 at (1200, 900) on 1280 × 984.
        Program p("[SystemData]\r\nWindowLeft=1200\r\nWindowTop=900\r\nWindowMode=0\r\n");
        p.Show();
        // 1280 − 257 = 1023 and 984 − 200 = 784, so the window is moved in until it fits whole.
        QCOMPARE(p.form->geometry(), QRect(1023, 784, 257, 200));
        // Likewise when coming back from a docked band.
        p.form->ApplyLayout(1);
        // The stored place is set while docked, so returning to layout 3 starts from (1200, 900).
        p.ini->SetWindowLeft(1200);
        p.ini->SetWindowTop(900);
        p.form->ApplyLayout(3);
        // 1280 − 514 = 766 pulls the window left. 900 + 75 = 975 still fits within 984, so the top
        // stays.
        QCOMPARE(p.form->geometry(), QRect(766, 900, 514, 75));
    }

    void WindowManagerCannotMoveOrStretchTheLayouts() {
        Program p; // docked at the bottom
        p.Show();
        const QRect band(0, 909, 1280, 75);
        p.form->move(400, 300); // dragged away
        // Waited for, because the form puts itself back only after the move is handled. The same
        // holds for the maximise and the resize below.
        QTRY_COMPARE(p.form->geometry(), band);
        p.form->setWindowState(Qt::WindowMaximized);
        QTRY_VERIFY(!p.form->isMaximized());
        QTRY_COMPARE(p.form->geometry(), band);
        p.form->resize(1280, 400);
        QTRY_COMPARE(p.form->geometry(), band);

        QTest::mouseDClick(p.form->findChild<QWidget*>("KieruPanel"), Qt::LeftButton);
        p.form->move(10, 10);
        // Collapsed at the bottom: 984 − 8 = 976.
        QTRY_COMPARE(p.form->geometry(), QRect(0, 976, 1280, 8));

        // The wide window moves but keeps its size.
        p.form->ApplyLayout(3);
        p.form->move(100, 100);
        p.form->resize(800, 300);
        // No change is expected here, so a fixed wait gives any correction time to happen before
        // the check.
        QTest::qWait(200);
        QCOMPARE(p.form->geometry(), QRect(100, 100, 514, 75));

        // The tall one changes its height only, and its list follows.
        p.form->ApplyLayout(0);
        p.form->resize(400, 320);
        // Only the height follows the resize, and the width stays 257.
        QTRY_COMPARE(p.form->size(), QSize(257, 320));
        auto* list = p.form->findChild<TYoteiHyouListBox*>("YoteiHyouListBox");
        // The list fills the space below the 75-pixel top part: 320 − 75 = 245.
        QCOMPARE(list->geometry(), QRect(0, 75, 257, 245));
    }

    void CollapsedBarHidesTheStripButtons() {
        Program p;
        p.formVisible.Memo = true;
        p.Show();
        auto* close = p.Button("CloseShineSpeedButton");
        auto* minimize = p.Button("MinimizeShineSpeedButton");
        auto* memo = p.Button("MemoTaskShineSpeedButton");
        QVERIFY(close->isVisible() && minimize->isVisible() && memo->isVisible());
        QWidget* strip = p.form->findChild<QWidget*>("KieruPanel");
        QTest::mouseDClick(strip, Qt::LeftButton);
        QVERIFY(p.form->Collapsed());
        // The strip buttons disappear on the first tick after collapsing.
        p.form->ViewTimerTimer();
        QVERIFY(!close->isVisible() && !minimize->isVisible() && !memo->isVisible());
        QTest::mouseDClick(strip, Qt::LeftButton);
        QVERIFY(close->isVisible() && minimize->isVisible() && memo->isVisible());
        // After restoring, the buttons come back at 18 pixels high.
        QCOMPARE(close->height(), 18);
    }

    void TitleStripIsPaintedFromTheFirstShow() {
        Program p;
        p.Show(); // the first tick plays the opening animation
        QWidget* strip = p.form->findChild<QWidget*>("KieruPanel");
        const QColor colour = strip->palette().color(QPalette::Window);
        // From the first tick the strip has its own colour, unlike the application's window
        // colour.
        QVERIFY(colour != QApplication::palette().color(QPalette::Window));
        QCoreApplication::processEvents();
        // What the window system shows, not a fresh rendering: the ends of the strip lay
        // outside the animation's last ellipse.
        const QImage shown = p.form->screen()->grabWindow(p.form->winId()).toImage();
        const QPoint ends[] = {strip->geometry().topLeft() + QPoint(1, 1),
                               strip->geometry().bottomLeft() + QPoint(1, -1)};
        // One pixel in from the top-left and bottom-left corners of the strip.
        for (const QPoint& at : ends)
            QCOMPARE(shown.pixelColor(at).rgb(), colour.rgb());
    }

    void ScheduleEditedFlagRebuildsTheList() {
        Program p;
        p.Show();
        p.WriteSchedule({{6, "Tir", "新しい場所", "アルバイトアラーム"}});
        // The flag makes the next tick reload the table and clear the flag.
        p.editedCheck.Edited = true;
        p.clock.now = GameTime(5, 1);
        p.form->ViewTimerTimer();
        QVERIFY(!p.editedCheck.Edited);
        QCOMPARE(p.Lines().at(3), QStringLiteral("06:00 - 09:00新しい場所"));
    }
};

// The tests run on an offscreen screen whose work area is 1280 × 984.
int main(int, char* argv[]) {
    // Writes a screen description for the offscreen platform: one 1280 × 984 screen at 96 dpi with
    // a scale of 1.
    const QString config = QDir::temp().filePath(QStringLiteral("yorra-mainform-screen.json"));
    QFile file(config);
    file.open(QIODevice::WriteOnly);
    file.write(R"({"screens":[{"name":"S","x":0,"y":0,"width":1280,"height":984,)"
               R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})");
    file.close();
    // The platform argument is given to QApplication in place of the real command line.
    QByteArray platform = "offscreen:configfile=" + config.toUtf8();
    std::vector<char*> args{argv[0], const_cast<char*>("-platform"), platform.data()};
    // QApplication keeps a reference to the count, so the count must live as long as app does.
    int count = static_cast<int>(args.size());
    QApplication app(count, args.data());
    MainFormTest test;
    // The test runner gets only the program name, so no command-line arguments reach it.
    return QTest::qExec(&test, 1, argv);
}

#include "mainform_test.moc"
