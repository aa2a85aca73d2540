/*
 * Builds the desktop path for a cut-out by handing its prefix to NumberedFreePath.
 */
#include "album/DesktopNames.h"

std::string CutOutPath(const std::string& desktopFolder, const std::string& fileName,
                       const std::function<bool(const std::string&)>& taken) {
    return NumberedFreePath(desktopFolder, "ちょっきん ～ ", fileName, taken);
}
