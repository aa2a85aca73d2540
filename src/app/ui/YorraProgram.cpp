#include "app/ui/YorraProgram.h"

#include "app/ui/YorraClockMainForm.h"
#include "app/ui/YorraClockTimeSettingForm.h"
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
                                                                        &s_.Foreground});
    timeSettingForm_ = std::make_unique<TYorraClockTimeSettingForm>(s_);
    shortCutSettingForm_ = std::make_unique<TYorraClockShortCutSettingForm>(s_);
}

TYorraProgram::~TYorraProgram() = default;

bool TYorraProgram::Available(TWindowCommand command) const {
    switch (command) {
    case TWindowCommand::TimeSetting:
    case TWindowCommand::ShortCutSetting:
        return true;
    case TWindowCommand::Version:
    case TWindowCommand::MoonGate:
    case TWindowCommand::Price:
    case TWindowCommand::Schedule:
    case TWindowCommand::ScreenShot:
    case TWindowCommand::Memo:
    case TWindowCommand::Address:
    case TWindowCommand::Map:
        return false;
    }
    return false;
}

void TYorraProgram::Open(TWindowCommand command) {
    switch (command) {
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
    case TWindowCommand::Memo:
    case TWindowCommand::Address:
    case TWindowCommand::Map:
        break;
    }
}

void TYorraProgram::CloseAllQuietly() {
    // Schedule, friends, memo, album and map, in this order, as their windows arrive.
}
