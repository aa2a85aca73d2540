#include "app/ui/YorraProgram.h"

#include "album/ui/YorraClockScreenShotForm.h"
#include "app/ui/YorraClockMainForm.h"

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
                                                                        this});
    screenShotForm_ = std::make_unique<TYorraClockScreenShotForm>(s_);
}

TYorraProgram::~TYorraProgram() = default;

bool TYorraProgram::Available(TWindowCommand command) const {
    switch (command) {
    case TWindowCommand::TimeSetting:
    case TWindowCommand::ShortCutSetting:
    case TWindowCommand::Version:
    case TWindowCommand::MoonGate:
    case TWindowCommand::Price:
    case TWindowCommand::Schedule:
    case TWindowCommand::Memo:
    case TWindowCommand::Address:
    case TWindowCommand::Map:
        return false;
    case TWindowCommand::ScreenShot:
        return true;
    }
    return false;
}

void TYorraProgram::Open(TWindowCommand command) {
    switch (command) {
    case TWindowCommand::TimeSetting:
    case TWindowCommand::ShortCutSetting:
    case TWindowCommand::Version:
    case TWindowCommand::MoonGate:
    case TWindowCommand::Price:
    case TWindowCommand::Schedule:
    case TWindowCommand::Memo:
    case TWindowCommand::Address:
    case TWindowCommand::Map:
        break;
    case TWindowCommand::ScreenShot:
        s_.Ini.PlaySoundFile(s_.Ini.OpenWindowWavFileName());
        screenShotForm_->RestoreFromMinimized();
        screenShotForm_->show();
        screenShotForm_->raise();
        screenShotForm_->activateWindow();
        break;
    }
}

void TYorraProgram::CloseAllQuietly() {
    // Schedule, friends, memo, album and map, in this order, as their windows arrive.
    if (screenShotForm_->isVisible()) {
        screenShotForm_->SetSilentClose(true);
        screenShotForm_->close();
    }
}
