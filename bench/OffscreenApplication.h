#pragma once

#include <QApplication>

// The one application of a window benchmark, on the offscreen platform.
inline QApplication& OffscreenApplication() {
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}
