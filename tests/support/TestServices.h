#pragma once

#include "platform/ProgramServices.h"

#include "FailingWriter.h"
#include "FakeSoundDevice.h"
#include "ScriptedFileDialog.h"
#include "ScriptedMessageBox.h"
#include "TempFolder.h"

#include <QStringList>
#include <filesystem>
#include <optional>
#include <set>
#include <vector>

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

// A keyboard the test presses keys on.
struct TFakeKeyState : IKeyState {
    bool Available() const override { return available; }
    void Refresh() override { ++refreshes; }
    bool IsKeyDown(int virtualKey) const override { return down.count(virtualKey) > 0; }
    bool available = true;
    std::set<int> down;
    int refreshes = 0;
};

// A desktop whose active window the test sets; records the switches asked for.
struct TFakeForeground : IForeground {
    bool ApplicationActive() const override { return applicationActive; }
    void ForceForeground(QWidget* window) override {
        forced.push_back(window);
        applicationActive = true;
    }
    bool ActivateWindowBehind(QWidget* window) override {
        behind.push_back(window);
        applicationActive = !windowBehind;
        return windowBehind;
    }
    bool applicationActive = false;
    bool windowBehind = true;
    std::vector<QWidget*> forced, behind;
};

// Records the times the PC clock was to be set to, and answers as told.
struct TFakeClockSetter : IClockSetter {
    TClockSetResult SetClock(std::int64_t utcMicros) override {
        set.push_back(utcMicros);
        return result;
    }
    TClockSetResult result = TClockSetResult::Set;
    std::vector<std::int64_t> set;
};

// User folders a test sets (empty texts, as when the platform cannot tell, until it does).
struct TTestUserFolders : IUserFolders {
    std::string desktop, documents;
    std::string DesktopFolder() const override { return desktop; }
    std::string DocumentsFolder() const override { return documents; }
};

// A recycle bin that moves files into a folder of the test's (or, with fail set, leaves them
// where they are and says why), recording what it was given.
struct TTestRecycleBin : IRecycleBin {
    explicit TTestRecycleBin(std::filesystem::path trash) : folder(std::move(trash)) {}
    bool MoveToRecycleBin(const std::string& fileName, std::string& reason) override {
        given.push_back(fileName);
        if (fail) {
            reason = "no trash on this file system";
            return false;
        }
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        std::filesystem::rename(fileName, folder / std::filesystem::path(fileName).filename(), ec);
        if (ec)
            reason = ec.message();
        return !ec;
    }
    std::filesystem::path folder;
    std::vector<std::string> given;
    bool fail = false;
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
    TTestUserFolders userFolders;
    TFailingWriter writer; // set writer.fail to make every settings write fail
    TFakeKeyState keys;
    TFakeForeground foreground;
    TFakeClockSetter clockSetter;
    TTestRecycleBin recycleBin{dir.Path() + "Trash"};
    std::optional<TYorraClockIni> ini;
    std::optional<TYorraClockPathAndFile> paths;
    std::optional<TProgramServices> services;

    TProgramServices& Start() {
        ini.emplace(dir.Path(), sound, writer.Writer());
        paths.emplace(dir.Path(), userFolders);
        services.emplace(TProgramServices{*ini, *paths, editedCheck, formVisible, clock, messages,
                                          files, urls, userFolders, keys, foreground, clockSetter,
                                          recycleBin});
        return *services;
    }
};
