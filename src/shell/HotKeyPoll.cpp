/*
 * Implements the polled hot key: SetUp splits a shortcut into required modifier key codes and a
 * main key code, and Poll arms when the whole combination is pressed and fires on its release.
 */
#include "shell/HotKeyPoll.h"

bool KeyMatches(const IKeyState& keys, int need, int vk) {
    if (need != 0)
        return keys.IsKeyDown(need);
    return vk != 0 && !keys.IsKeyDown(vk);
}

void THotKeyPoll::SetUp(TShortCut combination) {
    *this = THotKeyPoll{};
    needShift_ = (combination & scShift) ? vkShift : 0;
    needAlt_ = (combination & scAlt) ? vkAlt : 0;
    needCtrl_ = (combination & scCtrl) ? vkCtrl : 0;
    hotKeyCode_ = combination & 0xFF;
}

bool THotKeyPoll::Poll(IKeyState& keys) {
    if (hotKeyCode_ == 0)
        return false;
    keys.Refresh();
    if (KeyMatches(keys, needShift_, vkShift) && KeyMatches(keys, needAlt_, vkAlt) &&
        KeyMatches(keys, needCtrl_, vkCtrl) && keys.IsKeyDown(hotKeyCode_)) {
        hotKeyArmed_ = true;
        return false;
    }
    if (!hotKeyArmed_)
        return false;
    // While armed, firing waits until all three modifiers and the key are up, so releasing them
    // one at a time fires only once.
    if (keys.IsKeyDown(vkShift) || keys.IsKeyDown(vkAlt) || keys.IsKeyDown(vkCtrl) ||
        keys.IsKeyDown(hotKeyCode_))
        return false;
    hotKeyArmed_ = false;
    return true;
}
