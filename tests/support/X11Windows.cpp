/*
 * Reads the window manager's standard properties from an X display over one Xlib connection and
 * sends client messages to the root window the way a pager does. The window list, pids, the active
 * window and the window-manager check all come from X11ListProperty. Name reads the UTF-8 title
 * itself, and Find combines the list with pid and title. The constructor installs a process-wide
 * error handler, so asking about a window that has already gone gives an empty answer.
 */
#include "X11Windows.h"

#include "platform/X11Properties.h"

#include <X11/Xatom.h>

#include <cstdio>

namespace {

// A window may be destroyed between the listing and the question about it (a popup closing, a
// window the test just closed). Xlib's default handler would end the whole test process on
// that; here the question simply finds nothing.
int IgnoreVanishedWindows(Display*, XErrorEvent* error) {
    // These are the errors a window gives once it has been destroyed.
    if (error->error_code == BadWindow || error->error_code == BadDrawable ||
        error->error_code == BadMatch)
        return 0;
    // Other errors are printed with their request code and then ignored as well, so the test keeps
    // running.
    char text[256] = {};
    XGetErrorText(error->display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "X error: %s (request %d)\n", text, error->request_code);
    return 0;
}

} // namespace

TX11Windows::TX11Windows(const std::string& display) : d_(XOpenDisplay(display.c_str())) {
    // Xlib keeps one error handler for the whole process, so this one stays in force after the
    // object is gone.
    XSetErrorHandler(IgnoreVanishedWindows);
}

TX11Windows::~TX11Windows() {
    if (d_)
        XCloseDisplay(d_);
}

std::vector<Window> TX11Windows::ClientWindows() const {
    const auto list =
        X11ListProperty(d_, DefaultRootWindow(d_), "_NET_CLIENT_LIST_STACKING", XA_WINDOW);
    return {list.begin(), list.end()};
}

pid_t TX11Windows::Pid(Window w) const {
    const auto pid = X11ListProperty(d_, w, "_NET_WM_PID", XA_CARDINAL);
    // A window without the pid property gives 0.
    return pid.empty() ? 0 : static_cast<pid_t>(pid.front());
}

std::string TX11Windows::Name(Window w) const {
    std::string name;
    Atom actual = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // The length is counted in 32-bit units, so at most 4096 bytes of the title are read and a
    // longer title is cut.
    if (XGetWindowProperty(d_, w, XInternAtom(d_, "_NET_WM_NAME", False), 0, 1024, False,
                           XInternAtom(d_, "UTF8_STRING", False), &actual, &format, &count, &after,
                           &data) == Success &&
        data) {
        // Only 8-bit data is taken as text.
        if (format == 8)
            name.assign(reinterpret_cast<const char*>(data), count);
        XFree(data);
    }
    return name;
}

Window TX11Windows::Active() const {
    const auto v = X11ListProperty(d_, DefaultRootWindow(d_), "_NET_ACTIVE_WINDOW", XA_WINDOW);
    return v.empty() ? 0 : v.front();
}

bool TX11Windows::WindowManagerRunning() const {
    return !X11ListProperty(d_, DefaultRootWindow(d_), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW)
                .empty();
}

// Returns the first match in stacking order, bottom first.
Window TX11Windows::Find(pid_t pid, const std::string& name) const {
    for (Window w : ClientWindows())
        if (Pid(w) == pid && Name(w) == name)
            return w;
    return 0;
}

void TX11Windows::Origin(Window w, int& x, int& y) const {
    Window child = 0;
    x = y = 0;
    // Maps the window's own 0,0 into root coordinates; x and y start at 0 in case the call sets
    // nothing.
    XTranslateCoordinates(d_, w, DefaultRootWindow(d_), 0, 0, &x, &y, &child);
}

void TX11Windows::SendToRoot(Window w, const char* message, long data0, long data1) const {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d_, message, False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = data0;
    e.xclient.data.l[1] = data1;
    // Sent to the root with both substructure masks, which is how the window manager receives
    // requests about windows it manages.
    XSendEvent(d_, DefaultRootWindow(d_), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &e);
    XFlush(d_);
}

void TX11Windows::Activate(Window w) const {
    // _NET_ACTIVE_WINDOW takes the source indication first and the timestamp second;
    // _NET_CLOSE_WINDOW takes them in the other order.
    SendToRoot(w, "_NET_ACTIVE_WINDOW", 2, CurrentTime);
}

void TX11Windows::Close(Window w) const {
    SendToRoot(w, "_NET_CLOSE_WINDOW", CurrentTime, 2);
}
