#pragma once

#include <optional>

// The zoom buttons of the album and the map window. In: nothing at 100 or more, else +20 below
// 80 and 100 from 80 on (37, 57, 77, 97, 100 from a fitted 37). Out: nothing at 20 or less,
// else -20 above 40 and 20 from 40 down. Nothing means no change and no sound.
std::optional<int> ZoomInStep(int zoom);
std::optional<int> ZoomOutStep(int zoom);
