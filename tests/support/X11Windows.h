#pragma once

#include <X11/Xlib.h>

#include <string>
#include <sys/types.h>
#include <vector>

// What a pager knows of the top-level windows of an X display, through the window manager's
// properties, and the requests a pager sends: activate and close.
class TX11Windows {
  public:
    // Opens the display (":N"); Ready() is false when it could not.
    explicit TX11Windows(const std::string& display);
    ~TX11Windows();
    TX11Windows(const TX11Windows&) = delete;
    TX11Windows& operator=(const TX11Windows&) = delete;

    bool Ready() const { return d_ != nullptr; }
    Display* Handle() const { return d_; }

    // The managed windows, bottom to top.
    std::vector<Window> ClientWindows() const;
    pid_t Pid(Window w) const;
    std::string Name(Window w) const; // _NET_WM_NAME, UTF-8
    Window Active() const;
    bool WindowManagerRunning() const;
    // The managed window of that process with that name, or 0.
    Window Find(pid_t pid, const std::string& name) const;
    // The top-left corner of a window on the screen.
    void Origin(Window w, int& x, int& y) const;

    // As pagers send them (source indication 2).
    void Activate(Window w) const;
    void Close(Window w) const;

  private:
    void SendToRoot(Window w, const char* message, long data0, long data1) const;

    Display* d_ = nullptr;
};
