/*
 * Reports an exception to the user: its text goes to standard error, then the cancel sound plays,
 * then an error box opens.
 */
#include "platform/ErrorMessage.h"

#include "platform/ProgramServices.h"
#include "storage/FileError.h"

#include <iostream>

void ShowError(TProgramServices& services, QWidget* parent, const std::exception& error) {
    // Takes the ini, message box and program folder from the services bundle and hands them to the
    // full overload.
    ShowError(services.Ini, services.Messages, services.Paths.ProgramFolder(), parent, error);
}

void ShowError(const TYorraClockIni& ini, IMessageBox& messages, const std::string& programFolder,
               QWidget* parent, const std::exception& error) {
    std::cerr << "YorraPDA: " << error.what() << std::endl;
    ini.PlaySoundFile(ini.CancelWavFileName());
    messages.Show(parent, QString::fromStdString(UserErrorText(error, programFolder)),
                  TMsgType::Error, TMsgButtons::Ok);
}
