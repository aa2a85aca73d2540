/*
 * Delivers every event inside a try block, so that an exception escaping a handler goes to Report
 * and does not end the program. Report shows it through ShowError once services are set, and
 * otherwise writes it to standard error.
 */
#include "app/ui/YorraApplication.h"

#include "platform/ErrorMessage.h"

#include <iostream>
#include <stdexcept>

TYorraApplication::TYorraApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TYorraApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        Report(e);
    } catch (...) {
        Report(std::runtime_error("an unknown error"));
    }
    // Returning false after a report tells Qt the event was not handled.
    return false;
}

void TYorraApplication::Report(const std::exception& error) {
    // A handler that fails again while its box is open must not pile up boxes.
    if (!services_ || reporting_) {
        std::cerr << "YorraPDA: " << error.what() << std::endl;
        return;
    }
    reporting_ = true;
    // The box goes above an open modal window if there is one, otherwise above the active window.
    QWidget* parent = activeModalWidget() ? activeModalWidget() : activeWindow();
    try {
        ShowError(*services_, parent, error);
    } catch (const std::exception& e) {
        std::cerr << "YorraPDA: " << error.what() << " (" << e.what() << ")" << std::endl;
    }
    reporting_ = false;
}
