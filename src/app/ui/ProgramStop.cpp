#include "app/ui/ProgramStop.h"

#include <QApplication>
#include <QDialog>
#include <QThread>
#include <QWidget>

bool CloseModalWindows() {
    bool closed = false;
    for (int guard = 0; guard < 16; ++guard) {
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup)
            break;
        popup->close();
        closed = true;
    }
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || !w->isModal())
            continue;
        if (auto* dialog = qobject_cast<QDialog*>(w))
            dialog->reject(); // a question closed this way is answered no
        else
            w->close();
        closed = true;
    }
    return closed;
}

TProgramStop::TProgramStop(QWidget& mainForm, QObject* parent)
    : QObject(parent), mainForm_(mainForm) {
    retry_.setSingleShot(true);
    retry_.setInterval(10);
    connect(&retry_, &QTimer::timeout, this, &TProgramStop::Step);
}

void TProgramStop::Request() {
    requested_ = true;
    Step();
}

void TProgramStop::Step() {
    // A box's loop returns only after this handler has; the main window closes from the
    // program's own loop, once whatever opened the box has finished.
    const bool closedBox = CloseModalWindows();
    if (closedBox || QThread::currentThread()->loopLevel() > 1) {
        retry_.start();
        return;
    }
    mainForm_.close();
    QCoreApplication::quit();
}
