/*
 * Maps game-minute counts to PC-clock instants and back, both shifted by plusYooraMin game
 * minutes.
 */
#include "core/YorraMinuteStart.h"

#include "core/YorraTime.h"

TLocalDateTime YorraMinuteStart(std::int64_t yorraMinute, std::int32_t plusYooraMin) {
    return YorraBaseDate + (yorraMinute - plusYooraMin) * RealMsPerYorraMinute;
}

std::int64_t FirstYorraMinuteFrom(TLocalDateTime now, std::int32_t plusYooraMin) {
    const std::int64_t sinceBase =
        now + static_cast<std::int64_t>(plusYooraMin) * RealMsPerYorraMinute - YorraBaseDate;
    if (sinceBase <= RealMsPerYorraMinute)
        return 1;
    // Rounds up: exactly 3 steps past the base gives 3, one unit more gives 4.
    return (sinceBase + RealMsPerYorraMinute - 1) / RealMsPerYorraMinute;
}
