/*
 * Checks that every key name the settings use maps to at least one X keysym, that virtual-key
 * codes give the expected pair of keysyms, and that key state without an X display reports nothing
 * pressed.
 */
#include "core/ShortCut.h"
#include "platform/X11KeyState.h"

#include <gtest/gtest.h>

#include <X11/keysym.h>

TEST(X11KeyStateTest, EveryNamedKeyOfTheSettingsHasAnXKey) {
    for (const char* name :
         {"A",     "Z",    "0",    "9",   "F1",   "F12",  "F24", "BkSp",  "Tab",  "Enter", "Esc",
          "Space", "PgUp", "PgDn", "End", "Home", "Left", "Up",  "Right", "Down", "Ins",   "Del"}) {
        const TShortCut key = TextToShortCut(name);
        ASSERT_NE(key, 0) << name;
        // Only the low byte of the shortcut is passed on as the virtual-key code.
        EXPECT_NE(VirtualKeyKeySyms(key & 0xFF)[0], 0u) << name;
    }
}

TEST(X11KeyStateTest, KeySymsOfTheVirtualKeys) {
    // Each case gives the keysyms expected in the first and second slot for a virtual-key code; 0
    // means no keysym, and the last two codes must give none.
    struct Case {
        int vk;
        unsigned long first, second;
    };
    const Case cases[] = {
        {'D', XK_d, 0},
        {'7', XK_7, 0},
        {0x67, XK_KP_7, 0},
        {0x74, XK_F5, 0},
        {0x87, XK_F24, 0},
        {0x0D, XK_Return, XK_KP_Enter},
        {0x10, XK_Shift_L, XK_Shift_R},
        {0x11, XK_Control_L, XK_Control_R},
        {0x12, XK_Alt_L, XK_Alt_R},
        {0xBA, XK_semicolon, 0},
        {0x07, 0, 0},
        {0xFF, 0, 0},
    };
    for (const Case& c : cases) {
        const auto syms = VirtualKeyKeySyms(c.vk);
        EXPECT_EQ(syms[0], c.first) << c.vk;
        EXPECT_EQ(syms[1], c.second) << c.vk;
    }
}

TEST(X11KeyStateTest, WithoutXNothingIsDown) {
    // With no display the key state is unavailable; Refresh must still be callable, and no key
    // reads as down.
    TX11KeyState keys(nullptr);
    EXPECT_FALSE(keys.Available());
    keys.Refresh();
    EXPECT_FALSE(keys.IsKeyDown(vkCtrl));
}
