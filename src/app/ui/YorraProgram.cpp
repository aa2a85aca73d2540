/*
 * Owns the program's windows and opens them on the main window's commands. The constructor builds
 * the rotation lists, then the main window, handing it this object as its window opener, then the
 * remaining windows; the schedule editor, memo pad and friends list are made only on their first
 * opening. Open dispatches each command: the time and shortcut settings run modally through
 * exec(), the other windows are shown without blocking and brought to the front, and each plays
 * the open-window sound first. CloseAllQuietly closes every open window without its usual prompts.
 */
#include "app/ui/YorraProgram.h"

#include "album/ui/YorraClockScreenShotForm.h"
#include "app/ui/YorraClockMainForm.h"
#include "app/ui/YorraClockTimeSettingForm.h"
#include "memo/ui/YorraClockAddress2Form.h"
#include "memo/ui/YorraClockMemoForm.h"
#include "schedule/VersionRecord.h"
#include "schedule/ui/VarDigForm.h"
#include "schedule/ui/YorraClockRotationForm.h"
#include "schedule/ui/YorraClockYoteiHyouForm.h"
#include "shell/ui/YorraClockShortCutSettingForm.h"

#include "maps/ui/YorraClockMapForm.h"
#include <QApplication>

TYorraProgram::TYorraProgram(TProgramServices& services)
    : s_(services), moonGate_(s_.Paths.GetMoonGateFileName(), MoonGateRotation),
      price_(s_.Paths.GetPriceFileName(), PriceRotation) {
    // The main window gets an empty picture loader and this object as its window opener, so its
    // window commands come back to Open below.
    mainForm_ = std::make_unique<TYorraClockMainForm>(TMainFormServices{s_.Ini,
                                                                        s_.Paths,
                                                                        s_.EditedCheck,
                                                                        s_.FormVisible,
                                                                        s_.Clock,
                                                                        s_.Messages,
                                                                        moonGate_,
                                                                        price_,
                                                                        {},
                                                                        this,
                                                                        &s_.Keys,
                                                                        &s_.Foreground,
                                                                        &s_.Urls});
    timeSettingForm_ = std::make_unique<TYorraClockTimeSettingForm>(s_);
    versionDialog_ =
        std::make_unique<TVarDigForm>(s_.Urls, ProgramVersionRecord(), QApplication::windowIcon());
    moonGateForm_ = std::make_unique<TYorraClockMoonGateForm>(s_, moonGate_);
    priceForm_ = std::make_unique<TYorraClockPriceForm>(s_, price_);
    shortCutSettingForm_ = std::make_unique<TYorraClockShortCutSettingForm>(s_);
    mapForm_ = std::make_unique<TYorraClockMapForm>(s_);
    screenShotForm_ = std::make_unique<TYorraClockScreenShotForm>(s_);
}

namespace {

// Shows a window and brings it forward.
void ShowInFront(QWidget& window) {
    window.show();
    window.raise();
    window.activateWindow();
}

// The rotation windows: when minimised back to normal, then shown.
void OpenRotationWindow(TProgramServices& s, QWidget& window) {
    s.Ini.PlaySoundFile(s.Ini.OpenWindowWavFileName());
    if (window.isMinimized())
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    ShowInFront(window);
}

} // namespace

TYorraProgram::~TYorraProgram() = default;

