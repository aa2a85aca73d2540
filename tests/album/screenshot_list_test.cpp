/*
 * Checks the parts of the screenshot album that need no window: which names count as screenshots,
 * listing a folder newest first, the date text, keeping a wanted row within the list, numbered
 * cut-out names and the zoom button steps. Folder tests make real files in a temporary folder and
 * set their modification times by hand.
 */
#include "album/DesktopNames.h"
#include "album/ScreenShotList.h"
#include "album/ZoomSteps.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <set>
#include <sys/time.h>

namespace {

// tm_isdst of -1 lets mktime work out daylight saving for the date itself.
std::time_t LocalSeconds(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

void SetModified(const std::string& path, std::time_t seconds) {
    const timeval times[2] = {{seconds, 0}, {seconds, 0}};
    // lutimes sets the times of the path itself and would not follow a link; on the regular files
    // used here it acts like utimes.
    ASSERT_EQ(::lutimes(path.c_str(), times), 0) << path;
}

std::vector<std::string> Names(const std::vector<TScreenShotEntry>& entries) {
    std::vector<std::string> names;
    for (const TScreenShotEntry& e : entries)
        names.push_back(e.FileName);
    return names;
}

} // namespace

// Only a final ".jpg" in any case counts, even a name that is nothing but ".jpg"; ".jpeg", "jpg"
// without a dot and a later suffix do not.
TEST(ScreenShotList, TakesNamesEndingInJpgInAnyCase) {
    const std::pair<const char*, bool> cases[] = {
        {"mabinogi_001.jpg", true}, {"SHOT.JPG", true},      {"Mixed.JpG", true}, {".jpg", true},
        {"shot.jpeg", false},       {"shot.jpg.bak", false}, {"shot.png", false}, {"jpg", false},
        {"shotjpg", false},         {"スクショ.jpg", true},  {"shot.jp", false},  {"", false},
    };
    for (const auto& [name, taken] : cases)
        EXPECT_EQ(IsScreenShotFileName(name), taken) << name;
}

TEST(ScreenShotList, ListsPlainJpegFilesNewestFirstWithTheirLocalTimes) {
    TempFolder dir;
    const std::string folder = dir.Path() + "shots/";
    SetModified(dir.Write("shots/ten.jpg", "x"), LocalSeconds(2026, 12, 11, 10, 0, 0));
    SetModified(dir.Write("shots/twelve.jpg", "x"), LocalSeconds(2026, 12, 11, 12, 0, 0));
    SetModified(dir.Write("shots/ELEVEN.JPG", "x"), LocalSeconds(2026, 12, 11, 11, 0, 1));
    SetModified(dir.Write("shots/newest.jpeg", "x"), LocalSeconds(2026, 12, 11, 13, 0, 0));
    SetModified(dir.Write("shots/notes.txt", "x"), LocalSeconds(2026, 12, 11, 13, 0, 0));
    // A folder or a link carrying the extension is no picture to show or to throw away.
    std::filesystem::create_directory(folder + "folder.jpg");
    std::filesystem::create_symlink(folder + "ten.jpg", folder + "link.jpg");

    // The 13:00 ".jpeg" and ".txt" files are newer than every picture yet are left out, as are the
    // folder and the link.
    const auto entries = ListScreenShots(folder);
    EXPECT_EQ(Names(entries), (std::vector<std::string>{"twelve.jpg", "ELEVEN.JPG", "ten.jpg"}));
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].DateTime, EncodeDateTime(2026, 12, 11, 12, 0, 0));
    // File dates keep even seconds: 11:00:01 shows as 11:00:00.
    EXPECT_EQ(FormatScreenShotDateTime(entries[1].DateTime), "2026/12/11 11:00:00");
}

TEST(ScreenShotList, AMissingFolderGivesAnEmptyList) {
    TempFolder dir;
    EXPECT_TRUE(ListScreenShots(dir.Path() + "マビノギ/スクリーンショット/").empty());
}

// Pictures with equal times come in descending name order, whatever order they start in; the older
// one still comes last.
TEST(ScreenShotList, EqualTimesComeInDescendingNameOrderWhateverTheFolderOrder) {
    const TLocalDateTime t = EncodeDateTime(2026, 1, 2, 3, 4, 6);
    std::vector<TScreenShotEntry> entries = {
        {"shot_002.jpg", t}, {"shot_003.jpg", t}, {"older.jpg", t - 2000}, {"shot_001.jpg", t}};
    SortScreenShots(entries);
    EXPECT_EQ(Names(entries), (std::vector<std::string>{"shot_003.jpg", "shot_002.jpg",
                                                        "shot_001.jpg", "older.jpg"}));
}

