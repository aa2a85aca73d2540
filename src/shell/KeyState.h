#pragma once

// Virtual-key codes of the three modifiers (the numbering of the stored key combinations).
inline constexpr int vkShift = 16;
inline constexpr int vkCtrl = 17;
inline constexpr int vkAlt = 18;

// The whole keyboard's state, whichever window has the focus.
class IKeyState {
  public:
    virtual ~IKeyState() = default;
    // Whether this desktop lets the program see the keyboard at all.
    virtual bool Available() const = 0;
    // Reads the keyboard once; IsKeyDown answers from that reading.
    virtual void Refresh() = 0;
    virtual bool IsKeyDown(int virtualKey) const = 0;
};
