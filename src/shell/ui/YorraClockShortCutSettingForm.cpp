/*
 * Dialog that edits the stored key combination named by WindowActiveShotCut. Each time it is
 * shown, it centres itself on the primary screen and loads the stored combination into the key
 * editor. It then shows the stored combination in a label and checks it. Typing in the editor only
 * shows a hint; the combination is stored only by the 設定 button, and only after the same check.
 * Closing plays a sound and shrinks the window away before QDialog closes it.
 */
#include "shell/ui/YorraClockShortCutSettingForm.h"

#include "shell/ui/HotKeyEdit.h"
#include "shell/ui/ProgramFonts.h"
#include "shell/ui/WindowShape.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace {

QString ShortCutText(TShortCut combination) {
    return QString::fromStdString(ShortCutToText(combination));
}

} // namespace

TYorraClockShortCutSettingForm::TYorraClockShortCutSettingForm(TProgramServices& services,
                                                               QWidget* parent)
    : QDialog(parent), s_(services) {
    setObjectName(QStringLiteral("YorraClockShortCutSettingForm"));
    setWindowTitle(QStringLiteral("キーボードで呼び出し"));
    setFont(PGothicFont(12));
    // The dialog cannot be resized because all children below are placed at fixed pixel positions.
    setFixedSize(321, 169);

    // Helper that creates a child label with a given object name and position, and returns it so
    // that the two labels updated later can be kept.
    auto label = [this](const char* name, const QString& text, QRect r) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(r);
        return l;
    };
    label("Label1", QStringLiteral("キーボードのキーを押す度に、よらぴぃーでーえーと"),
          QRect(10, 8, 305, 16));
    label("Label3", QStringLiteral("１つ前のウインドウを交互に切り替えられるよ。"),
          QRect(10, 26, 305, 16));
    label("Label5", QStringLiteral("例：Ctrl+Alt+D"), QRect(10, 48, 200, 16));

    windowActiveHotKey_ = new THotKeyEdit(this);
    windowActiveHotKey_->setObjectName(QStringLiteral("WindowActiveHotKey"));
    windowActiveHotKey_->setGeometry(10, 66, 200, 22);
    connect(windowActiveHotKey_, &THotKeyEdit::Changed, this,
            &TYorraClockShortCutSettingForm::WindowActiveHotKeyChange);

    auto* set = new QPushButton(QStringLiteral("設定"), this);
    set->setObjectName(QStringLiteral("SetShotCutButton"));
    set->setGeometry(218, 65, 93, 24);
    // Neither button takes the focus or becomes the default button, so key presses, Enter
    // included, stay with the key editor.
    set->setAutoDefault(false);
    set->setFocusPolicy(Qt::NoFocus);
    connect(set, &QPushButton::clicked, this,
            &TYorraClockShortCutSettingForm::SetShotCutButtonClick);

    setShotCutLabel_ = label("SetShotCutLabel", QStringLiteral("現在のキーは[？？？]だよっ"),
                             QRect(10, 92, 300, 16));
    // Two lines high, since both warnings that this label shows contain a line break.
    shotCutCheckLabel_ = label("ShotCutCheckLabel", QString(), QRect(10, 108, 305, 32));
    QFont bold = font();
    bold.setBold(true);
    shotCutCheckLabel_->setFont(bold);
    QPalette red = shotCutCheckLabel_->palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    shotCutCheckLabel_->setPalette(red);

    auto* done = new QPushButton(QStringLiteral("おわったよ(&C)"), this);
    done->setObjectName(QStringLiteral("BitBtn2"));
    done->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    done->setGeometry(190, 141, 121, 24);
    done->setAutoDefault(false);
    done->setFocusPolicy(Qt::NoFocus);
    // The button goes through the overridden done, like every other way of closing.
    connect(done, &QPushButton::clicked, this, &QDialog::accept);
}

// Shows the stored combination, not the one in the editor, so the label changes only when
// something has really been stored.
void TYorraClockShortCutSettingForm::RefreshCurrentKeyLabel() {
    setShotCutLabel_->setText(
        QStringLiteral("現在のキーは[%1]だよっ").arg(ShortCutText(s_.Ini.WindowActiveShotCut())));
}

// The check looks for modifier names in the combination's text, uppercased so that their case does
// not matter. For example, "Ctrl+Alt+D" passes and "D" fails. The label is cleared first, so an
// earlier warning does not stay up after a valid combination.
bool TYorraClockShortCutSettingForm::ValidateShortCut(TShortCut combination) {
    shotCutCheckLabel_->clear();
    const QString text = ShortCutText(combination).toUpper();
    if (text.contains(QLatin1String("SHIFT")) || text.contains(QLatin1String("CTRL")) ||
        text.contains(QLatin1String("ALT")))
        return true;
    shotCutCheckLabel_->setText(
        QStringLiteral("ショートカットには必ず\n[Shift]or[Alt]or[Ctrl]+[キー]を入れてね"));
    return false;
}

void TYorraClockShortCutSettingForm::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Centres the whole frame, title bar included, on the primary screen; without a screen the
    // dialog stays where it is.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->geometry().center());
        move(frame.topLeft());
    }
    // Signals are blocked so that loading the stored value does not run WindowActiveHotKeyChange.
    windowActiveHotKey_->blockSignals(true);
    windowActiveHotKey_->SetHotKey(s_.Ini.WindowActiveShotCut());
    windowActiveHotKey_->blockSignals(false);
    RefreshCurrentKeyLabel();
    // The warning that the keyboard cannot be watched appears only for a valid combination, so it
    // never replaces the missing-modifier warning.
    if (ValidateShortCut(s_.Ini.WindowActiveShotCut()) && !s_.Keys.Available())
        shotCutCheckLabel_->setText(QStringLiteral(
            "このデスクトップではキーボードを見張れないから\nキーボードで呼び出しは使えないの…"));
    windowActiveHotKey_->setFocus();
    // Removes any mask left by a zoom-out when the dialog was last closed, so it reappears whole.
    ResetWindowShape(this);
}

// The hint stays while the editor differs from the stored combination and disappears as soon as
// they match again.
void TYorraClockShortCutSettingForm::WindowActiveHotKeyChange() {
    if (windowActiveHotKey_->HotKey() != s_.Ini.WindowActiveShotCut())
        shotCutCheckLabel_->setText(QStringLiteral("設定を変更したら「設定」ボタンを押してねっ。"));
    else
        shotCutCheckLabel_->clear();
}

// An invalid combination is not stored and its warning stays. A failure to store is shown as an
// error message. In both cases the label shows what is actually stored afterwards.
void TYorraClockShortCutSettingForm::SetShotCutButtonClick() {
    const TShortCut captured = windowActiveHotKey_->HotKey();
    if (ValidateShortCut(captured)) {
        try {
            s_.Ini.SetWindowActiveShotCut(captured);
        } catch (const std::exception& e) {
            s_.Messages.Show(this, QString::fromStdString(e.what()), TMsgType::Error,
                             TMsgButtons::Ok);
        }
    }
    RefreshCurrentKeyLabel();
    windowActiveHotKey_->setFocus();
}

// Every result, accept or reject, plays the same sound.
void TYorraClockShortCutSettingForm::done(int result) {
    s_.Ini.PlaySoundFile(s_.Ini.OkWavFileName());
    // The window is zoomed out only when it is on screen; a dialog closed before being shown is
    // just closed.
    if (isVisible())
        ZoomOutWindow(this);
    QDialog::done(result);
}
