#pragma once

#include "app/DueList.h"
#include "core/DateTime.h"

#include <cstdint>
#include <string>
#include <vector>

// The look-ahead of the command-line companion: when, on the PC clock, the list next changes in
// a way worth telling: an entry enters the list (its alarm rings) or its own time comes (its
// line gets the running mark), the moon gate's index steps (game 06:00) or the merchant's
// (game midnight).

// The entries followed: those of one area and those that belong to every area, or all.
struct TNextAreaFilter {
    bool AllAreas = false;
    std::string Area;
};

enum class TNextEventKind { MoonGate, Price, Entry };

struct TNextEvent {
    TLocalDateTime RealTime = 0;  // on the PC clock: the first millisecond of the game minute
    std::int64_t YorraMinute = 0; // game minutes since the base date
    int MinuteOfDay = 0;          // of the game day, 0 … 1439
    TNextEventKind Kind = TNextEventKind::Entry;
    // Kind Entry: the entry, whether it enters the list and whether its own time comes now, and
    // whether its line carries the running mark in this minute.
    const TDueListEngine::TDueEntry* Entry = nullptr;
    bool BecomesVisible = false;
    bool StartsRunning = false;
    bool Running = false;
    // Kinds MoonGate and Price: the new index.
    std::int32_t Index = 0;
};

// Every such moment in [from, until) on the PC clock with the correction, in time order; within
// one moment the moon gate, then the merchant, then the entries in the list's order. Entries
// not to be listed (CheckVisible false) are left out. Moments are found from the entries'
// windows and confirmed with the game clock itself, so each is the millisecond at which
// ComputeYorraTime turns to its minute.
std::vector<TNextEvent> ListNextEvents(const std::vector<TDueListEngine::TDueEntry>& entries,
                                       const TNextAreaFilter& filter, TLocalDateTime from,
                                       TLocalDateTime until, std::int32_t plusYooraMin);
