#include "app/NextEvents.h"
#include "core/YorraMinuteStart.h"
#include "core/YorraTime.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(YorraMinuteStart, IsTheMillisecondAtWhichTheGameClockTurns) {
    for (std::int32_t plus : {-1439, -17, 0, 1, 20, 1439}) {
        // Across the first real day, a real midnight and a wrap of the real-day counter.
        for (std::int64_t from : {std::int64_t{1500}, std::int64_t{57'600} * 7930 - 1500,
                                  std::int64_t{57'600} * 65'536 - 3}) {
            for (std::int64_t g = from; g < from + 3000; ++g) {
                const TLocalDateTime t = YorraMinuteStart(g, plus);
                const TYorraTimeInfo at = ComputeYorraTime(t, plus);
                const TYorraTimeInfo before = ComputeYorraTime(t - 1, plus);
                ASSERT_EQ(at.ElapsedYorraMinutes, g % 57'600) << g << " " << plus;
                ASSERT_EQ(at.RealDays, static_cast<std::uint16_t>(g / 57'600));
                ASSERT_EQ(before.MinuteOfDay, (at.MinuteOfDay + 1439) % 1440);
                ASSERT_EQ(FirstYorraMinuteFrom(t, plus), g);
                ASSERT_EQ(FirstYorraMinuteFrom(t - 1, plus), g);
                ASSERT_EQ(FirstYorraMinuteFrom(t + 1, plus), g + 1);
            }
        }
    }
    // Before the base date the clock stands still; the first turn is to minute 1.
    EXPECT_EQ(FirstYorraMinuteFrom(EncodeDateTime(2000, 1, 1), 0), 1);
    EXPECT_EQ(FirstYorraMinuteFrom(YorraBaseDate, 0), 1);
    EXPECT_EQ(YorraMinuteStart(1, 20), YorraBaseDate + 1500 - 30'000);
}

TDueListEngine::TDueEntry Entry(std::int32_t id, std::string area, int hour, int minutes,
                                std::optional<int> lead, std::optional<int> after = {}) {
    TScheduleEntryTimes times;
    times.Hour = hour;
    times.Minutes = minutes;
    if (lead) {
        times.StartHour2 = *lead / 60;
        times.StartMinutes = *lead % 60;
    }
    if (after) {
        times.EndHour2 = *after / 60;
        times.EndMinutes = *after % 60;
    }
    TDueListEngine::TDueEntry e;
    e.Id = id;
    e.Area = std::move(area);
    e.AnyArea = e.Area.empty();
    e.CheckVisible = true;
    e.Windows = ComputeScheduleWindows(times, 60, 180);
    e.Line = "line " + std::to_string(id);
    return e;
}

struct Seen {
    int minute;
    TNextEventKind kind;
    std::int32_t id; // entries; the index for rotations
    bool visible, starts, running;
    bool operator==(const Seen&) const = default;
};

std::vector<Seen> Events(const std::vector<TDueListEngine::TDueEntry>& entries,
                         const TNextAreaFilter& filter, TLocalDateTime from, TLocalDateTime until) {
    std::vector<Seen> seen;
    for (const TNextEvent& e : ListNextEvents(entries, filter, from, until, 0))
        seen.push_back({e.MinuteOfDay, e.Kind, e.Entry ? e.Entry->Id : e.Index, e.BecomesVisible,
                        e.StartsRunning, e.Running});
    return seen;
}

TEST(ListNextEvents, EntriesEnterAndStartAtTheirWindowsOnly) {
    std::vector<TDueListEngine::TDueEntry> entries = {
        Entry(1, "", 0, 30, {}),              // listed 23:30 … 03:30, over the game midnight
        Entry(2, "Tir", 2, 0, 0),             // no lead: enters and starts at once
        Entry(3, "Tir", 23, 0, 23 * 60, 120), // listed all day long, runs 23:00 … 01:00
        Entry(4, "Dunbarton", 1, 0, {}),
        Entry(5, "Tir", 1, 0, {}),
    };
    entries[4].CheckVisible = false;
    // Game 23:00 to 03:00 of real day 0 (from game day 1 on, no rotation step inside).
    const TLocalDateTime from = YorraMinuteStart(1440 + 23 * 60, 0);
    const TLocalDateTime until = YorraMinuteStart(2 * 1440 + 3 * 60, 0);
    using K = TNextEventKind;
    EXPECT_EQ(Events(entries, {false, "Tir"}, from, until),
              (std::vector<Seen>{{23 * 60, K::Entry, 3, false, true, true},
                                 {23 * 60 + 30, K::Entry, 1, true, false, false},
                                 {0, K::Price, 2, false, false, false},
                                 {30, K::Entry, 1, false, true, true},
                                 {2 * 60, K::Entry, 2, true, true, true}}));
    const std::vector<Seen> all = Events(entries, {true, ""}, from, until);
    ASSERT_EQ(all.size(), 7u);
    EXPECT_EQ(all[3], (Seen{0, K::Entry, 4, true, false, false})); // after the merchant
    // The window is half open: the last minute's start is left out, the first one's kept.
    EXPECT_EQ(Events(entries, {false, "Tir"}, from + 1, YorraMinuteStart(2 * 1440, 0)),
              (std::vector<Seen>{{23 * 60 + 30, K::Entry, 1, true, false, false}}));
}

TEST(ListNextEvents, RotationsStepAtGameSixAndMidnightAcrossTheRealDay) {
    // The last game hours of real day 0 and the first of day 1, with no entries.
    const TLocalDateTime from = EncodeDateTime(2005, 3, 27, 23, 50);
    const std::vector<TNextEvent> events =
        ListNextEvents({}, {}, from, EncodeDateTime(2005, 3, 28, 0, 10), 0);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].Kind, TNextEventKind::Price);
    EXPECT_EQ(events[0].RealTime, EncodeDateTime(2005, 3, 28));
    EXPECT_EQ(events[0].Index, 40);
    EXPECT_EQ(events[1].Kind, TNextEventKind::MoonGate);
    EXPECT_EQ(events[1].RealTime, EncodeDateTime(2005, 3, 28, 0, 9));
    EXPECT_EQ(events[1].Index, 41);
}

} // namespace
