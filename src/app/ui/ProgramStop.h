#pragma once

#include <QObject>
#include <QTimer>

class QWidget;

// Ends the program in order from any state (SIGTERM, SIGINT, the end of the session): closes
// every open box and menu, waits until the event loops they ran have returned to the program's
// own, then closes the main window, which stores the settings and closes the other windows.
class TProgramStop : public QObject {
    Q_OBJECT
  public:
    explicit TProgramStop(QWidget& mainForm, QObject* parent = nullptr);

    void Request();
    bool Requested() const { return requested_; }

  private:
    void Step();

    QWidget& mainForm_;
    QTimer retry_;
    bool requested_ = false;
};

// Closes the open popup menus and rejects every visible modal window; true when one was open.
bool CloseModalWindows();
