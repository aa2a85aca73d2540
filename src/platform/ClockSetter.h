#pragma once

#include <cstdint>

enum class TClockSetResult {
    Set,           // the PC clock now shows the new time
    AutomaticSync, // refused: the system keeps its own network time
    Refused,       // no permission, no time service, or it failed
};

// Sets the PC clock.
class IClockSetter {
  public:
    virtual ~IClockSetter() = default;
    // utcMicros: the new time, microseconds since 1970-01-01 00:00 UTC.
    virtual TClockSetResult SetClock(std::int64_t utcMicros) = 0;
};

// Sets the system clock directly where the process may (CAP_SYS_TIME); otherwise asks the
// desktop's time service (systemd-timedated over D-Bus), which asks the user for permission.
class TSystemClockSetter : public IClockSetter {
  public:
    TClockSetResult SetClock(std::int64_t utcMicros) override;
};
