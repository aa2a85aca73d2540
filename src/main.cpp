#include "app/ui/ProgramStop.h"
#include "app/ui/YorraApplication.h"
#include "app/ui/YorraClockMainForm.h"
#include "app/ui/YorraProgram.h"
#include "core/SharedFlags.h"
#include "core/SystemClock.h"
#include "core/YorraClockIni.h"
#include "platform/ApplicationIcon.h"
#include "platform/ClockSetter.h"
#include "platform/FileDialog.h"
#include "platform/Foreground.h"
#include "platform/MessageBox.h"
#include "platform/QtSoundDevice.h"
#include "platform/RecycleBin.h"
#include "platform/SingleInstance.h"
#include "platform/TerminationSignals.h"
#include "platform/UrlOpener.h"
#include "platform/X11KeyState.h"
#include "platform/XdgUserFolders.h"
#include "storage/AtomicFile.h"
#include "storage/FileError.h"
#include "storage/YorraClockPathAndFile.h"

#include <QFileInfo>
#include <QTimer>
#include <iostream>
#include <optional>

int main(int argc, char* argv[]) {
    TYorraApplication app(argc, argv);
    const QString title = QStringLiteral("よらぴぃーでーえー");
    const std::string folder = TYorraClockPathAndFile::GetProgramFolder();
    TQtMessageBox messages;
    TQtFileDialog files;
    TDesktopUrlOpener urls;
    TQtSoundDevice sound;
    TXdgUserFolders userFolders;
    TFreedesktopRecycleBin recycleBin;
    TSystemClock clock;

    // Saves cut short by a kill leave their temporary files; none is read, so they go first.
    RemoveStaleTemporaryFiles(TYorraClockPathAndFile(folder, userFolders).GetSavedFileNames());

    // The program-wide objects, in their order.
    std::optional<TYorraClockIni> ini;
    try {
        ini.emplace(folder, sound);
    } catch (const std::exception& e) {
        std::cerr << "YorraPDA: " << e.what() << std::endl;
        messages.Show(nullptr, QString::fromStdString(UserErrorText(e, folder)), TMsgType::Error,
                      TMsgButtons::Ok);
        return 1;
    }
    std::optional<TYorraClockPathAndFile> paths(std::in_place, folder, userFolders);
    std::optional<TYorraClockEditedCheck> editedCheck(std::in_place);
    std::optional<TYorraClockFormVisible> formVisible(std::in_place);

    // One copy per executable file name; a copy under another name runs beside it.
    TSingleInstanceLock instance(
        QFileInfo(QApplication::applicationFilePath()).fileName().toStdString());
    if (!instance.Acquired()) {
        const QString text = QStringLiteral("よらぴぃーでーえーは既に起動中です");
        std::cerr << text.toStdString() << std::endl;
        messages.Show(nullptr, text, TMsgType::Information, TMsgButtons::Ok);
        return 0;
    }
    // No display name: Qt would append it to every window's caption.
    QApplication::setApplicationName(title);
    QApplication::setWindowIcon(ApplicationIcon(folder));

    TX11KeyState keys;
    TDesktopForeground foreground;
    TSystemClockSetter clockSetter;
    TProgramServices services{*ini,       *paths,      *editedCheck, *formVisible, clock,
                              messages,   files,       urls,         userFolders,  keys,
                              foreground, clockSetter, recycleBin};
    app.SetServices(&services);
    std::optional<TYorraProgram> program(std::in_place, services);
    TYorraClockMainForm& mainForm = program->MainForm();

    // SIGTERM, SIGINT and the end of the desktop session close the program in order, also
    // while a box is open.
    TProgramStop stop(mainForm);
    TTerminationSignals termination;
    QObject::connect(&termination, &TTerminationSignals::terminationRequested, &stop,
                     &TProgramStop::Request);
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &stop, &TProgramStop::Request);

    // Shown from the event loop, so that a box of the first show runs in a loop of its own.
    QTimer::singleShot(0, &mainForm, [&] {
        if (!stop.Requested())
            mainForm.show();
    });
    const int result = app.exec();
    app.SetServices(nullptr); // what the windows' destruction reports goes to standard error
    // The windows go first; then the program-wide objects, in the order they were created.
    program.reset();
    ini.reset();
    paths.reset();
    editedCheck.reset();
    formVisible.reset();
    return result;
}
