/*
 * A modal dialog with two jobs: one button asks a randomly picked time server for the time and
 * sets the PC clock from the answer, and five buttons change or reset the game-clock correction
 * kept in the ini settings. Each correction button plays the click sound, reads the current
 * correction, clamps the new value to the range -1439 to 1439 and hands it to SetCorrection, which
 * shows any failure to store it in a message box. The server list and port start from the Sntp
 * defaults and can be replaced with SetSntpServers before the sync button is pressed.
 */
#include "app/ui/YorraClockTimeSettingForm.h"

#include "app/Sntp.h"
#include "shell/ui/ProgramFonts.h"
#include "shell/ui/WindowShape.h"

#include <QApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QStyle>

namespace {

// Bound of the correction in both directions; the step buttons clamp to it instead of going past.
constexpr int MaxCorrection = 1439;
// Under a second off: where the system keeps its own network time, the clock is right already.
constexpr TUtcMicros RightEnoughMicros = 1'000'000;

QString SyncFailedText(const std::string& host) {
    return QStringLiteral("「") + QString::fromStdString(host) +
           QStringLiteral("」のさーばーに\n"
                          "時計合わせるのお願いしたんだけど、思いが届かないみたい。\n"
                          "何度がやってみると思いが通じるかもねっ★\n\n"
                          "ファイヤーウォールがあるときはUDP123番を空けるか、\n"
                          "このプログラムを通信許可してあげてね");
}

} // namespace

TYorraClockTimeSettingForm::TYorraClockTimeSettingForm(TProgramServices& services, QWidget* parent)
    : QDialog(parent), s_(services), hosts_(SntpServerHosts.begin(), SntpServerHosts.end()),
      port_(SntpPort) {
    setObjectName(QStringLiteral("YorraClockTimeSettingForm"));
    setWindowTitle(QStringLiteral("じかんあわせ"));
    setFont(PGothicFont(12));
    // The window has a fixed size, so the child geometries below are absolute pixel positions
    // inside it.
    setFixedSize(361, 273);

    // Each label stretches to 4 pixels short of its parent's right edge, so a group box must have
    // its geometry set before its labels are made.
    auto label = [](QWidget* parent, const char* name, const QString& text, int x, int y) {
        auto* l = new QLabel(text, parent);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(x, y, parent->width() - x - 4, 16);
        return l;
    };
    auto button = [this](QWidget* parent, const char* name, const QString& text, QRect r,
                         void (TYorraClockTimeSettingForm::*click)()) {
        auto* b = new QPushButton(text, parent);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(r);
        // With auto-default off, a focused button does not become the dialog's default for the
        // Enter key.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, click);
        return b;
    };

    auto* earth = new QGroupBox(QStringLiteral(" 地球時間の調節 "), this);
    earth->setObjectName(QStringLiteral("GroupBox1"));
    earth->setGeometry(8, 6, 345, 90);
    label(earth, "Label1", QStringLiteral("インターネットを使ってPCの時計のずれをなおしちゃうよ"),
          10, 22);
    label(earth, "Label4", QStringLiteral("(1回は押したほうがいいと思う～)"), 10, 58);
    button(earth, "Button1", QStringLiteral("じかんあわせ(&T)"), QRect(205, 50, 128, 28),
           &TYorraClockTimeSettingForm::Button1Click);

    auto* yorra = new QGroupBox(QStringLiteral(" ヨラ時間の微調節 "), this);
    yorra->setObjectName(QStringLiteral("GroupBox2"));
    yorra->setGeometry(8, 102, 345, 132);
    label(yorra, "Label2",
          QStringLiteral("サーバーやチャンネルによるヨラ時間のズレを微調整するよ。"), 10, 20);
    label(yorra, "Label3", QStringLiteral("マビノギ内で「O(オー)」キーでヨラ時間が出るので"), 10,
          38);
    label(yorra, "Label6", QStringLiteral("それとだいたい同じになるように合わせてみてね。"), 10,
          56);
    button(yorra, "Button2", QStringLiteral("時を1ふやす(&H)"), QRect(10, 76, 108, 24),
           &TYorraClockTimeSettingForm::Button2Click);
    button(yorra, "Button3", QStringLiteral("分を1ふやす(&M)"), QRect(122, 76, 108, 24),
           &TYorraClockTimeSettingForm::Button3Click);
    button(yorra, "Button4", QStringLiteral("りせっと(&R)"), QRect(234, 76, 100, 50),
           &TYorraClockTimeSettingForm::Button4Click);
    button(yorra, "Button5", QStringLiteral("時を1へらす(&I)"), QRect(10, 102, 108, 24),
           &TYorraClockTimeSettingForm::Button5Click);
    button(yorra, "Button6", QStringLiteral("分を1へらす(&N)"), QRect(122, 102, 108, 24),
           &TYorraClockTimeSettingForm::Button6Click);

    // Esc closes the dialog (reject), which ends in done() like the button.
    auto* done = new QPushButton(QStringLiteral("おわったよ(&C)"), this);
    done->setObjectName(QStringLiteral("BitBtn2"));
    done->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    done->setGeometry(232, 241, 121, 26);
    done->setAutoDefault(false);
    // The done button only accepts; the sound and the zoom come from the done() override, which
    // accept reaches.
    connect(done, &QPushButton::clicked, this, &QDialog::accept);
}

