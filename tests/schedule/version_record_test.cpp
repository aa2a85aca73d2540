/*
 * Checks the version-record helpers: filling placeholders in a text from a record of version
 * entries, cutting FileVersion into four dotted parts, reading entries from the running program's
 * own record, and taking a web address out of a menu choice. A record is built here from name and
 * value pairs, and each test hands it to the function under test and compares the whole output
 * string.
 */
#include "schedule/VersionRecord.h"

#include <gtest/gtest.h>

namespace {

// Builds a record holding the seven entries the placeholders name; only FileVersion varies, so
// each case can choose the version to be cut.
TVersionRecord Record(const std::string& fileVersion) {
    return {{"CompanyName", "よらぴ工房"},        {"FileDescription", "お供"},
            {"FileVersion", fileVersion},         {"InternalName", "YorraPDA"},
            {"LegalCopyright", "(C) よらぴ"},     {"OriginalFilename", "YorraPDA.exe"},
            {"ProductName", "よらぴぃーでーえー"}};
}

// Each placeholder is an entry name in capitals between percent signs; every occurrence is
// replaced, and the text around it, newlines included, passes through unchanged.
TEST(FillVersionPlaceholders, ReplacesEveryEntryEverywhere) {
    EXPECT_EQ(FillVersionPlaceholders("%INTERNALNAME%\nVer %FILEVERSION% (β版)\n%LEGALCOPYRIGHT%",
                                      Record("1.2.3.4")),
              "YorraPDA\nVer 1.2.3.4 (β版)\n(C) よらぴ");
    EXPECT_EQ(FillVersionPlaceholders("%COMPANYNAME%/%FILEDESCRIPTION%/%ORIGINALFILENAME%/"
                                      "%PRODUCTNAME%/%PRODUCTNAME%",
                                      Record("1")),
              "よらぴ工房/お供/YorraPDA.exe/よらぴぃーでーえー/よらぴぃーでーえー");
    // A missing entry and an unknown placeholder.
    EXPECT_EQ(FillVersionPlaceholders("[%COMPANYNAME%][%OTHER%]", {}), "[][%OTHER%]");
}

TEST(FillVersionPlaceholders, CutsTheFileVersionIntoFourParts) {
    struct Case {
        const char* version;
        const char* expected;
    };
    // Parts are read left to right at each dot: "2.10" gives 2 and 10 with the last two parts
    // empty, "1..3" keeps an empty second part, and an empty version gives four empty parts.
    const Case cases[] = {
        {"1.2.3.4", "1|2|3|4"},
        {"2.10", "2|10||"},
        {"5.6.7.8.9", "5|6|7|8"}, // parts beyond the fourth are ignored
        {"", "|||"},
        {"1..3", "1||3|"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FillVersionPlaceholders("%MFILEVERSION%|%NFILEVERSION%|%RFILEVERSION%|"
                                          "%BFILEVERSION%",
                                          Record(c.version)),
                  c.expected)
            << c.version;
}

// The record comes from the built program, so only its shape is checked: a non-empty version made
// of digits and dots, a fixed InternalName, and an empty string for an entry the record lacks.
TEST(ProgramVersionRecord, CarriesTheBuildsVersionAndNames) {
    const TVersionRecord record = ProgramVersionRecord();
    const std::string version = ReadVersionString(record, "FileVersion");
    EXPECT_FALSE(version.empty());
    EXPECT_EQ(version.find_first_not_of("0123456789."), std::string::npos) << version;
    EXPECT_EQ(ReadVersionString(record, "InternalName"), "YorraPDA");
    EXPECT_EQ(ReadVersionString(record, "NoSuchEntry"), "");
}

TEST(WebAddressOfChoice, TakesTheAddressFromItsSchemeOn) {
    EXPECT_EQ(WebAddressOfChoice("ほーむぺーじ http://example.jp/a"), "http://example.jp/a");
    EXPECT_EQ(WebAddressOfChoice("HTTPS://Example.jp/B"), "HTTPS://Example.jp/B");
    EXPECT_EQ(WebAddressOfChoice("see https://a.jp and http://b.jp"),
              "https://a.jp and http://b.jp");
    EXPECT_EQ(WebAddressOfChoice("ftp://example.jp"), "");
    EXPECT_EQ(WebAddressOfChoice(""), "");
}

} // namespace
