#pragma once

class QWidget;

// Which window the desktop has in front, and handing the front to another.
class IForeground {
  public:
    virtual ~IForeground() = default;
    // Whether one of the program's own windows is the desktop's active window.
    virtual bool ApplicationActive() const = 0;
    // Makes window the active window, unless it or a window it owns already is.
    virtual void ForceForeground(QWidget* window) = 0;
    // Activates the next visible normal window of another program below window in the
    // stacking order; false (and nothing activated) when there is none.
    virtual bool ActivateWindowBehind(QWidget* window) = 0;
};

// The hot key's switch: from the program to the window behind it, or to the program. True when
// it brought the program forward.
bool ToggleForeground(IForeground& foreground, QWidget* applicationWindow);

// The notification-area icon's left click: the program comes forward when it is not in front.
void BringApplicationToFront(IForeground& foreground, QWidget* applicationWindow);

// The X11 desktop's active window (_NET_ACTIVE_WINDOW), switched the way pagers do; where Qt
// does not run on X11 the program's own windows are only raised and activated as Qt can.
class TDesktopForeground : public IForeground {
  public:
    bool ApplicationActive() const override;
    void ForceForeground(QWidget* window) override;
    bool ActivateWindowBehind(QWidget* window) override;
};
