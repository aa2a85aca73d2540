#include "app/ui/YorraProgram.h"

#include "app/ui/YorraClockMainForm.h"
#include "app/ui/YorraClockTimeSettingForm.h"
#include "memo/ui/YorraClockAddress2Form.h"
#include "memo/ui/YorraClockMemoForm.h"
#include "shell/ui/YorraClockShortCutSettingForm.h"

TYorraProgram::TYorraProgram(TProgramServices& services)
    : s_(services), moonGate_(s_.Paths.GetMoonGateFileName(), MoonGateRotation),
      price_(s_.Paths.GetPriceFileName(), PriceRotation) {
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
    shortCutSettingForm_ = std::make_unique<TYorraClockShortCutSettingForm>(s_);
}

TYorraProgram::~TYorraProgram() = default;

bool TYorraProgram::Available(TWindowCommand command) const {
    switch (command) {
    case TWindowCommand::Memo:
    case TWindowCommand::Address:
        return true;
    case TWindowCommand::TimeSetting:
    case TWindowCommand::ShortCutSetting:
        return true;
    case TWindowCommand::Version:
    case TWindowCommand::MoonGate:
    case TWindowCommand::Price:
    case TWindowCommand::Schedule:
    case TWindowCommand::ScreenShot:
    case TWindowCommand::Map:
        return false;
    }
    return false;
}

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
        timeSettingForm_->exec();
        break;
    case TWindowCommand::ShortCutSetting:
        s_.Ini.PlaySoundFile(s_.Ini.OpenWindowWavFileName());
        shortCutSettingForm_->exec();
        break;
    case TWindowCommand::Version:
    case TWindowCommand::MoonGate:
    case TWindowCommand::Price:
    case TWindowCommand::Schedule:
    case TWindowCommand::ScreenShot:
    case TWindowCommand::Map:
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
    if (form)
        form->RestoreFromMinimized();
    else
        form = std::make_unique<TForm>(s);
    if (!request.Empty()) {
        form->SetRequest(request);
        if (form->isVisible()) {
            form->SilentClose = true;
            form->close();
            form->SilentClose = false;
        }
        form->show();
    } else if (form->isVisible()) {
        form->raise();
        form->activateWindow();
    } else {
        form->SetRequest({});
        form->show();
    }
}

template <class TForm> void CloseQuietly(const std::unique_ptr<TForm>& form) {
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
    CloseQuietly(addressForm_);
    CloseQuietly(memoForm_);
}
