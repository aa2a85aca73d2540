#include "app/NextEvents.h"

#include "core/YorraMinuteStart.h"
#include "core/YorraTime.h"

#include <algorithm>
#include <array>

namespace {

constexpr int MinutesPerYorraDay = 1440;

// Up to two ranges of game minutes, as the entries' windows are stored.
struct TRanges {
    std::int32_t Min1, Max1, Min2, Max2;

    bool Contains(int m) const { return (Min1 <= m && m <= Max1) || (Min2 <= m && m <= Max2); }

    // Adds the minutes at which the ranges begin to hold after a minute in which they did not.
    // Only the start of a range can be such a minute (clamped to the day: a range beginning
    // before 00:00 begins there, if the day before does not end inside the ranges).
    void AddStarts(std::vector<int>& starts) const {
        for (const auto& [min, max] : std::array{std::pair{Min1, Max1}, std::pair{Min2, Max2}}) {
            const int start = std::max<std::int32_t>(min, 0);
            if (start > std::min<std::int32_t>(max, MinutesPerYorraDay - 1))
                continue;
            const int before = (start + MinutesPerYorraDay - 1) % MinutesPerYorraDay;
            if (Contains(start) && !Contains(before) &&
                std::find(starts.begin(), starts.end(), start) == starts.end())
                starts.push_back(start);
        }
    }
};

TRanges Listed(const TScheduleWindows& w) {
    return {w.AllMinMin1, w.AllMinMax1, w.AllMinMin2, w.AllMinMax2};
}

TRanges Running(const TScheduleWindows& w) {
    return {w.JustAllMinMin1, w.JustAllMinMax1, w.JustAllMinMin2, w.JustAllMinMax2};
}

struct TStart {
    std::size_t Entry;
    bool Visible, Running;
};

// For every minute of the game day, the entries that enter the list or start running in it, in
// the list's order.
std::vector<std::vector<TStart>>
StartsByMinute(const std::vector<TDueListEngine::TDueEntry>& entries,
               const TNextAreaFilter& filter) {
    std::vector<std::vector<TStart>> byMinute(MinutesPerYorraDay);
    std::vector<int> visible, running, both;
    auto contains = [](const std::vector<int>& minutes, int m) {
        return std::find(minutes.begin(), minutes.end(), m) != minutes.end();
    };
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const TDueListEngine::TDueEntry& e = entries[i];
        if (!e.CheckVisible || !(filter.AllAreas || e.AnyArea || e.Area == filter.Area))
            continue;
        visible.clear();
        running.clear();
        Listed(e.Windows).AddStarts(visible);
        Running(e.Windows).AddStarts(running);
        both = visible;
        for (int m : running)
            if (!contains(both, m))
                both.push_back(m);
        for (int m : both)
            byMinute[static_cast<std::size_t>(m)].push_back(
                {i, contains(visible, m), contains(running, m)});
    }
    return byMinute;
}

} // namespace

std::vector<TNextEvent> ListNextEvents(const std::vector<TDueListEngine::TDueEntry>& entries,
                                       const TNextAreaFilter& filter, TLocalDateTime from,
                                       TLocalDateTime until, std::int32_t plus) {
    const std::vector<std::vector<TStart>> byMinute = StartsByMinute(entries, filter);
    std::vector<TNextEvent> events;
    for (std::int64_t g = FirstYorraMinuteFrom(from, plus);; ++g) {
        const TLocalDateTime t = YorraMinuteStart(g, plus);
        if (t >= until)
            break;
        const TYorraTimeInfo now = ComputeYorraTime(t, plus);
        const TYorraTimeInfo before = ComputeYorraTime(t - 1, plus);
        TNextEvent event;
        event.RealTime = t;
        event.YorraMinute = g;
        event.MinuteOfDay = now.MinuteOfDay;
        if (now.MoonGateIndex != before.MoonGateIndex) {
            event.Kind = TNextEventKind::MoonGate;
            event.Index = now.MoonGateIndex;
            events.push_back(event);
        }
        if (now.PriceIndex != before.PriceIndex) {
            event.Kind = TNextEventKind::Price;
            event.Index = now.PriceIndex;
            events.push_back(event);
        }
        event.Kind = TNextEventKind::Entry;
        event.Index = 0;
        for (const TStart& s : byMinute[static_cast<std::size_t>(now.MinuteOfDay)]) {
            event.Entry = &entries[s.Entry];
            event.BecomesVisible = s.Visible;
            event.StartsRunning = s.Running;
            event.Running = Running(event.Entry->Windows).Contains(now.MinuteOfDay);
            events.push_back(event);
        }
    }
    return events;
}
