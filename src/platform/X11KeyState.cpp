/*
 * Turns virtual key numbers into X key symbols, turns those into the server's key codes, and tests
 * the codes against a snapshot of the whole keyboard. Refresh must run before IsKeyDown. The first
 * call that has a display looks up the key codes, and every call takes a new snapshot. Without a
 * display neither step happens, so every key reads as up.
 */
#include "platform/X11KeyState.h"

#include "platform/X11Display.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

// One virtual key and up to two key symbols for it; 0 marks an unused slot.
struct TNamedKey {
    int vk;
    std::array<unsigned long, 2> syms;
};

// The keys with names of their own (and the punctuation keys of a US keyboard).
constexpr TNamedKey NamedKeys[] = {
    {0x08, {XK_BackSpace, 0}},
    {0x09, {XK_Tab, 0}},
    {0x0D, {XK_Return, XK_KP_Enter}},
    {0x10, {XK_Shift_L, XK_Shift_R}},
    {0x11, {XK_Control_L, XK_Control_R}},
    {0x12, {XK_Alt_L, XK_Alt_R}},
    {0x13, {XK_Pause, 0}},
    {0x14, {XK_Caps_Lock, 0}},
    {0x1B, {XK_Escape, 0}},
    {0x20, {XK_space, 0}},
    {0x21, {XK_Prior, 0}},
    {0x22, {XK_Next, 0}},
    {0x23, {XK_End, 0}},
    {0x24, {XK_Home, 0}},
    {0x25, {XK_Left, 0}},
    {0x26, {XK_Up, 0}},
    {0x27, {XK_Right, 0}},
    {0x28, {XK_Down, 0}},
    {0x2C, {XK_Print, XK_Sys_Req}},
    {0x2D, {XK_Insert, 0}},
    {0x2E, {XK_Delete, 0}},
    {0x5B, {XK_Super_L, 0}},
    {0x5C, {XK_Super_R, 0}},
    {0x5D, {XK_Menu, 0}},
    {0x6A, {XK_KP_Multiply, 0}},
    {0x6B, {XK_KP_Add, 0}},
    {0x6D, {XK_KP_Subtract, 0}},
    {0x6E, {XK_KP_Decimal, 0}},
    {0x6F, {XK_KP_Divide, 0}},
    {0x90, {XK_Num_Lock, 0}},
    {0x91, {XK_Scroll_Lock, 0}},
    {0xA0, {XK_Shift_L, 0}},
    {0xA1, {XK_Shift_R, 0}},
    {0xA2, {XK_Control_L, 0}},
    {0xA3, {XK_Control_R, 0}},
    {0xA4, {XK_Alt_L, 0}},
    {0xA5, {XK_Alt_R, 0}},
    {0xBA, {XK_semicolon, 0}},
    {0xBB, {XK_equal, 0}},
    {0xBC, {XK_comma, 0}},
    {0xBD, {XK_minus, 0}},
    {0xBE, {XK_period, 0}},
    {0xBF, {XK_slash, 0}},
    {0xC0, {XK_grave, 0}},
    {0xDB, {XK_bracketleft, 0}},
    {0xDC, {XK_backslash, 0}},
    {0xDD, {XK_bracketright, 0}},
    {0xDE, {XK_apostrophe, 0}},
};

} // namespace

// Ranges are computed from their first symbol; for example 'C' (0x43) gives XK_a + 2, which is
// XK_c. Other keys are looked up in NamedKeys, and an unknown key gives {0, 0}.
std::array<unsigned long, 2> VirtualKeyKeySyms(int vk) {
    if (vk >= 'A' && vk <= 'Z')
        return {static_cast<unsigned long>(XK_a + (vk - 'A')), 0};
    if (vk >= '0' && vk <= '9')
        return {static_cast<unsigned long>(XK_0 + (vk - '0')), 0};
    if (vk >= 0x60 && vk <= 0x69) // numeric keypad digits
        return {static_cast<unsigned long>(XK_KP_0 + (vk - 0x60)), 0};
    if (vk >= 0x70 && vk <= 0x87) // F1 … F24
        return {static_cast<unsigned long>(XK_F1 + (vk - 0x70)), 0};
    for (const TNamedKey& k : NamedKeys)
        if (k.vk == vk)
            return k.syms;
    return {0, 0};
}

TX11KeyState::TX11KeyState() : TX11KeyState(QtX11Display()) {}

TX11KeyState::TX11KeyState(_XDisplay* display) : display_(display) {}

void TX11KeyState::Refresh() {
    if (!display_)
        return;
    if (!keyCodesRead_) {
        // Set before the loop, so the lookup happens once even when some symbols have no key code.
        keyCodesRead_ = true;
        // All 256 slots are filled, so IsKeyDown can index any key it accepts; a symbol missing
        // from the server's keymap gives key code 0, which IsKeyDown skips.
        for (int vk = 0; vk < 256; ++vk) {
            const auto syms = VirtualKeyKeySyms(vk);
            for (std::size_t i = 0; i < syms.size(); ++i)
                if (syms[i] != 0)
                    keyCodes_[vk][i] = XKeysymToKeycode(display_, syms[i]);
        }
    }
    // Fills 32 bytes with one bit per key code from 0 to 255.
    XQueryKeymap(display_, keys_.data());
}

bool TX11KeyState::IsKeyDown(int virtualKey) const {
    // Key 0 and numbers past 255 are never down.
    if (virtualKey <= 0 || virtualKey > 255)
        return false;
    for (const std::uint8_t code : keyCodes_[virtualKey])
        if (code != 0 && (keys_[code / 8] & (1 << (code % 8))))
            return true;
    return false;
}
