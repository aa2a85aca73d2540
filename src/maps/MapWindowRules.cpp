/*
 * Pure zoom and tool-button rules for the map window; the zoom moves in steps of 20 and stays
 * within 20 to 100.
 */
#include "maps/MapWindowRules.h"

std::optional<int> MapZoomInStep(int zoom) {
    if (zoom >= 100)
        return std::nullopt;
    // From 80 upward the step stops at 100, so 85 gives 100.
    return zoom < 80 ? zoom + 20 : 100;
}

std::optional<int> MapZoomOutStep(int zoom) {
    if (zoom <= 20)
        return std::nullopt;
    return zoom > 40 ? zoom - 20 : 20;
}

TMapToolButtonStates MapToolButtonStates(TImageMouseTool tool, bool labelMode, bool pointMode) {
    switch (tool) {
    case mtmNone:
    case mtmMouseMove:
        return {false, false, false, false};
    case mtmMouseRect:
        return {true, false, false, false};
    case mtmMouseClick:
        if (labelMode)
            return {false, true, false, false};
        return {false, false, pointMode, !pointMode};
    // The synchro tool leaves every button as it is.
    case mtmSynchroRect:
        break;
    }
    return {};
}
