/*
 * Starts the whole program over a test folder with a scripted keyboard, then drives the main
 * form's hot-key poll by hand, one HotKeyTimerTimer call for each set of held keys. It checks the
 * shortcut button's caption and hint, and the toggle between the front and the window behind once
 * Ctrl+Alt+D is released. It also checks that the setting window replaces the combination, and
 * that no poll runs when there is no keyboard to watch. Foreground changes and played sounds are
 * read back from the test services.
 */
#include "app/ui/YorraClockMainForm.h"
#include "app/ui/YorraProgram.h"
#include "shell/ui/HotKeyEdit.h"
#include "shell/ui/ShineSpeedButton.h"

#include "TestServices.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

const char Wav[] = "RIFF\x24\0\0\0WAVEfmt ";

struct TProgramFixture {
    TTestProgram p;
    std::optional<TYorraProgram> program;
    TYorraClockMainForm* main = nullptr;
    TShineSpeedButton* button = nullptr;

    // Writes the three window sounds and sets whether the keyboard can be read. It then starts the
    // program and shows its main form, whose first show sets up the hot key.
    explicit TProgramFixture(bool keysAvailable = true) {
        for (const char* name : {"YorraPDAOpenWindow", "YorraPDAOk", "YorraPDACancel"})
            p.dir.Write(std::string(name) + ".wav", std::string(Wav, sizeof Wav));
        p.keys.available = keysAvailable;
        program.emplace(p.Start());
        main = &program->MainForm();
        button = main->findChild<TShineSpeedButton*>("ShotCutKeyShineSpeedButton");
        main->show();
    }
    // Runs before the members are destroyed, so the form is hidden while the program that owns it
    // still exists.
    ~TProgramFixture() { main->hide(); }

    // One poll per step with the keys held at that step.
    void Press(std::initializer_list<std::set<int>> steps) {
        for (const std::set<int>& held : steps) {
            p.keys.down = held;
            main->HotKeyTimerTimer();
        }
    }
};

const std::set<int> CtrlAltD = {vkCtrl, vkAlt, 'D'};

} // namespace

class HotKeyMainFormTest : public QObject {
    Q_OBJECT
  private slots:
    void FirstShowSetsUpTheHotKey() {
        TProgramFixture f;
        QCOMPARE(f.button->Caption(), QStringLiteral("[Ctrl+Alt+D]"));
        QCOMPARE(f.button->Hint(), QStringLiteral("キーボードで呼び出し[Ctrl+Alt+D]"));
        QVERIFY(f.button->isEnabled());
        QVERIFY(f.main->HotKeyTimer().isActive());
        // The poll runs every 20 ms.
        QCOMPARE(f.main->HotKeyTimer().interval(), 20);
        for (const char* item : {"ShotCutKeyMenuItem", "TimeSettingMenuItem"})
            QVERIFY(f.main->findChild<QAction*>(item)->isEnabled());
    }

    // Released: to the front with the search field focused; again: to the window behind.
    void ReleaseTogglesTheForeground() {
        TProgramFixture f;
        f.p.sound.played.clear();
        // Holding the keys for two polls and then letting D go while Ctrl and Alt stay down does
        // nothing yet. The action waits until every key is released, at the next step.
        f.Press({CtrlAltD, CtrlAltD, {vkCtrl, vkAlt}});
        QVERIFY(f.p.foreground.forced.empty());
        f.Press({{}});
        QCOMPARE(f.p.foreground.forced, std::vector<QWidget*>({f.main}));
        QVERIFY(f.main->focusWidget() == f.main->findChild<QLineEdit*>("AllFilterWordEdit"));
        QCOMPARE(f.p.sound.played.size(), std::size_t{1});
        QVERIFY(f.p.sound.played.front().ends_with("YorraPDAOpenWindow.wav"));

        // A second press followed by a full release sends the form to the window behind instead,
        // and no new forcing is recorded.
        f.Press({CtrlAltD, {}});
        QCOMPARE(f.p.foreground.behind, std::vector<QWidget*>({f.main}));
        QCOMPARE(f.p.foreground.forced.size(), std::size_t{1});
        // With Shift as well nothing happens.
        f.Press({{vkCtrl, vkAlt, vkShift, 'D'}, {}});
        // Still only the one forced and one behind from before: the extra Shift spoils the match.
        QCOMPARE(f.p.foreground.forced.size() + f.p.foreground.behind.size(), std::size_t{2});
    }

    // The setting window stops the poll while it is open and sets the new key up afterwards.
    void SettingWindowTakesTheNewCombination() {
        TProgramFixture f;
        bool pollStopped = false;
        // Queued with zero delay, this runs inside the modal dialog opened by the click below,
        // whose own event loop processes it. With no modal widget it returns at once and
        // pollStopped stays false.
        QTimer::singleShot(0, [&] {
            QWidget* form = QApplication::activeModalWidget();
            if (!form)
                return;
            pollStopped = !f.main->HotKeyTimer().isActive();
            auto* edit = form->findChild<THotKeyEdit*>("WindowActiveHotKey");
            // Types Ctrl+Shift+F5 into the key editor, then presses SetShotCutButton and BitBtn2.
            // The click at the end of the test only returns after the dialog's loop ends.
            QTest::keyClick(edit, Qt::Key_F5, Qt::ControlModifier | Qt::ShiftModifier);
            QTest::mouseClick(form->findChild<QPushButton*>("SetShotCutButton"), Qt::LeftButton);
            QTest::mouseClick(form->findChild<QPushButton*>("BitBtn2"), Qt::LeftButton);
        });
        QTest::mouseClick(f.button, Qt::LeftButton);
        QVERIFY(pollStopped);
        QVERIFY(f.main->HotKeyTimer().isActive());
        QCOMPARE(f.button->Caption(), QStringLiteral("[Shift+Ctrl+F5]"));
        QCOMPARE(f.button->Hint(), QStringLiteral("キーボードで呼び出し[Shift+Ctrl+F5]"));
        // The old combination no longer brings the window forward, while the new one does.
        f.Press({CtrlAltD, {}});
        QVERIFY(f.p.foreground.forced.empty());
        f.Press({{vkShift, vkCtrl, 0x74}, {}});
        QCOMPARE(f.p.foreground.forced.size(), std::size_t{1});
    }

    void NoKeyboardToWatchNoPoll() {
        TProgramFixture f(false);
        // With the keys unavailable the timer never starts, though the caption still shows the
        // combination.
        QVERIFY(!f.main->HotKeyTimer().isActive());
        QCOMPARE(f.button->Caption(), QStringLiteral("[Ctrl+Alt+D]"));
    }
};

QTEST_MAIN(HotKeyMainFormTest)
#include "hotkey_mainform_test.moc"
