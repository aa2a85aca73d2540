#pragma once

#include "core/Clock.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// Time-server exchange (SNTP, RFC 4330): one request, one answer, the clock offset and the new
// time for the PC clock. Times are microseconds since 1970-01-01 00:00 UTC.
using TUtcMicros = std::int64_t;

// The public time servers the PC clock is set from.
inline constexpr std::array<std::string_view, 12> SntpServerHosts = {
    "ntp.nict.jp",       "ntp.jst.mfeed.ad.jp", "time.google.com",   "time.cloudflare.com",
    "time.windows.com",  "time.apple.com",      "time.aws.com",      "0.jp.pool.ntp.org",
    "1.jp.pool.ntp.org", "2.jp.pool.ntp.org",   "3.jp.pool.ntp.org", "pool.ntp.org",
};

inline constexpr int SntpPort = 123;
inline constexpr int SntpTimeoutMs = 2000;
inline constexpr std::size_t SntpPacketSize = 48;

// Index of the server for a random r in 0 … 14: the last one takes the four highest values.
int PickSntpServerIndex(int r);

// NTP timestamps: seconds since 1900 (32 bits) and a 32-bit fraction. Timestamps with the top
// bit clear belong to the era that starts in February 2036.
std::uint64_t UtcToNtpTimestamp(TUtcMicros t);
TUtcMicros NtpTimestampToUtc(std::uint64_t ntp);

// The zone's bias in minutes now, daylight saving included: UTC = local time + bias.
int LocalTimeZoneBiasMinutes();

// The 48-byte request: first byte 0x1B (no leap warning, version 3, client), the transmit
// timestamp in bytes 40–47, everything else zero.
std::array<std::uint8_t, SntpPacketSize> BuildSntpRequest(std::uint64_t transmitTimestamp);

enum class TSntpStatus {
    Ok,
    NoAnswer,        // nothing within the time-out
    CannotResolve,   // the host name gives no address
    NetworkError,    // no socket, refused, unreachable
    ShortAnswer,     // fewer than 48 bytes
    NotSynchronised, // leap indicator 3
    ZeroTransmit,    // the server sent no time
    BadStratum,      // stratum 0 or above 15
    NotOurAnswer,    // it does not echo our request's time
};

// The answer's timestamps, or why it is disregarded.
struct TSntpAnswer {
    TSntpStatus Status = TSntpStatus::ShortAnswer;
    TUtcMicros Originate = 0; // T1, our request's time as echoed
    TUtcMicros Receive = 0;   // T2
    TUtcMicros Transmit = 0;  // T3
};

// Reads an answer to the request sent with the given transmit timestamp.
TSntpAnswer ParseSntpAnswer(const std::uint8_t* data, std::size_t size,
                            std::uint64_t requestTransmit);

struct TSntpResult {
    TSntpStatus Status = TSntpStatus::NoAnswer;
    TUtcMicros Theta = 0;            // clock offset θ = ((T2 − T1) + (T3 − T4)) / 2
    TUtcMicros Delta = 0;            // round-trip delay δ = (T4 − T1) − (T3 − T2)
    TUtcMicros NewTime = 0;          // T1 + θ + δ, what the PC clock is set to
    TLocalDateTime NewLocalTime = 0; // the same as local time
};

// θ, δ and the new time from the four timestamps (T4: our time when the answer arrived).
TSntpResult ComputeSntpResult(TUtcMicros t1, TUtcMicros t2, TUtcMicros t3, TUtcMicros t4,
                              int biasMinutes);

// Asks host on the UDP port and waits up to timeoutMs for the answer. The request's and the
// arrival's times come from the local clock, converted to UTC with biasMinutes. Blocks.
TSntpResult QuerySntpServer(const std::string& host, int port, int timeoutMs, const IClock& clock,
                            int biasMinutes);
