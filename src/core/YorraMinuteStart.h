#pragma once

#include "core/DateTime.h"

#include <cstdint>

// The inverse of the game clock: when, on the PC clock, a game minute begins. Game minutes are
// counted from the base date on (1440 a game day, 57 600 a real day, since a real day holds
// exactly 40 game days), so every count names one game minute of one real day.
//
// With the same correction, ComputeYorraTime gives at the returned instant that game minute
// and one millisecond earlier the minute before (for counts from 1 on; minute 0 begins at the
// base date, before which the clock stands still).
TLocalDateTime YorraMinuteStart(std::int64_t yorraMinute, std::int32_t plusYooraMin);

// The first game minute (from 1 on) that begins at or after the instant.
std::int64_t FirstYorraMinuteFrom(TLocalDateTime now, std::int32_t plusYooraMin);
