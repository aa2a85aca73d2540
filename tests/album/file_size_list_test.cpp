/*
 * Checks the image size list: the kilobyte number at the start of each caption, kilobytes turned
 * into byte limits, the cp932 file split into entries, the error for a missing file, and the
 * choice of zoom at which a cut-out fits a limit. The zoom choice runs over a fake size function
 * that records which zooms were asked for.
 */
#include "album/FileSizeList.h"

#include "storage/Cp932.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <stdexcept>

// The number is the whole text before the first space, with one optional sign; anything else
// there, no space at all, a leading blank or a value beyond 64 bits gives 0.
TEST(FileSizeList, LeadingNumberIsTheTextBeforeTheFirstSpace) {
    const std::pair<const char*, std::int64_t> cases[] = {
        {"200 KB以下", 200},
        {"100", 100},
        {"50 KB 以下 (掲示板)", 50},
        {"+7 x", 7},
        {"-3 x", -3},
        {"9223372036854775807 big", std::numeric_limits<std::int64_t>::max()},
        {"9223372036854775808 too big", 0},
        {"-9223372036854775808 x", std::numeric_limits<std::int64_t>::min()},
        {"KB200", 0},
        {"200KB以下", 0},
        {" 200 leading blank", 0},
        {"", 0},
        {"+ 5", 0},
        {"--5", 0},
        {"1.5 MB", 0},
        {"５０ full-width digits", 0},
    };
    for (const auto& [line, kb] : cases)
        EXPECT_EQ(LeadingKiloBytes(line), kb) << line;
}

// A kilobyte is 1024 bytes (100 gives 102400); values whose product would overflow stay at the
// largest or smallest 64-bit value.
TEST(FileSizeList, LimitsAreKilobytesOf1024BytesHeldAtTheEnds) {
    EXPECT_EQ((TFileSizeEntry{"", 100}.LimitBytes()), 102400);
    EXPECT_EQ((TFileSizeEntry{"", 0}.LimitBytes()), 0);
    EXPECT_EQ((TFileSizeEntry{"", std::numeric_limits<std::int64_t>::max()}.LimitBytes()),
              std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ((TFileSizeEntry{"", std::numeric_limits<std::int64_t>::min()}.LimitBytes()),
              std::numeric_limits<std::int64_t>::min());
}

// Both CR LF and a lone LF end a line, blank lines are dropped, and a caption without a number
// becomes an entry of 0.
TEST(FileSizeList, LinesOfTheCp932FileBecomeEntriesInFileOrder) {
    const std::string text = Utf8ToCp932("50 KB以下（掲示板）\r\n200 KB以下\r\n\r\nだめ\nlast");
    const auto entries = ParseFileSizeList(text);
    const std::vector<TFileSizeEntry> expected = {
        {"50 KB以下（掲示板）", 50}, {"200 KB以下", 200}, {"だめ", 0}, {"last", 0}};
    EXPECT_EQ(entries, expected);
    EXPECT_TRUE(ParseFileSizeList("").empty());
    EXPECT_TRUE(ParseFileSizeList("\r\n").empty());
}

// A missing file throws with its path in the message, while an empty file is simply an empty list.
TEST(FileSizeList, AMissingFileIsAnErrorNamingIt) {
    TempFolder dir;
    try {
        LoadFileSizeList(dir.Path() + "ImageFileSave.ini");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("ImageFileSave.ini"), std::string::npos);
    }
    dir.Write("ImageFileSave.ini", "");
    EXPECT_TRUE(LoadFileSizeList(dir.Path() + "ImageFileSave.ini").empty());
}

// Runs only when YORRA_TEST_DATA names the folder of the shipped data files.
TEST(FileSizeList, ShippedListOffersItsLimits) {
    const char* data = std::getenv("YORRA_TEST_DATA");
    if (!data)
        GTEST_SKIP() << "YORRA_TEST_DATA is not set";
    const auto entries = LoadFileSizeList(std::string(data) + "/ImageFileSave.ini");
    ASSERT_FALSE(entries.empty());
    for (const TFileSizeEntry& e : entries)
        EXPECT_GT(e.KiloBytes, 0) << e.Caption;
}

// A limit at or above the full size takes the whole picture without asking for any zoom; otherwise
// zooms are tried from 90 down in steps of 10 and the first whose size is within the limit wins.
TEST(FileSizeList, ChoiceTakesTheFullPictureOrTheFirstZoomThatFits) {
    // A cut-out of 150 000 bytes, shrinking by 20 000 bytes per step of 10.
    const std::map<int, std::int64_t> sizes = {{90, 130000}, {80, 110000}, {70, 102400},
                                               {60, 90000},  {50, 70000},  {40, 50000},
                                               {30, 30000},  {20, 10000},  {10, 5000}};
    std::vector<int> asked;
    const auto zoomed = [&](int zoom) {
        asked.push_back(zoom);
        return sizes.at(zoom);
    };
    using C = TFileSizeChoice;
    EXPECT_EQ(ChooseFileSizeZoom(200 * 1024, 150000, zoomed), (C{C::Full, 100}));
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(ChooseFileSizeZoom(150000, 150000, zoomed), (C{C::Full, 100})); // exactly met
    // 100 KB: 90 and 80 are too large, 70 meets the limit exactly.
    EXPECT_EQ(ChooseFileSizeZoom(100 * 1024, 150000, zoomed), (C{C::Zoomed, 70}));
    EXPECT_EQ(asked, (std::vector<int>{90, 80, 70}));
    // One byte under the 102400 of zoom 70, so it goes on to 60.
    EXPECT_EQ(ChooseFileSizeZoom(102399, 150000, zoomed), (C{C::Zoomed, 60}));
    EXPECT_EQ(ChooseFileSizeZoom(5000, 150000, zoomed), (C{C::Zoomed, 10}));
    // Below even the 5000 bytes of zoom 10, so no zoom fits; zero and negative limits never fit.
    EXPECT_EQ(ChooseFileSizeZoom(4999, 150000, zoomed).Kind, C::TooLarge);
    EXPECT_EQ(ChooseFileSizeZoom(0, 150000, zoomed).Kind, C::TooLarge);
    EXPECT_EQ(ChooseFileSizeZoom(-1024, 150000, zoomed).Kind, C::TooLarge);
}
