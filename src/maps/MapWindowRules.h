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
