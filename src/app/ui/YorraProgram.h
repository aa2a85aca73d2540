#pragma once

#include "app/ui/ProgramWindows.h"
#include "maps/MapWindowRules.h"
#include "platform/ProgramServices.h"
#include "schedule/RotationList.h"

#include <memory>

class TYorraClockMainForm;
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

    // Whether this program has the command's window at all (asked before it is created).
    bool Available(TWindowCommand command) const override;
    void Open(TWindowCommand command) override;
    void CloseAllQuietly() override;

    // The main window's map window, on a memo's place or as it was (the quick search's map
    // menu asks with a request).
    void OpenMapWindow(const TMapWindowRequest& request);
    TYorraClockMapForm& MapForm() { return *mapForm_; }

  private:
    TProgramServices& s_;
    // The rotations the main window looks up.
    TRotationList moonGate_;
    TRotationList price_;
    std::unique_ptr<TYorraClockMainForm> mainForm_;
    std::unique_ptr<TYorraClockMapForm> mapForm_;
};
