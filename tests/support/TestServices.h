#pragma once

#include "platform/ProgramServices.h"

#include "FailingWriter.h"
#include "FakeSoundDevice.h"
#include "ScriptedFileDialog.h"
#include "ScriptedMessageBox.h"
#include "TempFolder.h"

#include <QStringList>
#include <optional>

// A fake clock the test sets.
struct TFakeClock : IClock {
    TLocalDateTime now = 0;
    TLocalDateTime Now() const override { return now; }
};

// Records the addresses it was asked to open.
struct TRecordingUrlOpener : IUrlOpener {
    bool OpenAddress(const QString& address) override {
        opened << address;
        return result;
    }
    bool OpenInNewBrowserWindow(const QString& address) override {
        newWindows << address;
        return result;
    }
    QStringList opened, newWindows;
    bool result = true;
};

// A temporary program folder with the program-wide objects and every service faked, for the
// window tests. Write the folder's files before calling Start(), which reads the settings.
struct TTestProgram {
    TempFolder dir;
    FakeSoundDevice sound;
    TScriptedMessageBox messages;
    TScriptedFileDialog files;
    TRecordingUrlOpener urls;
    TFakeClock clock;
    TYorraClockEditedCheck editedCheck;
    TYorraClockFormVisible formVisible;
    TNoUserFolders userFolders;
    TFailingWriter writer; // set writer.fail to make every settings write fail
    std::optional<TYorraClockIni> ini;
    std::optional<TYorraClockPathAndFile> paths;
    std::optional<TProgramServices> services;

    TProgramServices& Start() {
        ini.emplace(dir.Path(), sound, writer.Writer());
        paths.emplace(dir.Path(), userFolders);
        services.emplace(TProgramServices{*ini, *paths, editedCheck, formVisible, clock, messages,
                                          files, urls, userFolders});
        return *services;
    }
};
