/*
 * Gives Qt's own X display connection, or null when no GUI application exists yet or its platform
 * is not xcb.
 */
#include "platform/X11Display.h"

#include <QGuiApplication>

_XDisplay* QtX11Display() {
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}
