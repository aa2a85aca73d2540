#pragma once

#include "storage/ClientDataSet.h"

#include <array>
#include <string>

// The schedule editor's rules that need no window.

// Clicks on the "後に見えなくなる" labels that unlock the shipped entries.
inline constexpr int YoteiHyouUnlockCount = 5;

// Grid columns of the editor, by position.
inline constexpr int YoteiHyouColumnCount = 16;
inline constexpr int YoteiHyouSystemCheckColumn = 10;
// Columns 11 to 15 (memo and the stored windows) are shown only while unlocked.
inline constexpr int YoteiHyouFirstHiddenColumn = 11;

// The four default-interval boxes: hours 0 to 23, minutes 0 to 59.
struct TYoteiHyouIntervalBoxes {
    int StartHour = 1, StartMinutes = 0, EndHour = 3, EndMinutes = 0;
    bool operator==(const TYoteiHyouIntervalBoxes&) const = default;
};

// What the boxes show for the settings: the whole part of the hours (the fall-back when that is
// not 0 to 23), and "30" minutes when the hours have a fractional part, else the minutes (0 when
// not 0 to 59). The start falls back to 1 hour, the end to 3.
TYoteiHyouIntervalBoxes IntervalBoxesFromSettings(double startHour, int startMinutes,
                                                  double endHour, int endMinutes);

// "↑今の設定だと12:00時の予定は…時～…時でみえるよ": what the main window does with an entry at
// 12:00 using the default intervals, without wrapping over midnight (so hours may pass 23 or
// go negative).
std::string YoteiHyouExampleLine(const TYoteiHyouIntervalBoxes& boxes);

// Corrects the row being posted: Hour and Minutes outside their range become 0; the before-
// and after-interval fields outside theirs become null; an alarm name that is none of the four
// becomes "アルバイトアラーム". A null reads as 0 and so stays null. The table must be editing.
void CorrectPostedScheduleRow(TClientDataSet& table);

// The protection of the current row.
struct TYoteiHyouLock {
    bool Locked = false;
    // Per grid column: read-only.
    std::array<bool, YoteiHyouColumnCount> ColumnReadOnly{};
};

// A shipped entry (SystemCheck) is locked unless the editor is unlocked: then only the
// before-interval (columns 2, 3) and CheckVisible (6) stay editable. SystemCheck itself
// (column 10) can be changed only while unlocked.
TYoteiHyouLock YoteiHyouLockFor(bool unlocked, bool systemCheck);
