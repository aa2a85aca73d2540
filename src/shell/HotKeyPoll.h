#pragma once

#include "core/ShortCut.h"
#include "shell/KeyState.h"

// The global key combination, watched by polling the keyboard: armed when the whole combination
// is down (and no other of Shift, Ctrl and Alt), it fires once when every key of it is up.
class THotKeyPoll {
  public:
    // Clears the state and takes the combination apart; 0 disables the hot key.
    void SetUp(TShortCut combination);
    // One poll (every 20 ms); true when the combination has just been released: fire.
    bool Poll(IKeyState& keys);

    int NeedShift() const { return needShift_; }
    int NeedAlt() const { return needAlt_; }
    int NeedCtrl() const { return needCtrl_; }
    int HotKeyCode() const { return hotKeyCode_; }
    bool HotKeyArmed() const { return hotKeyArmed_; }

  private:
    int needShift_ = 0;
    int needAlt_ = 0;
    int needCtrl_ = 0;
    int hotKeyCode_ = 0;
    bool hotKeyArmed_ = false;
};

// need not 0: that key is down; need 0 (and vk not 0): vk is up.
bool KeyMatches(const IKeyState& keys, int need, int vk);
