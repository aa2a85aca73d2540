#pragma once

#include <exception>
#include <string>

class QWidget;
class IMessageBox;
class TYorraClockIni;
struct TProgramServices;

// The one way an error that a handler cannot mend reaches the user: an error box in Japanese
// naming the file and the reason, with the cancel sound; the English text goes to standard
// error. The program goes on running.
void ShowError(TProgramServices& services, QWidget* parent, const std::exception& error);
// The same for callers that hold only these services; programFolder shortens file names.
void ShowError(const TYorraClockIni& ini, IMessageBox& messages, const std::string& programFolder,
               QWidget* parent, const std::exception& error);
