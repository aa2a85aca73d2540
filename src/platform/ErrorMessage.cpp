#include "platform/ErrorMessage.h"

#include "platform/ProgramServices.h"

void ShowError(TProgramServices& services, QWidget* parent, const std::exception& error) {
    services.Ini.PlaySoundFile(services.Ini.CancelWavFileName());
    services.Messages.Show(parent, QString::fromStdString(error.what()), TMsgType::Error,
                           TMsgButtons::Ok);
}
