/*
 * Tests the keyboard shortcut settings form through a fixture that prepares a TTestProgram, builds
 * and shows the form, and finds its hot key edit and labels by object name. Each test types into
 * the hot key edit, presses the set button, or sends Esc, and then reads back the labels, the
 * shortcut stored in the ini text and in the program's settings object, or the sounds played. The
 * expected texts cover the default combination, the notice shown while the edit differs from the
 * stored value, and the warning for a combination without a modifier.
 */
#include "shell/ui/HotKeyEdit.h"
#include "shell/ui/YorraClockShortCutSettingForm.h"

#include "TestServices.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// Written as the content of each sound file the form expects; sizeof includes the final null.
const char Wav[] = "RIFF\x24\0\0\0WAVEfmt ";

const QString ModifierWarning =
    QStringLiteral("ショートカットには必ず\n[Shift]or[Alt]or[Ctrl]+[キー]を入れてね");
const QString ChangeNotice = QStringLiteral("設定を変更したら「設定」ボタンを押してねっ。");

struct TFormFixture {
    TTestProgram p;
    std::optional<TYorraClockShortCutSettingForm> form;
    THotKeyEdit* edit = nullptr;
    QLabel* check = nullptr;
    QLabel* current = nullptr;

    // Extra settings go under the SystemData section with CRLF line ends. With none, no ini is
    // written and the form shows the default combination.
    explicit TFormFixture(const std::string& settings = {}, bool keysAvailable = true) {
        for (const char* name : {"YorraPDAOpenWindow", "YorraPDAOk", "YorraPDACancel"})
            p.dir.Write(std::string(name) + ".wav", std::string(Wav, sizeof Wav));
        if (!settings.empty())
            p.dir.Write("YorraPDA.ini", "[SystemData]\r\n" + settings + "\r\n");
        // When keysAvailable is false, the form is expected to say in its check label that the
        // keyboard cannot be watched.
        p.keys.available = keysAvailable;
        form.emplace(p.Start());
        edit = form->findChild<THotKeyEdit*>("WindowActiveHotKey");
        check = form->findChild<QLabel*>("ShotCutCheckLabel");
        current = form->findChild<QLabel*>("SetShotCutLabel");
        form->show();
    }
    void Set() {
        QTest::mouseClick(form->findChild<QPushButton*>("SetShotCutButton"), Qt::LeftButton);
    }
    std::string StoredText() const {
        const std::string ini = p.dir.Read("YorraPDA.ini");
        const auto at = ini.find("WindowActiveShotCut=");
        // 20 is the length of the key name with its equals sign. For example,
        // "WindowActiveShotCut=Shift+Ctrl+F5\r" yields "Shift+Ctrl+F5".
        return ini.substr(at + 20, ini.find('\r', at) - at - 20);
    }
};

} // namespace

class ShortCutSettingFormTest : public QObject {
    Q_OBJECT
  private slots:
    void ShowsTheStoredCombination() {
        TFormFixture f;
        QCOMPARE(f.form->windowTitle(), QStringLiteral("キーボードで呼び出し"));
        QCOMPARE(f.form->size(), QSize(321, 169));
        QCOMPARE(f.edit->text(), QStringLiteral("Ctrl+Alt+D"));
        QCOMPARE(f.current->text(), QStringLiteral("現在のキーは[Ctrl+Alt+D]だよっ"));
        QVERIFY(f.check->text().isEmpty());
        QCOMPARE(f.check->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        QVERIFY(f.check->font().bold());
        QCOMPARE(f.form->findChild<QPushButton*>("SetShotCutButton")->text(),
                 QStringLiteral("設定"));
    }

    void RefusesAKeyWithoutModifier() {
        TFormFixture f;
        QTest::keyClick(f.edit, Qt::Key_D);
        QCOMPARE(f.edit->text(), QStringLiteral("D"));
        QCOMPARE(f.check->text(), ChangeNotice);
        f.Set();
        QCOMPARE(f.check->text(), ModifierWarning);
        // A refused combination leaves the ini, the settings object and the current-key label at
        // the stored value.
        QCOMPARE(f.StoredText(), std::string("Ctrl+Alt+D"));
        QCOMPARE(f.p.ini->WindowActiveShotCut(), TShortCut(scCtrl | scAlt | 'D'));
        QCOMPARE(f.current->text(), QStringLiteral("現在のキーは[Ctrl+Alt+D]だよっ"));
    }

    void StoresCtrlShiftF5() {
        TFormFixture f;
        QTest::keyClick(f.edit, Qt::Key_F5, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(f.edit->text(), QStringLiteral("Shift+Ctrl+F5"));
        QCOMPARE(f.check->text(), ChangeNotice);
        f.Set();
        QVERIFY(f.check->text().isEmpty());
        QCOMPARE(f.StoredText(), std::string("Shift+Ctrl+F5"));
        QCOMPARE(f.p.ini->WindowActiveShotCut(), TShortCut(scShift | scCtrl | 0x74));
        QCOMPARE(f.current->text(), QStringLiteral("現在のキーは[Shift+Ctrl+F5]だよっ"));
        // Back to the stored one: the notice goes.
        QTest::keyClick(f.edit, Qt::Key_A, Qt::AltModifier);
        QCOMPARE(f.check->text(), ChangeNotice);
        QTest::keyClick(f.edit, Qt::Key_F5, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(f.check->text().isEmpty());
    }

    // Alt with a letter and Tab are keys to capture, not the window's mnemonics or focus moves.
    void CapturesMnemonicsAndTab() {
        TFormFixture f;
        QTest::keyClick(f.edit, Qt::Key_C, Qt::AltModifier);
        QVERIFY(f.form->isVisible());
        QCOMPARE(f.edit->text(), QStringLiteral("Alt+C"));
        QTest::keyClick(f.edit, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(f.edit->text(), QStringLiteral("Ctrl+Tab"));
        // The keypad modifier is expected to be dropped from the shown text.
        QTest::keyClick(f.edit, Qt::Key_7, Qt::ShiftModifier | Qt::KeypadModifier);
        QCOMPARE(f.edit->text(), QStringLiteral("Shift+7"));
    }

    void StoredCombinationWithoutModifierIsWarnedAtShow() {
        TFormFixture f("WindowActiveShotCut=F12");
        QCOMPARE(f.edit->text(), QStringLiteral("F12"));
        QCOMPARE(f.check->text(), ModifierWarning);
    }

    void SaysSoWhereTheKeyboardCannotBeWatched() {
        TFormFixture f({}, false);
        QVERIFY(f.check->text().contains(QStringLiteral("使えない")));
    }

    void EscClosesWithTheOkSound() {
        TFormFixture f;
        // Sounds played while the form opened are cleared, so only the Esc sound is counted.
        f.p.sound.played.clear();
        QTest::keyClick(f.edit, Qt::Key_Escape);
        QVERIFY(!f.form->isVisible());
        QCOMPARE(f.p.sound.played.size(), std::size_t{1});
        QVERIFY(f.p.sound.played.front().ends_with("YorraPDAOk.wav"));
    }
};

QTEST_MAIN(ShortCutSettingFormTest)
#include "shortcut_setting_form_test.moc"
