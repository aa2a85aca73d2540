/*
 * Tests the schedule-table rules: the example line showing how long an entry at noon stays on
 * view, the mapping from stored settings to the interval boxes, the corrections applied to a row
 * before it is posted, and the lock that decides which grid columns may be edited. Rows go through
 * a real TClientDataSet built from ScheduleTableFields, so each correction is checked as it lands
 * in the posted fields.
 */
#include "schedule/ScheduleTable.h"
#include "schedule/YoteiHyouRules.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// The boxes hold lead hours, lead minutes, stay hours and stay minutes, and the window runs from
// noon minus the lead to noon plus the stay. The expected strings match a count in minutes split
// by truncating division: 720 − 90 = 630 gives 10:30, while 720 − 810 = −90 gives -01:-30.
TEST(YoteiHyouExampleLine, ShowsTheWindowOfAnEntryAtNoon) {
    struct Case {
        TYoteiHyouIntervalBoxes boxes;
        const char* expected;
    };
    const Case cases[] = {
        {{1, 30, 3, 0}, "↑今の設定だと12:00時の予定は10:30時～15:00時でみえるよ"},
        {{1, 0, 3, 0}, "↑今の設定だと12:00時の予定は11:00時～15:00時でみえるよ"},
        // No wrap over midnight: a long lead shows a negative hour, a long stay hours past 23.
        {{13, 0, 23, 59}, "↑今の設定だと12:00時の予定は-01:00時～35:59時でみえるよ"},
        {{13, 30, 0, 0}, "↑今の設定だと12:00時の予定は-01:-30時～12:00時でみえるよ"},
        {{0, 5, 0, 0}, "↑今の設定だと12:00時の予定は11:55時～12:00時でみえるよ"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(YoteiHyouExampleLine(c.boxes), c.expected);
}

// Hours come in as doubles. A half hour from older settings becomes whole hours plus 30 minutes
// and overrides the stored minutes: 1.5 with 0 gives 1 and 30, and 3.5 with 10 gives 3 and 30. The
// all-invalid case falls back to 1:00 before and 3:00 after, while 0:00 and 23:59 are kept as
// edges.
TEST(YoteiHyouIntervalBoxes, FollowTheSettingsWithTheirFallBacks) {
    struct Case {
        double startHour;
        int startMinutes;
        double endHour;
        int endMinutes;
        TYoteiHyouIntervalBoxes expected;
    };
    const Case cases[] = {
        {1, 0, 3, 0, {1, 0, 3, 0}},
        {2, 15, 4, 45, {2, 15, 4, 45}},
        // A half hour from older settings shows as 30 minutes, whatever the minutes say.
        {1.5, 0, 3.5, 10, {1, 30, 3, 30}},
        // Values outside the lists fall back.
        {24, 60, -2, -1, {1, 0, 3, 0}},
        {0, 0, 23, 59, {0, 0, 23, 59}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IntervalBoxesFromSettings(c.startHour, c.startMinutes, c.endHour, c.endMinutes),
                  c.expected)
            << c.startHour << " " << c.startMinutes << " " << c.endHour << " " << c.endMinutes;
}

// One schedule row's time fields and alarm name; an empty optional means the field is left null
// when writing and was read back as null.
struct TPostRow {
    std::optional<int> hour{}, minutes{}, startHour{}, startMinutes{}, endHour{}, endMinutes{};
    std::optional<std::string> alarm;
};

// Appends one row to a fresh table, sets only the fields given, runs the correction and Post, then
// reads every field back with null kept apart from zero.
TPostRow PostAndRead(const TPostRow& in) {
    TClientDataSet table(ScheduleTableFields());
    table.CreateDataSet();
    table.Append();
    auto set = [&](const char* name, const std::optional<int>& v) {
        if (v)
            table.FieldByName(name).SetAsInteger(*v);
    };
    set("Hour", in.hour);
    set("Minutes", in.minutes);
    set("StartHour2", in.startHour);
    set("StartMinutes", in.startMinutes);
    set("EndHour2", in.endHour);
    set("EndMinutes", in.endMinutes);
    if (in.alarm)
        table.FieldByName("AlarmName").SetAsString(*in.alarm);
    // The correction runs on the appended row before Post, so what is read afterwards is the
    // corrected, stored value.
    CorrectPostedScheduleRow(table);
    table.Post();
    auto get = [&](const char* name) -> std::optional<int> {
        TField& f = table.FieldByName(name);
        return f.IsNull() ? std::nullopt : std::optional<int>(f.AsInteger());
    };
    TField& alarm = table.FieldByName("AlarmName");
    return {get("Hour"),
            get("Minutes"),
            get("StartHour2"),
            get("StartMinutes"),
            get("EndHour2"),
            get("EndMinutes"),
            alarm.IsNull() ? std::nullopt : std::optional<std::string>(alarm.AsString())};
}

// Hour must lie in 0..23 and Minutes in 0..59, otherwise each becomes 0; the four interval fields
// outside their ranges become null instead of 0.
TEST(CorrectPostedScheduleRow, KeepsTheRangesOfEveryTimeField) {
    const std::optional<int> none;
    // In range: kept as entered.
    TPostRow r = PostAndRead({23, 59, 0, 59, 23, 0, "騎士アラーム"});
    EXPECT_EQ(r.hour, 23);
    EXPECT_EQ(r.minutes, 59);
    EXPECT_EQ(r.startHour, 0);
    EXPECT_EQ(r.startMinutes, 59);
    EXPECT_EQ(r.endHour, 23);
    EXPECT_EQ(r.endMinutes, 0);
    EXPECT_EQ(r.alarm, "騎士アラーム");

    // Hour and Minutes out of range become 0; the intervals become null.
    r = PostAndRead({25, 60, 25, -1, 24, 60, "ユーザーアラーム"});
    EXPECT_EQ(r.hour, 0);
    EXPECT_EQ(r.minutes, 0);
    EXPECT_EQ(r.startHour, none);
    EXPECT_EQ(r.startMinutes, none);
    EXPECT_EQ(r.endHour, none);
    EXPECT_EQ(r.endMinutes, none);
    // Negative Hour and Minutes also become 0, while StartHour2 of 5 in the same row is in range
    // and kept.
    r = PostAndRead({-1, -5, 5, 10, 1, 2, "フレッタアラーム"});
    EXPECT_EQ(r.hour, 0);
    EXPECT_EQ(r.minutes, 0);
    EXPECT_EQ(r.startHour, 5);

    // Nulls stay null.
    r = PostAndRead({});
    EXPECT_EQ(r.hour, none);
    EXPECT_EQ(r.minutes, none);
    EXPECT_EQ(r.startHour, none);
}

// The first three cases cover a null name, an empty name and a name not on the list; only a listed
// alarm name is kept.
TEST(CorrectPostedScheduleRow, AnUnknownOrEmptyAlarmBecomesThePartTimeJobAlarm) {
    EXPECT_EQ(PostAndRead({}).alarm, "アルバイトアラーム");
    EXPECT_EQ(PostAndRead({.alarm = ""}).alarm, "アルバイトアラーム");
    EXPECT_EQ(PostAndRead({.alarm = "目覚まし"}).alarm, "アルバイトアラーム");
    EXPECT_EQ(PostAndRead({.alarm = "フレッタアラーム"}).alarm, "フレッタアラーム");
}

// YoteiHyouLockFor takes the unlock switch first and the row's SystemCheck second. A shipped row
// that is not unlocked is locked, with every column read-only except 2, 3 and 6. An own row leaves
// only the SystemCheck column read-only. Unlocking makes every column editable, whatever
// SystemCheck says.
TEST(YoteiHyouLock, ProtectsShippedEntriesUnlessUnlocked) {
    const TYoteiHyouLock shipped = YoteiHyouLockFor(false, true);
    EXPECT_TRUE(shipped.Locked);
    for (int column = 0; column < YoteiHyouColumnCount; ++column) {
        // The before-interval and CheckVisible stay editable.
        const bool editable = column == 2 || column == 3 || column == 6;
        EXPECT_EQ(shipped.ColumnReadOnly[column], !editable) << column;
    }

    const TYoteiHyouLock own = YoteiHyouLockFor(false, false);
    EXPECT_FALSE(own.Locked);
    for (int column = 0; column < YoteiHyouColumnCount; ++column)
        EXPECT_EQ(own.ColumnReadOnly[column], column == YoteiHyouSystemCheckColumn) << column;

    for (bool systemCheck : {false, true}) {
        const TYoteiHyouLock unlocked = YoteiHyouLockFor(true, systemCheck);
        EXPECT_FALSE(unlocked.Locked);
        for (int column = 0; column < YoteiHyouColumnCount; ++column)
            EXPECT_FALSE(unlocked.ColumnReadOnly[column]) << column;
    }
}

} // namespace
