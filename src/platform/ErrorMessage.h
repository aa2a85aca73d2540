#pragma once

#include <exception>

class QWidget;
struct TProgramServices;

// The one way an error that a handler cannot mend reaches the user: an error box naming the
// file and the reason, with the cancel sound. The program goes on running.
void ShowError(TProgramServices& services, QWidget* parent, const std::exception& error);
