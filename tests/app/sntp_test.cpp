/*
 * Runs QuerySntpServer against a local TSntpResponder on the loopback address, using a stepping
 * clock that gives the local time at sending and again at arrival. It then checks the request
 * bytes, the status for each kind of answer, the computed offset, delay and new time, the NTP
 * timestamp conversion both ways, and the choice of server by pick.
 */
#include "app/Sntp.h"

#include "SntpResponder.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using TBytes = TSntpResponder::TBytes;
using TServerAnswer = TSntpServerAnswer;

constexpr int Jst = -540; // bias of Japan: UTC = local − 9 h
constexpr TLocalDateTime SendLocal = EncodeDateTime(2026, 12, 11, 21, 30, 15, 250);
constexpr TUtcMicros Second = 1'000'000;
constexpr TUtcMicros Milli = 1'000;

// Local milliseconds plus the bias in minutes give UTC, and ×1000 turns that into microseconds.
// With Jst, −540 × 60 000 = −32 400 000 ms, which moves 21:30 local back to 12:30 UTC.
TUtcMicros LocalToUtcMicros(TLocalDateTime local, int bias) {
    return (local + bias * 60'000LL) * 1000;
}

// The local clock read at sending and again at the answer's arrival.
struct TSteppingClock : IClock {
    std::vector<TLocalDateTime> times;
    mutable std::size_t next = 0;
    // Each call returns the next entry, then keeps repeating the last one, so a one-entry list
    // serves any number of reads. times must not be empty. next is mutable because Now is const.
    TLocalDateTime Now() const override { return times[std::min(next++, times.size() - 1)]; }
};

TSntpResult Ask(const TSntpResponder& server, TSteppingClock& clock, int timeoutMs = 2000) {
    return QuerySntpServer("127.0.0.1", server.Port(), timeoutMs, clock, Jst);
}

} // namespace

TEST(SntpTest, GoodAnswerGivesOffsetDelayAndTheNewTime) {
    TSntpResponder server(TServerAnswer{});
    TSteppingClock clock;
    clock.times = {SendLocal, SendLocal + 25}; // the answer arrives 25 ms after sending
    const TSntpResult r = Ask(server, clock);
    ASSERT_EQ(r.Status, TSntpStatus::Ok);

    // The request: 48 bytes, 0x1B, our local time as UTC in the transmit timestamp, zeros else.
    const TBytes& q = server.Request();
    // Bytes 1 to 39 must be zero. Bytes 40 to 47 hold the transmit timestamp, and reading it back
    // must give the send time in UTC microseconds.
    ASSERT_EQ(q.size(), 48u);
    EXPECT_EQ(q[0], 0x1B);
    for (std::size_t i = 1; i < 40; ++i)
        EXPECT_EQ(q[i], 0) << "byte " << i;
    const TUtcMicros t1 = LocalToUtcMicros(SendLocal, Jst);
    EXPECT_EQ(NtpTimestampToUtc(TSntpResponder::ReadTimestamp(q, 40)), t1);

    // θ = ((5.010) + (5.011 − 0.025)) / 2, δ = 0.025 − 0.001.
    EXPECT_EQ(r.Theta, 4998 * Milli);
    EXPECT_EQ(r.Delta, 24 * Milli);
    // NewTime is in UTC microseconds and NewLocalTime in local milliseconds. Both move the send
    // time forward by the same 5022 ms.
    EXPECT_EQ(r.NewTime, t1 + 5022 * Milli);
    EXPECT_EQ(r.NewLocalTime, SendLocal + 5022);
}