TEST(ScreenShotList, DateTextHasFourDigitYearAnd24HourClock) {
    EXPECT_EQ(FormatScreenShotDateTime(EncodeDateTime(2009, 3, 4, 21, 5, 8)),
              "2009/03/04 21:05:08");
    EXPECT_EQ(FormatScreenShotDateTime(EncodeDateTime(2026, 12, 31, 0, 0, 0)),
              "2026/12/31 00:00:00");
    // A 59-second time falls to 58, the even second a file date keeps.
    EXPECT_EQ(ScreenShotDateTime(LocalSeconds(2026, 6, 7, 8, 9, 59)),
              EncodeDateTime(2026, 6, 7, 8, 9, 58));
}

TEST(ScreenShotList, WantedRowsAreHeldWithinTheList) {
    // Below 1 gives 1, beyond the count gives the count: 0 of 3 and -5 of 3 give 1, 4 of 3 gives
    // 3, 2 of 1 gives 1.
    const std::tuple<int, int, int> cases[] = {{1, 3, 1}, {3, 3, 3}, {0, 3, 1}, {-5, 3, 1},
                                               {4, 3, 3}, {2, 1, 1}, {1, 1, 1}};
    for (const auto& [wanted, count, row] : cases)
        EXPECT_EQ(ClampScreenShotRow(wanted, count), row) << wanted << " of " << count;
}

TEST(DesktopNames, CutOutsAreNumberedFromTwoAndNeverTakeAUsedName) {
    std::set<std::string> taken;
    const auto isTaken = [&](const std::string& p) { return taken.count(p) > 0; };
    EXPECT_EQ(CutOutPath("/d/", "a.jpg", isTaken), "/d/ちょっきん ～ a.jpg");
    taken.insert("/d/ちょっきん ～ a.jpg");
    EXPECT_EQ(CutOutPath("/d/", "a.jpg", isTaken), "/d/ちょっきん ～ (2) a.jpg");
    taken.insert("/d/ちょっきん ～ (2) a.jpg");
    taken.insert("/d/ちょっきん ～ (3) a.jpg");
    // Numbers that are already taken are skipped, so with (2) and (3) in use the next is (4).
    EXPECT_EQ(CutOutPath("/d/", "a.jpg", isTaken), "/d/ちょっきん ～ (4) a.jpg");
    EXPECT_EQ(NumberedFreePath("/d/", "地図 ～ ", "Tir.bmp", isTaken), "/d/地図 ～ Tir.bmp");
}

TEST(DesktopNames, AFolderOfTheNameCountsAsTaken) {
    TempFolder dir;
    // Without a checker of its own, CutOutPath looks at the real folder, where a folder of that
    // name makes it go on to (2).
    std::filesystem::create_directory(dir.Path() + "ちょっきん ～ a.jpg");
    EXPECT_EQ(CutOutPath(dir.Path(), "a.jpg"), dir.Path() + "ちょっきん ～ (2) a.jpg");
}

TEST(ZoomSteps, InAndOutAsTheZoomButtonsStep) {
    // In adds 20 up to at most 100 and gives nothing from 100 on; out takes 20 down to at least 20
    // and gives nothing at 20 or below: 85 goes in to 100, 37 goes out to 20.
    const std::tuple<int, std::optional<int>, std::optional<int>> cases[] = {
        // zoom, in, out
        {37, 57, 20},
        {77, 97, 57},
        {79, 99, 59},
        {80, 100, 60},
        {85, 100, 65},
        {97, 100, 77},
        {100, std::nullopt, 80},
        {150, std::nullopt, 130},
        {41, 61, 21},
        {40, 60, 20},
        {30, 50, 20},
        {21, 41, 20},
        {20, 40, std::nullopt},
        {10, 30, std::nullopt},
    };
    for (const auto& [zoom, in, out] : cases) {
        EXPECT_EQ(ZoomInStep(zoom), in) << zoom;
        EXPECT_EQ(ZoomOutStep(zoom), out) << zoom;
    }
}
