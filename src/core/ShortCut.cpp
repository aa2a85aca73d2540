/*
 * Turns key combinations into the text kept in the settings file and back. ShortCutToText writes
 * the modifier prefixes and asks KeyName for the low byte. TextToShortCut strips prefixes with
 * TakePrefix, then calls KeyName for every code from 1 to 255 and compares, so KeyName alone
 * decides which texts read back. KeyName tries its fixed ranges first, then OtherKeyName, then a
 * hexadecimal name.
 */
#include "core/ShortCut.h"

#include <array>

namespace {

// Names of the keys that have no name of their own in the shortcut texts, as the keyboard
// names them.
std::string_view OtherKeyName(int key) {
    switch (key) {
    case 0x0C:
        return "Clear";
    case 0x10:
        return "Shift";
    case 0x11:
        return "Ctrl";
    case 0x12:
        return "Alt";
    case 0x13:
        return "Pause";
    case 0x14:
        return "Caps Lock";
    case 0x29:
        return "Select";
    case 0x2A:
        return "Print";
    case 0x2B:
        return "Execute";
    case 0x2C:
        return "Sys Req";
    case 0x2F:
        return "Help";
    case 0x5B:
        return "Left Windows";
    case 0x5C:
        return "Right Windows";
    case 0x5D:
        return "Application";
    case 0x5F:
        return "Sleep";
    case 0x6A:
        return "Num *";
    case 0x6B:
        return "Num +";
    case 0x6C:
        return "Separator";
    case 0x6D:
        return "Num -";
    case 0x6E:
        return "Num Del";
    case 0x6F:
        return "Num /";
    case 0x90:
        return "Num Lock";
    case 0x91:
        return "Scroll Lock";
    case 0xA0:
        return "Left Shift";
    case 0xA1:
        return "Right Shift";
    case 0xA2:
        return "Left Ctrl";
    case 0xA3:
        return "Right Ctrl";
    case 0xA4:
        return "Left Alt";
    case 0xA5:
        return "Right Alt";
    case 0xBA:
        return ";";
    case 0xBB:
        return "=";
    case 0xBC:
        return ",";
    case 0xBD:
        return "-";
    case 0xBE:
        return ".";
    case 0xBF:
        return "/";
    case 0xC0:
        return "`";
    case 0xDB:
        return "[";
    case 0xDC:
        return "\\";
    case 0xDD:
        return "]";
    case 0xDE:
        return "'";
    default:
        // An empty view sends KeyName on to its hexadecimal form.
        return {};
    }
}

std::string KeyName(int key) {
    // Indexed by key - 0x20: 0x20 gives Space, 0x28 gives Down.
    constexpr std::array<std::string_view, 9> SpaceToDown = {
        "Space", "PgUp", "PgDn", "End", "Home", "Left", "Up", "Right", "Down"};
    if (key == 0x08)
        return "BkSp";
    if (key == 0x09)
        return "Tab";
    if (key == 0x0D)
        return "Enter";
    if (key == 0x1B)
        return "Esc";
    if (key >= 0x20 && key <= 0x28)
        return std::string(SpaceToDown[key - 0x20]);
    if (key == 0x2D)
        return "Ins";
    if (key == 0x2E)
        return "Del";
    // Digit and letter codes equal their ASCII characters, so the code itself is the text: 0x44
    // gives D.
    if (key >= 0x30 && key <= 0x39)
        return std::string(1, static_cast<char>(key));
    if (key >= 0x41 && key <= 0x5A)
        return std::string(1, static_cast<char>(key));
    if (key >= 0x60 && key <= 0x69) // numeric keypad digits
        return std::string(1, static_cast<char>('0' + key - 0x60));
    // 0x70 gives F1 and 0x87 gives F24.
    if (key >= 0x70 && key <= 0x87)
        return "F" + std::to_string(key - 0x6F);
    if (std::string_view name = OtherKeyName(key); !name.empty())
        return std::string(name);
    // Keys without a name of their own (the JIS keyboard's extra keys, IME and media keys...)
    // still need a text that reads back, or a stored hot key would silently become none.
    constexpr char Hex[] = "0123456789ABCDEF";
    // One uppercase digit per nibble: 0xFF gives VK_FF, 0x07 gives VK_07.
    return std::string("VK_") + Hex[(key >> 4) & 0xF] + Hex[key & 0xF];
}

// Only a to z are folded to upper case; every other byte, including each byte of a multi-byte
// character, must match exactly.
bool SameAsciiIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z')
            x -= 32;
        if (y >= 'a' && y <= 'z')
            y -= 32;
        if (x != y)
            return false;
    }
    return true;
}

bool TakePrefix(std::string_view& text, std::string_view prefix) {
    // The text is shortened only on a match, so a failed try leaves it whole for the next prefix.
    if (text.size() < prefix.size() || !SameAsciiIgnoreCase(text.substr(0, prefix.size()), prefix))
        return false;
    text.remove_prefix(prefix.size());
    return true;
}

} // namespace

std::string ShortCutToText(TShortCut shortCut) {
    if (shortCut == 0)
        return {};
    std::string text;
    if (shortCut & scShift)
        text += "Shift+";
    if (shortCut & scCtrl)
        text += "Ctrl+";
    if (shortCut & scAlt)
        text += "Alt+";
    // Only the low byte is named; bits other than the three modifiers leave no trace in the text.
    return text + KeyName(shortCut & 0xFF);
}

TShortCut TextToShortCut(std::string_view text) {
    TShortCut shift = 0;
    // A repeated prefix sets the same bit again. Shift+Shift stops after the first prefix, since
    // the rest lacks the plus, and reads as scShift with key 0x10.
    for (;;) {
        if (TakePrefix(text, "Shift+"))
            shift |= scShift;
        else if (TakePrefix(text, "^") || TakePrefix(text, "Ctrl+"))
            shift |= scCtrl;
        else if (TakePrefix(text, "Alt+"))
            shift |= scAlt;
        else
            break;
    }
    // A text of prefixes only, such as Ctrl+, gives 0, not a bare modifier.
    if (text.empty())
        return 0;
    // The first match wins, so 1 reads as 0x31, never as keypad 0x61. Example: ^alt+d sets scCtrl
    // and scAlt, then d matches D at 0x44, giving 0xC044.
    for (int key = 1; key <= 255; ++key) {
        std::string name = KeyName(key);
        if (!name.empty() && SameAsciiIgnoreCase(text, name))
            return static_cast<TShortCut>(key | shift);
    }
    return 0;
}