TEST(SntpTest, DisregardedAnswersLeaveTheClock) {
    struct Case {
        const char* what;
        TServerAnswer answer;
        TSntpStatus expected;
    };
    auto with = [](auto change) {
        TServerAnswer a;
        change(a);
        return a;
    };
    // Each case changes one field of the default answer and names the status it must yield. The
    // last case combines stratum 15, leap indicator 1 and a 68-byte answer, and all three must
    // still be accepted.
    const Case cases[] = {
        {"47 bytes", with([](TServerAnswer& a) { a.size = 47; }), TSntpStatus::ShortAnswer},
        {"leap indicator 3", with([](TServerAnswer& a) { a.first = 0xE4; }),
         TSntpStatus::NotSynchronised},
        {"zero transmit", with([](TServerAnswer& a) { a.zeroTransmit = true; }),
         TSntpStatus::ZeroTransmit},
        {"stratum 0", with([](TServerAnswer& a) { a.stratum = 0; }), TSntpStatus::BadStratum},
        {"stratum 16", with([](TServerAnswer& a) { a.stratum = 16; }), TSntpStatus::BadStratum},
        {"another request's time", with([](TServerAnswer& a) { a.echoOriginate = false; }),
         TSntpStatus::NotOurAnswer},
        {"stratum 15, leap 1, 68 bytes", with([](TServerAnswer& a) {
             a.stratum = 15;
             a.first = 0x64;
             a.size = 68;
         }),
         TSntpStatus::Ok},
    };
    for (const Case& c : cases) {
        TSntpResponder server(c.answer);
        TSteppingClock clock;
        clock.times = {SendLocal, SendLocal + 25};
        // A fresh responder and clock for each case, so no request or clock step carries over
        // between cases.
        EXPECT_EQ(Ask(server, clock).Status, c.expected) << c.what;
    }
}

TEST(SntpTest, NoAnswerWithinTheTimeOut) {
    // A handler that returns no bytes keeps the responder silent, so the query can only time out.
    TSntpResponder server([](const TBytes&) { return std::optional<TBytes>(); });
    TSteppingClock clock;
    clock.times = {SendLocal};
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Ask(server, clock, 300).Status, TSntpStatus::NoAnswer);
    const auto waited = std::chrono::steady_clock::now() - start;
    // The wait must be at least the 300 ms given and well short of the 2000 ms default, which
    // shows the given timeout was the one used.
    EXPECT_GE(waited, std::chrono::milliseconds(300));
    EXPECT_LT(waited, std::chrono::milliseconds(1900));
}

TEST(SntpTest, UnresolvableHostAndClosedPortAreFailures) {
    TSteppingClock clock;
    clock.times = {SendLocal};
    // Names under .invalid are reserved and never resolve.
    EXPECT_EQ(QuerySntpServer("no-such-host.invalid", SntpPort, 300, clock, Jst).Status,
              TSntpStatus::CannotResolve);
    // Nobody listens on a port just closed: refused at once, or silence.
    int port = 0;
    {
        // The responder is destroyed at the end of this block, so its port is no longer served
        // when the query below is sent.
        TSntpResponder gone([](const TBytes&) { return std::optional<TBytes>(); });
        port = gone.Port();
    }
    const TSntpStatus closed = QuerySntpServer("127.0.0.1", port, 300, clock, Jst).Status;
    EXPECT_TRUE(closed == TSntpStatus::NetworkError || closed == TSntpStatus::NoAnswer);
}

TEST(SntpTest, NtpTimestampsAcrossTheEras) {
    // 1970 is 2 208 988 800 s after 1900; half a second is the fraction 2^31.
    EXPECT_EQ(UtcToNtpTimestamp(Second / 2), (2'208'988'800ULL << 32) | 0x80000000ULL);
    EXPECT_EQ(NtpTimestampToUtc((2'208'988'800ULL << 32) | 0x80000000ULL), Second / 2);
    // With the top bit clear the seconds count from 2036-02-07 06:28:16 UTC.
    EXPECT_EQ(NtpTimestampToUtc(0x0000000100000000ULL), (TUtcMicros{2'085'978'496} + 1) * Second);
    EXPECT_EQ(UtcToNtpTimestamp((TUtcMicros{2'085'978'496} + 1) * Second), 0x0000000100000000ULL);
    // The round trips keep every microsecond: a time with a sub-millisecond part, a quarter second
    // before 1970, and the last microsecond before the 2036 era begins.
    for (const TUtcMicros t : {LocalToUtcMicros(SendLocal, Jst) + 123'456, -Second / 4,
                               TUtcMicros{2'085'978'495} * Second + 999'999})
        EXPECT_EQ(NtpTimestampToUtc(UtcToNtpTimestamp(t)), t) << t;
}

TEST(SntpTest, TheLastServerTakesTheFourHighestPicks) {
    for (int r = 0; r <= 14; ++r)
        EXPECT_EQ(PickSntpServerIndex(r), r <= 11 ? r : 11) << r;
    EXPECT_EQ(SntpServerHosts.size(), 12u);
}
