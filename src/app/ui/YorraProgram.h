#pragma once

#include "app/ui/ProgramWindows.h"
#include "maps/MapWindowRules.h"
#include "platform/ProgramServices.h"
#include "schedule/RotationList.h"

#include <memory>

class TYorraClockAddress2Form;
class TYorraClockMainForm;
class TYorraClockMemoForm;
class TYorraClockMoonGateForm;
class TYorraClockPriceForm;
class TYorraClockYoteiHyouForm;
class TVarDigForm;
class TYorraClockShortCutSettingForm;
class TYorraClockTimeSettingForm;
class TYorraClockScreenShotForm;
class TYorraClockMapForm;

// Owns the program's windows: creates them in their start order (main window first), the
// schedule editor, memo pad and friends list on first use, and answers the main window's
// commands that open them.
class TYorraProgram : public IProgramWindows {
  public:
    explicit TYorraProgram(TProgramServices& services);
    ~TYorraProgram() override;
    TYorraProgram(const TYorraProgram&) = delete;
    TYorraProgram& operator=(const TYorraProgram&) = delete;

    TYorraClockMainForm& MainForm() { return *mainForm_; }
    TYorraClockScreenShotForm& ScreenShotForm() { return *screenShotForm_; }

    void Open(TWindowCommand command) override;
    void CloseAllQuietly() override;
    void OpenMemoWindow(const TMemoWindowRequest& request) override;
    void OpenAddressWindow(const TAddressWindowRequest& request) override;
    void OpenMapWindow(const TMapWindowRequest& request) override;
    // The windows made on first use; null until then.
    TYorraClockMemoForm* MemoForm() const { return memoForm_.get(); }
    TYorraClockAddress2Form* AddressForm() const { return addressForm_.get(); }

    TYorraClockMapForm& MapForm() { return *mapForm_; }

  private:
    TProgramServices& s_;
    // The rotations the main window looks up and the rotation windows edit.
    TRotationList moonGate_;
    TRotationList price_;
    std::unique_ptr<TYorraClockMainForm> mainForm_;
    // In their start order; the schedule editor, memo pad and friends list on first use.
    std::unique_ptr<TYorraClockTimeSettingForm> timeSettingForm_;
    std::unique_ptr<TVarDigForm> versionDialog_;
    std::unique_ptr<TYorraClockMoonGateForm> moonGateForm_;
    std::unique_ptr<TYorraClockPriceForm> priceForm_;
    std::unique_ptr<TYorraClockShortCutSettingForm> shortCutSettingForm_;
    std::unique_ptr<TYorraClockMapForm> mapForm_;
    std::unique_ptr<TYorraClockScreenShotForm> screenShotForm_;
    std::unique_ptr<TYorraClockYoteiHyouForm> scheduleForm_;
    std::unique_ptr<TYorraClockMemoForm> memoForm_;
    std::unique_ptr<TYorraClockAddress2Form> addressForm_;
};
