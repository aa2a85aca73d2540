#pragma once

#include "shell/KeyState.h"

#include <array>
#include <cstdint>

struct _XDisplay;

// The X key symbols a virtual key stands for (both sides of the modifiers); 0 fills the rest.
std::array<unsigned long, 2> VirtualKeyKeySyms(int virtualKey);

// The keyboard as the X server sees it (XQueryKeymap), whichever client has the focus.
class TX11KeyState : public IKeyState {
  public:
    // The program's own X connection; see QtX11Display.
    TX11KeyState();
    explicit TX11KeyState(_XDisplay* display);
    bool Available() const override { return display_ != nullptr; }
    void Refresh() override;
    bool IsKeyDown(int virtualKey) const override;

  private:
    _XDisplay* display_;
    std::array<char, 32> keys_{};
    // X key codes of each virtual key, looked up once.
    std::array<std::array<std::uint8_t, 2>, 256> keyCodes_{};
    bool keyCodesRead_ = false;
};
