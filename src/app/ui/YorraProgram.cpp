#include "app/ui/YorraProgram.h"

#include "app/ui/YorraClockMainForm.h"
#include "schedule/VersionRecord.h"
#include "schedule/ui/VarDigForm.h"
#include "schedule/ui/YorraClockRotationForm.h"
#include "schedule/ui/YorraClockYoteiHyouForm.h"

#include <QApplication>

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
    versionDialog_ =
        std::make_unique<TVarDigForm>(s_.Urls, ProgramVersionRecord(), QApplication::windowIcon());
    moonGateForm_ = std::make_unique<TYorraClockMoonGateForm>(s_, moonGate_);
    priceForm_ = std::make_unique<TYorraClockPriceForm>(s_, price_);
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

bool TYorraProgram::Available(TWindowCommand command) const {
    switch (command) {
    case TWindowCommand::TimeSetting:
    case TWindowCommand::ShortCutSetting:
    case TWindowCommand::ScreenShot:
    case TWindowCommand::Memo:
    case TWindowCommand::Address:
    case TWindowCommand::Map:
        return false;
    case TWindowCommand::Version:
    case TWindowCommand::MoonGate:
    case TWindowCommand::Price:
    case TWindowCommand::Schedule:
        return true;
    }
    return false;
}

void TYorraProgram::Open(TWindowCommand command) {
    switch (command) {
    case TWindowCommand::TimeSetting:
    case TWindowCommand::ShortCutSetting:
    case TWindowCommand::ScreenShot:
    case TWindowCommand::Memo:
    case TWindowCommand::Address:
    case TWindowCommand::Map:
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
        if (!scheduleForm_)
            scheduleForm_ = std::make_unique<TYorraClockYoteiHyouForm>(s_);
        else
            scheduleForm_->RestoreFromMinimized();
        ShowInFront(*scheduleForm_);
        break;
    }
}

void TYorraProgram::CloseAllQuietly() {
    // Schedule, friends, memo, album and map, in this order, as their windows arrive.
    if (scheduleForm_ && scheduleForm_->isVisible()) {
        scheduleForm_->SetSilentClose(true);
        scheduleForm_->close();
    }
    // The rotation windows are not closed quietly (they have no quiet close): an open one just
    // goes, its edit forgotten, so that nothing keeps the program running.
    moonGateForm_->hide();
    priceForm_->hide();
}
