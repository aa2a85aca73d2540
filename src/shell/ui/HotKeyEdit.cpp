/*
 * Turns Qt key events into stored shortcuts. QtKeyToVirtualKey maps a Qt key to a virtual-key code
 * through ranges and the KeyCodes table. event() sends every key except a bare Esc to
 * keyPressEvent, which combines that code with modifier bits into hotKey_. ShowText shows either
 * the held modifiers as a prefix or the stored combination.
 */
#include "shell/ui/HotKeyEdit.h"

#include <QKeyEvent>

namespace {

// Only Shift, Ctrl and Alt become shortcut bits; Meta and the keypad flag add nothing.
TShortCut ModifierBits(Qt::KeyboardModifiers m) {
    TShortCut bits = 0;
    if (m & Qt::ShiftModifier)
        bits |= scShift;
    if (m & Qt::ControlModifier)
        bits |= scCtrl;
    if (m & Qt::AltModifier)
        bits |= scAlt;
    return bits;
}

bool IsModifierKey(int key) {
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
           key == Qt::Key_Meta || key == Qt::Key_AltGr;
}

// Only the three modifiers a shortcut can hold have a flag here; Meta and AltGr give NoModifier,
// so their release removes nothing from the modifiers passed on.
Qt::KeyboardModifiers ModifierOf(int key) {
    switch (key) {
    case Qt::Key_Shift:
        return Qt::ShiftModifier;
    case Qt::Key_Control:
        return Qt::ControlModifier;
    case Qt::Key_Alt:
        return Qt::AltModifier;
    default:
        return Qt::NoModifier;
    }
}

} // namespace

namespace {

// vk and keypadVk differ only for keys the numeric keypad also has, such as Asterisk, which on the
// main keyboard is Shift+8.
struct TKeyCode {
    int qtKey;
    int vk;       // as typed on the main keyboard
    int keypadVk; // as typed on the numeric keypad
};

// The named keys, and the punctuation keys of a US keyboard also as typed with Shift (which
// Qt reports as the shifted symbol).
constexpr TKeyCode KeyCodes[] = {
    {Qt::Key_Backspace, 0x08, 0x08},  {Qt::Key_Tab, 0x09, 0x09},
    {Qt::Key_Backtab, 0x09, 0x09},    {Qt::Key_Return, 0x0D, 0x0D},
    {Qt::Key_Enter, 0x0D, 0x0D},      {Qt::Key_Pause, 0x13, 0x13},
    {Qt::Key_CapsLock, 0x14, 0x14},   {Qt::Key_Escape, 0x1B, 0x1B},
    {Qt::Key_Space, 0x20, 0x20},      {Qt::Key_PageUp, 0x21, 0x21},
    {Qt::Key_PageDown, 0x22, 0x22},   {Qt::Key_End, 0x23, 0x23},
    {Qt::Key_Home, 0x24, 0x24},       {Qt::Key_Left, 0x25, 0x25},
    {Qt::Key_Up, 0x26, 0x26},         {Qt::Key_Right, 0x27, 0x27},
    {Qt::Key_Down, 0x28, 0x28},       {Qt::Key_Print, 0x2C, 0x2C},
    {Qt::Key_SysReq, 0x2C, 0x2C},     {Qt::Key_Insert, 0x2D, 0x2D},
    {Qt::Key_Delete, 0x2E, 0x2E},     {Qt::Key_Menu, 0x5D, 0x5D},
    {Qt::Key_NumLock, 0x90, 0x90},    {Qt::Key_ScrollLock, 0x91, 0x91},
    {Qt::Key_Asterisk, '8', 0x6A},    {Qt::Key_Plus, 0xBB, 0x6B},
    {Qt::Key_Minus, 0xBD, 0x6D},      {Qt::Key_Period, 0xBE, 0x6E},
    {Qt::Key_Slash, 0xBF, 0x6F},      {Qt::Key_Semicolon, 0xBA, 0xBA},
    {Qt::Key_Colon, 0xBA, 0xBA},      {Qt::Key_Equal, 0xBB, 0xBB},
    {Qt::Key_Comma, 0xBC, 0xBC},      {Qt::Key_Less, 0xBC, 0xBC},
    {Qt::Key_Underscore, 0xBD, 0xBD}, {Qt::Key_Greater, 0xBE, 0xBE},
    {Qt::Key_Question, 0xBF, 0xBF},   {Qt::Key_QuoteLeft, 0xC0, 0xC0},
    {Qt::Key_AsciiTilde, 0xC0, 0xC0}, {Qt::Key_BracketLeft, 0xDB, 0xDB},
    {Qt::Key_BraceLeft, 0xDB, 0xDB},  {Qt::Key_Backslash, 0xDC, 0xDC},
    {Qt::Key_Bar, 0xDC, 0xDC},        {Qt::Key_BracketRight, 0xDD, 0xDD},
    {Qt::Key_BraceRight, 0xDD, 0xDD}, {Qt::Key_Apostrophe, 0xDE, 0xDE},
    {Qt::Key_QuoteDbl, 0xDE, 0xDE},   {Qt::Key_Exclam, '1', '1'},
    {Qt::Key_At, '2', '2'},           {Qt::Key_NumberSign, '3', '3'},
    {Qt::Key_Dollar, '4', '4'},       {Qt::Key_Percent, '5', '5'},
    {Qt::Key_AsciiCircum, '6', '6'},  {Qt::Key_Ampersand, '7', '7'},
    {Qt::Key_ParenLeft, '9', '9'},    {Qt::Key_ParenRight, '0', '0'},
};

} // namespace