void TYorraClockTimeSettingForm::SetSntpServers(std::vector<std::string> hosts, int port) {
    hosts_ = std::move(hosts);
    port_ = port;
}

void TYorraClockTimeSettingForm::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The frame geometry, not the client rectangle, is centred, so the title bar is counted; with
    // no primary screen the window stays where it was placed.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->geometry().center());
        move(frame.topLeft());
    }
    ResetWindowShape(this);
}

void TYorraClockTimeSettingForm::done(int result) {
    s_.Ini.PlaySoundFile(s_.Ini.OkWavFileName());
    // The zoom-out runs only while the window is still on screen; the OK sound plays either way.
    if (isVisible())
        ZoomOutWindow(this);
    QDialog::done(result);
}

// A value the settings refuse to store surfaces as an error box instead of an exception leaving
// the click handler.
void TYorraClockTimeSettingForm::SetCorrection(int value) {
    try {
        s_.Ini.SetPlusYooraMin(value);
    } catch (const std::exception& e) {
        s_.Messages.Show(this, QString::fromStdString(e.what()), TMsgType::Error, TMsgButtons::Ok);
    }
}

void TYorraClockTimeSettingForm::Button2Click() {
    s_.Ini.PlaySoundFile(s_.Ini.ClickWavFileName());
    const int c = s_.Ini.PlusYooraMin();
    // Example: a correction of 1400 plus 60 gives 1460, which is at least 1440, so 1439 is stored
    // instead.
    SetCorrection(c + 60 >= MaxCorrection + 1 ? MaxCorrection : c + 60);
}

void TYorraClockTimeSettingForm::Button3Click() {
    s_.Ini.PlaySoundFile(s_.Ini.ClickWavFileName());
    const int c = s_.Ini.PlusYooraMin();
    SetCorrection(c + 1 >= MaxCorrection + 1 ? MaxCorrection : c + 1);
}

void TYorraClockTimeSettingForm::Button4Click() {
    s_.Ini.PlaySoundFile(s_.Ini.ClickWavFileName());
    try {
        s_.Ini.ResetPlusYooraMin();
    } catch (const std::exception& e) {
        s_.Messages.Show(this, QString::fromStdString(e.what()), TMsgType::Error, TMsgButtons::Ok);
    }
}

void TYorraClockTimeSettingForm::Button5Click() {
    s_.Ini.PlaySoundFile(s_.Ini.ClickWavFileName());
    const int c = s_.Ini.PlusYooraMin();
    // Example: -1400 minus 60 gives -1460, which is at most -1440, so -1439 is stored.
    SetCorrection(c - 60 <= -(MaxCorrection + 1) ? -MaxCorrection : c - 60);
}

void TYorraClockTimeSettingForm::Button6Click() {
    s_.Ini.PlaySoundFile(s_.Ini.ClickWavFileName());
    const int c = s_.Ini.PlusYooraMin();
    SetCorrection(c - 1 <= -(MaxCorrection + 1) ? -MaxCorrection : c - 1);
}

// The wait cursor covers the blocking query and the clock change, and is restored before the
// result is judged.
bool TYorraClockTimeSettingForm::SetPcClock(const std::string& host) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TSntpResult r =
        QuerySntpServer(host, port_, SntpTimeoutMs, s_.Clock, LocalTimeZoneBiasMinutes());
    // Refused stays in place when the server gave no usable answer, so a failed query never
    // touches the clock.
    TClockSetResult set = TClockSetResult::Refused;
    if (r.Status == TSntpStatus::Ok)
        set = s_.ClockSetter.SetClock(r.NewTime);
    QApplication::restoreOverrideCursor();
    if (set == TClockSetResult::Set)
        return true;
    // When the system keeps its own network time and refuses the change, the sync still counts as
    // a success if the server's time was under a second away from the PC's.
    return set == TClockSetResult::AutomaticSync && r.Theta > -RightEnoughMicros &&
           r.Theta < RightEnoughMicros;
}

void TYorraClockTimeSettingForm::Button1Click() {
    // With no servers the button does nothing, not even a sound.
    if (hosts_.empty())
        return;
    const int r = QRandomGenerator::global()->bounded(15);
    // The picked index is clamped to the last host, so a list shorter than the picker expects
    // still yields a valid host.
    const std::string host =
        hosts_[std::min<std::size_t>(PickSntpServerIndex(r), hosts_.size() - 1)];
    const bool ok = SetPcClock(host);
    s_.Ini.PlaySoundFile(s_.Ini.OpenWindowWavFileName());
    if (ok) {
        s_.Messages.Show(this, QStringLiteral("時間合わせ成功したよ。"), TMsgType::Information,
                         TMsgButtons::Ok);
        s_.Ini.PlaySoundFile(s_.Ini.OkWavFileName());
    } else {
        s_.Messages.Show(this, SyncFailedText(host), TMsgType::Warning, TMsgButtons::Ok);
        s_.Ini.PlaySoundFile(s_.Ini.CancelWavFileName());
    }
}
