#include "app/ui/YorraProgram.h"

#include "app/ui/YorraClockMainForm.h"
#include "maps/ui/YorraClockMapForm.h"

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
    mapForm_ = std::make_unique<TYorraClockMapForm>(s_);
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
    case TWindowCommand::ScreenShot:
    case TWindowCommand::Memo:
    case TWindowCommand::Address:
        return false;
    case TWindowCommand::Map:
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
    case TWindowCommand::ScreenShot:
    case TWindowCommand::Memo:
    case TWindowCommand::Address:
        break;
    case TWindowCommand::Map:
        OpenMapWindow({});
        break;
    }
}

void TYorraProgram::CloseAllQuietly() {
    // Schedule, friends, memo, album and map, in this order, as their windows arrive.
    if (mapForm_->isVisible()) {
        mapForm_->SilentClose = true;
        mapForm_->close();
        mapForm_->SilentClose = false;
    }
}

void TYorraProgram::OpenMapWindow(const TMapWindowRequest& request) {
    mapForm_->OpenMapWindow(request);
}
