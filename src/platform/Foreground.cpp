#include "platform/Foreground.h"

#include "platform/X11Display.h"
#include "platform/X11Properties.h"

#include <QApplication>
#include <QWidget>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// Source indication of a pager: window managers follow it without focus-stealing checks.
constexpr long SourcePager = 2;

Window ActiveWindow(Display* d) {
    const auto v = X11ListProperty(d, DefaultRootWindow(d), "_NET_ACTIVE_WINDOW", XA_WINDOW);
    return v.empty() ? 0 : v.front();
}

// The program's own top-level window with this X id, or null.
QWidget* OwnWindow(unsigned long id) {
    if (id == 0)
        return nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->internalWinId() == id)
            return w;
    return nullptr;
}

bool IsNormalVisibleWindow(Display* d, Window w) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(d, w, &attributes) || attributes.map_state != IsViewable)
        return false;
    const Atom normal = XInternAtom(d, "_NET_WM_WINDOW_TYPE_NORMAL", False);
    const auto types = X11ListProperty(d, w, "_NET_WM_WINDOW_TYPE", XA_ATOM);
    if (!types.empty() && types.front() != normal)
        return false;
    const Atom hidden = XInternAtom(d, "_NET_WM_STATE_HIDDEN", False);
    for (unsigned long state : X11ListProperty(d, w, "_NET_WM_STATE", XA_ATOM))
        if (state == hidden)
            return false;
    return true;
}

void SendActivate(Display* d, Window w) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = SourcePager;
    e.xclient.data.l[1] = CurrentTime;
    e.xclient.data.l[2] = static_cast<long>(ActiveWindow(d));
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &e);
    XFlush(d);
}

} // namespace

bool ToggleForeground(IForeground& foreground, QWidget* applicationWindow) {
    if (foreground.ApplicationActive()) {
        foreground.ActivateWindowBehind(applicationWindow);
        return false;
    }
    foreground.ForceForeground(applicationWindow);
    return true;
}

void BringApplicationToFront(IForeground& foreground, QWidget* applicationWindow) {
    if (!foreground.ApplicationActive())
        foreground.ForceForeground(applicationWindow);
}

bool TDesktopForeground::ApplicationActive() const {
    Display* d = QtX11Display();
    const Window active = d ? ActiveWindow(d) : 0;
    // Without a window manager that tells, Qt's own notion stands.
    if (active == 0)
        return QApplication::activeWindow() != nullptr;
    return OwnWindow(active) != nullptr;
}

void TDesktopForeground::ForceForeground(QWidget* window) {
    Display* d = QtX11Display();
    if (!d) {
        window->raise();
        window->activateWindow();
        return;
    }
    if (QWidget* active = OwnWindow(ActiveWindow(d))) {
        if (active == window ||
            (active->parentWidget() && active->parentWidget()->window() == window))
            return;
    }
    // Asked once: the window manager does the switch; no input attaching is needed on X11.
    SendActivate(d, static_cast<Window>(window->winId()));
}

bool TDesktopForeground::ActivateWindowBehind(QWidget* window) {
    Display* d = QtX11Display();
    if (!d)
        return false;
    const auto stacking =
        X11ListProperty(d, DefaultRootWindow(d), "_NET_CLIENT_LIST_STACKING", XA_WINDOW);
    const Window own = static_cast<Window>(window->winId());
    // Bottom to top: walk down from our window to the end of the list.
    std::size_t i = stacking.size();
    while (i > 0 && stacking[i - 1] != own)
        --i;
    while (i > 1) {
        --i;
        const Window candidate = stacking[i - 1];
        // The user goes back to another program, not to another of our windows.
        if (!OwnWindow(candidate) && IsNormalVisibleWindow(d, candidate)) {
            SendActivate(d, candidate);
            return true;
        }
    }
    return false;
}
