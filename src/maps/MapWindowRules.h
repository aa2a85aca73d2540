#pragma once

#include "maps/MDImageViewTypes.h"
#include "memo/WindowRequests.h"

#include <functional>
#include <optional>
#include <string>

// The zoom after one step in or out, or nothing when the zoom is at its end already.
std::optional<int> MapZoomInStep(int zoom);
std::optional<int> MapZoomOutStep(int zoom);

// Clicks on the empty part of the second tool bar that show the coordinate tool.
constexpr int MapGetXYUnlockClicks = 5;

// Pressed states of the tool buttons for a mouse tool; nothing = leave as it is.
struct TMapToolButtonStates {
    std::optional<bool> RectCopy, LabelEdit, PointEdit, GetXY;
};
TMapToolButtonStates MapToolButtonStates(TImageMouseTool tool, bool labelMode, bool pointMode);

// folder + prefix + name, or, while that file exists, folder + prefix + "(n) " + name for
// n = 2, 3, ..., the first that does not exist: copies never overwrite.
std::string FreeDesktopCopyPath(const std::string& folder, const std::string& prefix,
                                const std::string& name,
                                const std::function<bool(const std::string&)>& exists);
