#pragma once

#include "storage/NumberedFreePath.h"

#include <functional>
#include <string>

// The desktop file of a cut-out of the picture named fileName: "ちょっきん ～ " + fileName,
// numbered from 2 when taken.
std::string CutOutPath(const std::string& desktopFolder, const std::string& fileName,
                       const std::function<bool(const std::string&)>& taken = PathTaken);
