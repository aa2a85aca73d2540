#pragma once

#include <QApplication>

// The hourglass while the thread is busy (JPEG estimates); the normal cursor returns when the
// object goes, whatever way the work ends.
class TBusyCursor {
  public:
    TBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TBusyCursor() { QApplication::restoreOverrideCursor(); }
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;
};
