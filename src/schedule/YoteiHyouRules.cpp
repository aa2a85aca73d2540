/*
 * Holds the schedule editor's rules that need no window: box values from the interval settings,
 * the example line under the boxes, corrections to a posted row, and the column locks of a row.
 */
#include "schedule/YoteiHyouRules.h"

#include "core/YorraClockIni.h"
#include "schedule/ScheduleTable.h"

#include <cmath>
#include <cstdio>

namespace {

bool InRange(double value, int low, int high) {
    return value >= low && value <= high;
}

// For example, 1.5 hours gives hour box 1 and 30 minutes whatever minutes says; 24 gives the
// fall-back hour; -0.5 truncates to -0.0, which is in range, so it gives 0 with 30 minutes.
void BoxesFor(double hours, int minutes, int fallbackHour, int& hourBox, int& minutesBox) {
    const double whole = std::trunc(hours);
    hourBox = InRange(whole, 0, 23) ? static_cast<int>(whole) : fallbackHour;
    if (hours != whole)
        minutesBox = 30;
    else
        minutesBox = InRange(minutes, 0, 59) ? minutes : 0;
}

// At least two digits, the sign in front.
std::string TwoDigits(int value) {
    char text[16];
    // For example, -5 gives "-05", 7 gives "07" and 130 gives "130".
    std::snprintf(text, sizeof text, value < 0 ? "-%02d" : "%02d", value < 0 ? -value : value);
    return text;
}

void ClampOrReset(TField& field, int high, bool toNull) {
    const std::int32_t value = field.AsInteger(); // a null reads as 0
    if (value >= 0 && value <= high)
        return;
    // Interval fields become null and Hour and Minutes become 0.
    if (toNull)
        field.Clear();
    else
        field.SetAsInteger(0);
}

} // namespace

TYoteiHyouIntervalBoxes IntervalBoxesFromSettings(double startHour, int startMinutes,
                                                  double endHour, int endMinutes) {
    TYoteiHyouIntervalBoxes boxes;
    BoxesFor(startHour, startMinutes, 1, boxes.StartHour, boxes.StartMinutes);
    BoxesFor(endHour, endMinutes, 3, boxes.EndHour, boxes.EndMinutes);
    return boxes;
}

std::string YoteiHyouExampleLine(const TYoteiHyouIntervalBoxes& b) {
    // Start 1:30 gives s = 720 - 90 = 630, shown as "10:30"; end 3:00 gives e = 900, shown as
    // "15:00"; start 23:59 gives s = -719, shown as "-11:-59".
    const int s = 720 - (b.StartHour * 60 + b.StartMinutes);
    const int e = 720 + b.EndHour * 60 + b.EndMinutes;
    // Division truncating toward zero, as the line has always shown it.
    return "↑今の設定だと12:00時の予定は" + TwoDigits(s / 60) + ":" + TwoDigits(s % 60) + "時～" +
           TwoDigits(e / 60) + ":" + TwoDigits(e % 60) + "時でみえるよ";
}

void CorrectPostedScheduleRow(TClientDataSet& table) {
    ClampOrReset(table.FieldByName("Hour"), 23, false);
    ClampOrReset(table.FieldByName("Minutes"), 59, false);
    ClampOrReset(table.FieldByName("StartHour2"), 23, true);
    ClampOrReset(table.FieldByName("EndHour2"), 23, true);
    ClampOrReset(table.FieldByName("StartMinutes"), 59, true);
    ClampOrReset(table.FieldByName("EndMinutes"), 59, true);
    TField& alarm = table.FieldByName("AlarmName");
    // A name that IsKnownAlarmName rejects is replaced by the last of ScheduleAlarmNames.
    if (!TYorraClockIni::IsKnownAlarmName(alarm.AsString()))
        alarm.SetAsString(ScheduleAlarmNames.back());
}

TYoteiHyouLock YoteiHyouLockFor(bool unlocked, bool systemCheck) {
    TYoteiHyouLock lock;
    // A row is locked only when it is a shipped entry and the editor is still locked.
    lock.Locked = !unlocked && systemCheck;
    // Columns 2, 3, 6 and 10 are not in the list; column 10 is set next from the unlock state
    // alone, so a shipped row's flag stays editable once unlocked.
    for (int column : {0, 1, 4, 5, 7, 8, 9, 11, 12, 13, 14, 15})
        lock.ColumnReadOnly[column] = lock.Locked;
    lock.ColumnReadOnly[YoteiHyouSystemCheckColumn] = !unlocked;
    return lock;
}