int QtKeyToVirtualKey(int key, bool keypad) {
    // Qt numbers digits and letters by their ASCII code, which is also their virtual-key code; a
    // keypad digit moves into the block from 0x60, so keypad 5 gives 0x65.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return keypad ? 0x60 + (key - Qt::Key_0) : key;
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return key;
    // F1 gives 0x70 and F24 gives 0x87, counting up in step with Qt's function keys.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 0x70 + (key - Qt::Key_F1);
    // A linear search; a key missing from the table gives 0, which keyPressEvent ignores.
    for (const TKeyCode& k : KeyCodes)
        if (k.qtKey == key)
            return keypad ? k.keypadVk : k.vk;
    return 0;
}

THotKeyEdit::THotKeyEdit(QWidget* parent) : QLineEdit(parent) {
    // Read-only, with no context menu: the text changes only through ShowText.
    setReadOnly(true);
    setContextMenuPolicy(Qt::NoContextMenu);
    ShowText({});
}

void THotKeyEdit::SetHotKey(TShortCut value) {
    hotKey_ = value;
    ShowText({});
    emit Changed();
}

void THotKeyEdit::ShowText(Qt::KeyboardModifiers pending) {
    const TShortCut bits = ModifierBits(pending);
    // "Shift+Ctrl+" and so on while only modifiers are held.
    const std::string text =
        bits ? ShortCutToText(static_cast<TShortCut>(bits | 'A')) : std::string();
    // The text for the modifiers plus A has its last character dropped, leaving only the modifier
    // prefix.
    setText(bits ? QString::fromStdString(text.substr(0, text.size() - 1))
                 : QString::fromStdString(ShortCutToText(hotKey_)));
}

bool THotKeyEdit::event(QEvent* e) {
    if (e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Esc alone closes the window; every other key, Tab and mnemonics included, is captured.
        if (k->key() == Qt::Key_Escape && k->modifiers() == Qt::NoModifier)
            return QLineEdit::event(e);
        if (e->type() == QEvent::ShortcutOverride) {
            e->accept();
            return true;
        }
        // Calling keyPressEvent directly skips QWidget's Tab and Backtab focus handling, so Tab is
        // captured like any other key.
        keyPressEvent(k);
        return true;
    }
    return QLineEdit::event(e);
}

void THotKeyEdit::keyPressEvent(QKeyEvent* e) {
    const int key = e->key();
    // Ignoring the event passes a bare Esc on to the parent widgets.
    if (key == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        e->ignore();
        return;
    }
    // A modifier alone only updates the prefix shown; hotKey_ keeps its value.
    if (IsModifierKey(key)) {
        ShowText(e->modifiers());
        return;
    }
    // The keypad flag chooses the keypad column, so * on the keypad and Shift+8 store different
    // codes.
    const int vk = QtKeyToVirtualKey(key, e->modifiers() & Qt::KeypadModifier);
    if (vk == 0)
        return;
    // Example: Ctrl+F5 stores 0x74 with scCtrl set.
    hotKey_ = static_cast<TShortCut>(vk | ModifierBits(e->modifiers()));
    ShowText({});
    emit Changed();
}

void THotKeyEdit::keyReleaseEvent(QKeyEvent* e) {
    // Modifiers let go without a key: what is still held, or the combination captured.
    if (IsModifierKey(e->key()))
        ShowText(e->modifiers() & ~ModifierOf(e->key()));
}
