#pragma once

#include "core/Clock.h"
#include "core/SharedFlags.h"
#include "core/UserFolders.h"
#include "core/YorraClockIni.h"
#include "platform/ClockSetter.h"
#include "platform/FileDialog.h"
#include "platform/Foreground.h"
#include "platform/MessageBox.h"
#include "platform/RecycleBin.h"
#include "platform/UrlOpener.h"
#include "shell/KeyState.h"
#include "storage/YorraClockPathAndFile.h"

// The program-wide objects and platform services every window uses, made once by the program
// (and from fakes by the tests) and handed to each window by reference.
struct TProgramServices {
    TYorraClockIni& Ini;
    const TYorraClockPathAndFile& Paths;
    TYorraClockEditedCheck& EditedCheck;
    TYorraClockFormVisible& FormVisible;
    const IClock& Clock;
    IMessageBox& Messages;
    IFileDialog& Files;
    IUrlOpener& Urls;
    const IUserFolders& UserFolders;
    IKeyState& Keys;
    IForeground& Foreground;
    IClockSetter& ClockSetter;
    IRecycleBin& RecycleBin;
};
