/*
 * Steps the zoom by 20 toward 100 or 20, landing on the end values, or gives nothing.
 */
#include "album/ZoomSteps.h"

std::optional<int> ZoomInStep(int zoom) {
    if (zoom >= 100)
        return std::nullopt;
    return zoom < 80 ? zoom + 20 : 100;
}

std::optional<int> ZoomOutStep(int zoom) {
    if (zoom <= 20)
        return std::nullopt;
    return zoom > 40 ? zoom - 20 : 20;
}