void TYorraProgram::Open(TWindowCommand command) {
    switch (command) {
    case TWindowCommand::Memo:
        OpenMemoWindow({});
        break;
    case TWindowCommand::Address:
        OpenAddressWindow({});
        break;
    case TWindowCommand::TimeSetting:
        s_.Ini.PlaySoundFile(s_.Ini.OpenWindowWavFileName());
        // exec() blocks until the dialog closes, so the main window waits on it.
        timeSettingForm_->exec();
        break;
    case TWindowCommand::ShortCutSetting:
        s_.Ini.PlaySoundFile(s_.Ini.OpenWindowWavFileName());
        shortCutSettingForm_->exec();
        break;
    case TWindowCommand::Map:
        OpenMapWindow({});
        break;
    case TWindowCommand::Version: {
        s_.Ini.PlaySoundFile(s_.Ini.OpenWindowWavFileName());
        const std::string homePage = ProgramHomePage();
        versionDialog_->ShowVersionDialog(
            QStringLiteral("%INTERNALNAME%\nVer %FILEVERSION% (β版)\n%LEGALCOPYRIGHT%"), QString(),
            homePage.empty() ? QStringList() : QStringList{QString::fromStdString(homePage)});
        break;
    }
    case TWindowCommand::MoonGate:
        OpenRotationWindow(s_, *moonGateForm_);
        break;
    case TWindowCommand::Price:
        OpenRotationWindow(s_, *priceForm_);
        break;
    case TWindowCommand::Schedule:
        s_.Ini.PlaySoundFile(s_.Ini.OpenWindowWavFileName());
        // The schedule editor is made on first opening; a later opening only restores it from
        // minimised before showing it.
        if (!scheduleForm_)
            scheduleForm_ = std::make_unique<TYorraClockYoteiHyouForm>(s_);
        else
            scheduleForm_->RestoreFromMinimized();
        ShowInFront(*scheduleForm_);
        break;
    case TWindowCommand::ScreenShot:
        s_.Ini.PlaySoundFile(s_.Ini.OpenWindowWavFileName());
        // The album window always exists from the constructor, so it is restored and shown without
        // a null check.
        screenShotForm_->RestoreFromMinimized();
        ShowInFront(*screenShotForm_);
        break;
    }
}

namespace {

// Opens a window made on first use on a request: a visible window is closed quietly (saving
// what it holds) and shown again, so that its showing applies the request; without a request a
// visible window only comes to the front.
template <class TForm, class TRequest>
void OpenWithRequest(TProgramServices& s, std::unique_ptr<TForm>& form, const TRequest& request) {
    s.Ini.PlaySoundFile(s.Ini.OpenWindowWavFileName());
    // An existing window is restored from minimised first, so the branches below work on a
    // normal-state window.
    if (form)
        form->RestoreFromMinimized();
    else
        form = std::make_unique<TForm>(s);
    if (!request.Empty()) {
        form->SetRequest(request);
        if (form->isVisible()) {
            form->SilentClose = true;
            form->close();
            // The flag is cleared right after the close, so a later close by the user asks and
            // saves as usual.
            form->SilentClose = false;
        }
        form->show();
    } else if (form->isVisible()) {
        form->raise();
        form->activateWindow();
    } else {
        // A hidden window opened without a request has its old request cleared, so it does not
        // reapply one from an earlier opening.
        form->SetRequest({});
        form->show();
    }
}

template <class TForm> void CloseQuietly(const std::unique_ptr<TForm>& form) {
    // A window never made or already hidden is left alone.
    if (!form || !form->isVisible())
        return;
    form->SilentClose = true;
    form->close();
    form->SilentClose = false;
}

} // namespace

void TYorraProgram::OpenMemoWindow(const TMemoWindowRequest& request) {
    OpenWithRequest(s_, memoForm_, request);
}

void TYorraProgram::OpenAddressWindow(const TAddressWindowRequest& request) {
    OpenWithRequest(s_, addressForm_, request);
}

void TYorraProgram::CloseAllQuietly() {
    // Schedule, friends, memo, album and map, in this order, as their windows arrive.
    if (scheduleForm_ && scheduleForm_->isVisible()) {
        scheduleForm_->SetSilentClose(true);
        scheduleForm_->close();
    }
    CloseQuietly(addressForm_);
    CloseQuietly(memoForm_);
    if (screenShotForm_->isVisible()) {
        screenShotForm_->SetSilentClose(true);
        screenShotForm_->close();
    }
    // The rotation windows are not closed quietly (they have no quiet close): an open one just
    // goes, its edit forgotten, so that nothing keeps the program running.
    moonGateForm_->hide();
    priceForm_->hide();
    // The map window is always made in the constructor, so it needs no null check, only a
    // visibility check.
    if (mapForm_->isVisible()) {
        mapForm_->SilentClose = true;
        mapForm_->close();
        mapForm_->SilentClose = false;
    }
}

void TYorraProgram::OpenMapWindow(const TMapWindowRequest& request) {
    // The map window handles the request itself, including its own showing.
    mapForm_->OpenMapWindow(request);
}
