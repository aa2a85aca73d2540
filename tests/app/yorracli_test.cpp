/*
 * Runs the command-line front end in-process through RunYorraCli, with an injected clock, a
 * temporary program folder, string streams and a stop flag, then checks the exit code, standard
 * output (plain text or JSON) and standard error. YorraCliFixture writes the files the commands
 * read: the schedule table, the CP932 moon-gate, price and weekday files, and the settings file.
 * Run captures each call's result. YorraCliNextFixture adds entries and longer rotations so that
 * the "next" look-ahead crosses both the game's midnight and the real one. Several tests compare
 * the folder before and after a run to show that the commands only read.
 */
#include "app/YorraCli.h"
#include "core/YorraTime.h"
#include "schedule/ScheduleTable.h"
#include "storage/Cp932.h"

#include "TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>

namespace {

// Lets "now" and "next" without --at see a known time; tests change now before calling Run.
struct FixedClock : IClock {
    TLocalDateTime now = EncodeDateTime(2026, 12, 10, 12, 0);
    TLocalDateTime Now() const override { return now; }
};

struct CliRun {
    int code;
    std::string out, err;
};

// A small program folder: one entry at game 06:00 in "Tir", rotations, weekdays, settings.
struct YorraCliFixture : ::testing::Test {
    TempFolder dir;
    FixedClock clock;
    // Shared with RunYorraCli: "watch" keeps printing until this turns true, so a watch run ends
    // only once something sets it, here the clock in the watch test.
    std::atomic<bool> stop{false};

    void SetUp() override {
        TClientDataSet table;
        table.CreateDataSet(ScheduleTableFields());
        table.Append();
        table.FieldByName("Hour").SetAsInteger(6);
        table.FieldByName("Minutes").SetAsInteger(0);
        table.FieldByName("Area").SetAsString("Tir");
        table.FieldByName("Place").SetAsString("広場[羊毛]");
        // The CRLF in the memo comes back as the hint "a|b" in the JSON lines.
        table.FieldByName("Memo").SetAsString("a\r\nb");
        table.FieldByName("CheckVisible").SetAsBoolean(true);
        table.FieldByName("AlarmName").SetAsString("騎士アラーム");
        table.Post();
        table.SaveToFile(dir.Path() + "YorraPDA13.xml");
        dir.Write("PeriodicData/YorraPDAGate5.ini",
                  Utf8ToCp932("[MoonGate]\r\nGate1=ダンバートン\r\n"));
        dir.Write("PeriodicData/YorraPDAPrice.ini",
                  Utf8ToCp932("[Price]\r\nPosition1=バンホール\r\n"));
        dir.Write("YorraPDAWeek.ini", Utf8ToCp932("[Imbolic]\r\nName=日曜\r\n"));
        // PlusYooraMin is the stored correction in game minutes, used when --plus is absent;
        // AreaName picks the area that "next" follows by default. Both values are ASCII, so no
        // CP932 conversion is needed.
        dir.Write("YorraPDA.ini", "[SystemData]\r\nPlusYooraMin=20\r\nAreaName=Tir\r\n");
    }

    // One schedule row to append; a row with visible false is never listed by the commands.
    struct Entry {
        int hour, minutes;
        std::string area, place, alarm;
        bool visible = true;
        std::optional<int> leadHours, leadMinutes; // both unset: the default lead
    };
    // Appends entries to the fixture's schedule file.
    void AddEntries(const std::vector<Entry>& entries) {
        // Loads the file SetUp wrote, so its 06:00 Tir entry stays when the file is saved again.
        TClientDataSet table;
        table.LoadFromFile(dir.Path() + "YorraPDA13.xml");
        for (const Entry& e : entries) {
            table.Append();
            table.FieldByName("Hour").SetAsInteger(e.hour);
            table.FieldByName("Minutes").SetAsInteger(e.minutes);
            // An unset lead leaves StartHour2 and StartMinutes null; a lead of 0 and 0 makes an
            // entry show and start at the same moment.
            if (e.leadHours)
                table.FieldByName("StartHour2").SetAsInteger(*e.leadHours);
            if (e.leadMinutes)
                table.FieldByName("StartMinutes").SetAsInteger(*e.leadMinutes);
            table.FieldByName("Area").SetAsString(e.area);
            table.FieldByName("Place").SetAsString(e.place);
            table.FieldByName("CheckVisible").SetAsBoolean(e.visible);
            table.FieldByName("AlarmName").SetAsString(e.alarm);
            table.Post();
        }
        table.SaveToFile(dir.Path() + "YorraPDA13.xml");
    }

    CliRun Run(std::vector<std::string> args) {
        std::ostringstream out, err;
        // The folder comes from the fixture unless args carry --folder, as the watch test shows
        // with "/nowhere/".
        int code = RunYorraCli(args, clock, dir.Path(), out, err, stop);
        return {code, out.str(), err.str()};
    }
};

} // namespace

TEST_F(YorraCliFixture, NowAsJsonGivesTheClockAndTheList) {
    const std::string before = dir.Read("YorraPDA.ini");
    // 2005-03-27 00:09:00 is game 06:00 on real day 0, a Sunday.
    CliRun r = Run({"now", "--at", "2005-03-27 00:09:00.000", "--plus", "0", "--json"});
    ASSERT_EQ(r.code, 0) << r.err;
    const nlohmann::json j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["ClockText"], "06:00");
    EXPECT_EQ(j["CorrectedTime"], "2005-03-27 00:09:00.000");
    EXPECT_EQ(j["RealDays"], 0);
    // 360 is 6 × 60. One game minute lasts 1.5 real seconds, so 06:00 falls 540 s after day 0
    // begins; --plus 0 sets aside the stored 20.
    EXPECT_EQ(j["ElapsedYorraMinutes"], 360);
    // At game 06:00 of day 0 the moon-gate index is already 1 while the price index is still 0.
    // The gate turns at 06:00 and the price at 00:00, as the look-ahead tests show.
    EXPECT_EQ(j["MoonGateIndex"], 1);
    EXPECT_EQ(j["PriceIndex"], 0);
    EXPECT_EQ(j["BackPictureName"], "午前.bmp");
    EXPECT_EQ(j["WeekName"], "日曜");
    ASSERT_EQ(j["Lines"].size(), 5u);
    EXPECT_EQ(j["Lines"][0]["text"], "■Tir■");
    EXPECT_EQ(j["Lines"][1]["text"], "●ムーンゲート● ダンバートン");
    EXPECT_EQ(j["Lines"][2]["colour"], "#60CC60");
    // The "●" prefix marks an entry whose window has begun; an entry that is only inside its lead
    // time is listed without it.
    EXPECT_EQ(j["Lines"][3]["text"], "●06:00 - 09:00広場[羊毛]");
    EXPECT_EQ(j["Lines"][3]["hint"], "a|b");
    EXPECT_EQ(j["Lines"][3]["colour"], "#8080FF");
    EXPECT_EQ(j["Lines"][4]["text"], "○日曜○");
    EXPECT_EQ(dir.Read("YorraPDA.ini"), before); // nothing is written
}

TEST_F(YorraCliFixture, NowUsesTheStoredCorrectionAndTheClock) {
    // 00:08:30 is 510 real seconds; at 1.5 s a game minute that is 340 minutes, hence 05:40.
    clock.now = EncodeDateTime(2005, 3, 27, 0, 8, 30); // game 05:40 …
    CliRun r = Run({"now"});                           // … plus 20 stored minutes
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("ClockText: 06:00\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\n●06:00 - 09:00広場[羊毛]\n"), std::string::npos) << r.out;
}

TEST_F(YorraCliFixture, BadArgumentsGiveExitStatus2AndTheUsage) {
    const std::vector<std::vector<std::string>> usage = {
        {},
        {"later"},
        {"now", "--at"},
        {"now", "--at", "2005-02-30 00:00:00"},
        // Only the documented form: every field with all its digits, nothing around it.
        {"now", "--at", "2005-03-27 01:-1:00"},
        {"now", "--at", "2005-03-27 00:00:00.+50"},
        {"now", "--at", " 2005-03-27 00:00:00"},
        {"now", "--at", "2005-03-27 00:00:00 "},
        {"now", "--at", "2005-03-27 00:00:00.5"},
        {"now", "--at", "2005-3-27 00:00:00.000"},
        {"now", "--at", "2005-03-27T00:00:00.000"},
        {"now", "--plus", "x"},
        {"now", "--plus", "0x10"},
        {"now", "--bogus"},
        {"now", "extra"},
        {"now", "--hours", "2"},
        {"watch", "--json"},
        {"next", "--hours", "0"},
        {"next", "--hours", "48.5"},
        {"next", "--hours", "two"},
        {"next", "--area", "Tir", "--all-areas"},
        {"next", "--area"},
    };
    // Every malformed call must fail before any output: exit status 2, the usage text on err, and
    // an empty out.
    for (const auto& args : usage) {
        CliRun r = Run(args);
        EXPECT_EQ(r.code, 2) << ::testing::PrintToString(args);
        EXPECT_NE(r.err.find("usage: yorrapda-cli"), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
    // The documented forms, a negative correction and the limits are taken.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"now", "--at", "2005-03-27 00:09:00"},
          {"now", "--at", "2005-03-27 00:09:00.999", "--plus", "-17"},
          {"now", "--plus=-1439", "--json"},
          {"next", "--hours", "48"},
          {"next", "--hours", "0.5", "--area", "Tir"}}) {
        // Accepted forms: seconds without milliseconds, a three-digit millisecond part, a negative
        // --plus down to -1439, the --option=value form, and --hours from just above zero up to
        // 48, fractions included.
        CliRun r = Run(args);
        EXPECT_EQ(r.code, 0) << ::testing::PrintToString(args) << r.err;
    }
    // An area the schedule does not have is named with the ones it has.
    CliRun unknown = Run({"next", "--area", "Taillteann"});
    // An unknown area also gives status 2, but the message quotes the name asked for and lists the
    // schedule's areas.
    EXPECT_EQ(unknown.code, 2);
    EXPECT_NE(unknown.err.find("\"Taillteann\"; its areas: \"Tir\""), std::string::npos)
        << unknown.err;
}

TEST_F(YorraCliFixture, HelpForTheProgramAndEachCommandAndTheVersion) {
    CliRun program = Run({"--help"});
    EXPECT_EQ(program.code, 0);
    for (const char* command : {"now", "next", "watch", "--version"})
        EXPECT_NE(program.out.find(command), std::string::npos) << program.out;
    const std::vector<std::pair<std::string, std::vector<std::string>>> commands = {
        {"now", {"--at", "--plus", "--folder", "--json"}},
        {"next", {"--hours", "--area", "--all-areas", "--at", "--plus", "--folder", "--json"}},
        {"watch", {"--folder"}}};
    for (const auto& [command, options] : commands) {
        CliRun r = Run({command, "--help"});
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.err, "");
        for (const std::string& option : options)
            EXPECT_NE(r.out.find(option), std::string::npos) << command << ": " << r.out;
    }
    // watch has no --json, so its help must not mention it; -h is accepted in place of --help.
    EXPECT_EQ(Run({"watch", "-h"}).out.find("--json"), std::string::npos);
    CliRun version = Run({"--version"});
    EXPECT_EQ(version.code, 0);
    // rfind with position 0 returning 0 checks that the text starts with the program name.
    EXPECT_EQ(version.out.rfind("yorrapda-cli ", 0), 0u) << version.out;
}

TEST_F(YorraCliFixture, DamagedCurrentScheduleIsAnError) {
    // Truncated XML that cannot be parsed. The shipped default gets the same text, so no readable
    // table exists.
    dir.Write("YorraPDA13.xml", "<?xml version=\"1.0\"?><DATAPACKET");
    dir.Write("DefaultDB/YorraPDA13.xml", dir.Read("YorraPDA13.xml"));
    for (const char* command : {"now", "next"}) {
        CliRun damaged = Run({command});
        // A current schedule that cannot be read stops both commands with status 1 and nothing on
        // stdout, unlike a missing one in the next test.
        EXPECT_EQ(damaged.code, 1);
        EXPECT_EQ(damaged.out, "");
        EXPECT_NE(damaged.err.find("YorraPDA13.xml"), std::string::npos);
    }
}

TEST_F(YorraCliFixture, FreshFolderReadsTheShippedDefaultAndWithoutItStillTellsTheClock) {
    // Before the window program's first start only the shipped default exists.
    const std::string current = dir.Path() + "YorraPDA13.xml";
    dir.Write("DefaultDB/YorraPDA13.xml", dir.Read("YorraPDA13.xml"));
    // Removing both the schedule and the settings makes the run use the shipped default and no
    // stored correction.
    std::filesystem::remove(current);
    std::filesystem::remove(dir.Path() + "YorraPDA.ini");
    CliRun fresh = Run({"now", "--at", "2005-03-27 00:09:00.000"});
    EXPECT_EQ(fresh.code, 0);
    EXPECT_EQ(fresh.err, "");
    EXPECT_NE(fresh.out.find("\n■Tir■\n"), std::string::npos) << fresh.out;
    EXPECT_NE(fresh.out.find("\n●06:00 - 09:00広場[羊毛]\n"), std::string::npos) << fresh.out;
    EXPECT_FALSE(std::filesystem::exists(current)); // read only: nothing is copied
    EXPECT_FALSE(std::filesystem::exists(dir.Path() + "YorraPDA.ini"));

    // A damaged default, then none at all: the clock, the fixed lines, the reason on err.
    dir.Write("DefaultDB/YorraPDA13.xml", "<?xml version=\"1.0\"?><DATAPACKET");
    CliRun damaged = Run({"now", "--at", "2005-03-27 00:09:00.000"});
    EXPECT_EQ(damaged.code, 0);
    // A damaged default still gives status 0; the reason on err names the current path, not the
    // DefaultDB one.
    EXPECT_NE(damaged.err.find(current), std::string::npos) << damaged.err;
    std::filesystem::remove_all(dir.Path() + "DefaultDB");
    CliRun none = Run({"now", "--at", "2005-03-27 00:09:00.000", "--json"});
    EXPECT_EQ(none.code, 0);
    EXPECT_NE(none.err.find(current + ": the schedule file is missing"), std::string::npos)
        << none.err;
    const nlohmann::json j = nlohmann::json::parse(none.out);
    EXPECT_EQ(j["ClockText"], "06:00");
    std::vector<std::string> lines;
    for (const auto& line : j["Lines"])
        lines.push_back(line["text"]);
    // Without a schedule or settings, the area header is empty ("■■") and only the gate, price and
    // weekday lines remain.
    EXPECT_EQ(lines, (std::vector<std::string>{"■■", "●ムーンゲート● ダンバートン",
                                               "●プライス● バンホール", "○日曜○"}));
    // The look-ahead still tells the moon gate and the merchant.
    CliRun next = Run({"next", "--at", "2005-03-27 00:08:00.000", "--plus", "0", "--hours", "0.1"});
    EXPECT_EQ(next.code, 0);
    EXPECT_EQ(next.out, "2005-03-27 00:09:00  06:00  ●ムーンゲート● ダンバートン\n");
    EXPECT_FALSE(std::filesystem::exists(current));
}

TEST_F(YorraCliFixture, WatchPrintsAGameMinuteLineUntilAskedToStop) {
    // A clock that asks the watch to stop once it has been read twice.
    struct StoppingClock : IClock {
        std::atomic<bool>* stop;
        mutable int reads = 0;
        TLocalDateTime Now() const override {
            if (++reads > 1)
                *stop = true;
            // 20 × 1500 ms is 30 s, which is 20 game minutes, so with the stored correction of 20
            // the watch sees game 06:00.
            return EncodeDateTime(2005, 3, 27, 0, 9, 0) - 20 * 1500;
        }
    } stopping;
    stopping.stop = &stop;
    std::ostringstream out, err;
    // The --folder option takes the place of the "/nowhere/" folder passed to RunYorraCli.
    EXPECT_EQ(RunYorraCli({"watch", "--folder", dir.Path()}, stopping, "/nowhere/", out, err, stop),
              0);
    EXPECT_EQ(out.str(), "06:00 ダンバートン バンホール 1\n");
}

namespace {

// A PC clock text of the look-ahead's JSON form, back to milliseconds.
TLocalDateTime ParseJsonTime(const std::string& text) {
    int y, mo, d, h, mi, sec, ms;
    // All seven fields must match, so a time without its milliseconds fails the test.
    EXPECT_EQ(
        std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d.%3d", &y, &mo, &d, &h, &mi, &sec, &ms),
        7)
        << text;
    return EncodeDateTime(y, mo, d, h, mi, sec, ms);
}

} // namespace

// Ten real minutes before midnight, with 20 game minutes of correction (30 s): the game day
// turns at 23:59:30, the real day at 00:00, and a game day later everything comes again.
struct YorraCliNextFixture : YorraCliFixture {
    void SetUp() override {
        YorraCliFixture::SetUp();
        // The entry with an empty area is listed whatever area is followed, with "*" in the area
        // column; the invisible Tir entry is never listed.
        AddEntries({{23, 30, "", "夜の広場", "アルバイトアラーム", true, {}, {}},
                    // Listed from its own time on: one moment for both.
                    {17, 40, "Dunbarton", "門", "フレッタアラーム", true, 0, 0},
                    {5, 30, "Tir", "隠れた", "騎士アラーム", false, {}, {}}});
        dir.Write("PeriodicData/YorraPDAGate5.ini",
                  Utf8ToCp932("[MoonGate]\r\nGate1=ダンバートン\r\nGate2=イメンマハ\r\n"
                              "Gate3=タルティーン\r\n"));
        dir.Write("PeriodicData/YorraPDAPrice.ini",
                  Utf8ToCp932("[Price]\r\nPosition1=バンホール\r\nPosition2=ケルラ\r\n"));
    }
    // One real hour from 23:50 with a correction of 20 game minutes. A game day lasts 36 real
    // minutes, so the hour covers a game day and a bit more.
    const std::vector<std::string> Args = {
        "next", "--at", "2026-12-11 23:50:00.000", "--plus", "20", "--hours", "1"};
};

TEST_F(YorraCliNextFixture, NextTellsTheRealTimesOverTheGameAndTheRealMidnight) {
    // Trace: 23:50:00 is game 17:40. The 23:30 entry shows one game hour ahead at 22:30 (23:57:15)
    // and starts 90 s later; the price turns at 23:59:30. Every row comes back 36 minutes later,
    // while the gate cycles through its three names and the price through its two.
    CliRun r = Run(Args);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, "2026-12-11 23:57:15  22:30  23:30 - 02:30夜の広場  *  アルバイトアラーム\n"
                     "2026-12-11 23:58:45  23:30  ●23:30 - 02:30夜の広場  *  アルバイトアラーム\n"
                     "2026-12-11 23:59:30  00:00  ●プライス● バンホール\n"
                     "2026-12-12 00:07:00  05:00  06:00 - 09:00広場[羊毛]  Tir  騎士アラーム\n"
                     "2026-12-12 00:08:30  06:00  ●ムーンゲート● タルティーン\n"
                     "2026-12-12 00:08:30  06:00  ●06:00 - 09:00広場[羊毛]  Tir  騎士アラーム\n"
                     "2026-12-12 00:33:15  22:30  23:30 - 02:30夜の広場  *  アルバイトアラーム\n"
                     "2026-12-12 00:34:45  23:30  ●23:30 - 02:30夜の広場  *  アルバイトアラーム\n"
                     "2026-12-12 00:35:30  00:00  ●プライス● ケルラ\n"
                     "2026-12-12 00:43:00  05:00  06:00 - 09:00広場[羊毛]  Tir  騎士アラーム\n"
                     "2026-12-12 00:44:30  06:00  ●ムーンゲート● ダンバートン\n"
                     "2026-12-12 00:44:30  06:00  ●06:00 - 09:00広場[羊毛]  Tir  騎士アラーム\n");
    // The stored correction is the default; another area is followed on request.
    dir.Write("YorraPDA.ini", "[SystemData]\r\nPlusYooraMin=20\r\nAreaName=Dunbarton\r\n");
    // 0.2 hours is 12 minutes, so the 00:07:00 Tir row falls outside. The stored AreaName
    // Dunbarton adds the Dunbarton entry at 23:50:00, where its zero lead gives one line.
    CliRun stored = Run({"next", "--at", "2026-12-11 23:50:00.000", "--hours", "0.2"});
    const std::string anyArea =
        "2026-12-11 23:57:15  22:30  23:30 - 02:30夜の広場  *  アルバイトアラーム\n"
        "2026-12-11 23:58:45  23:30  ●23:30 - 02:30夜の広場  *  アルバイトアラーム\n"
        "2026-12-11 23:59:30  00:00  ●プライス● バンホール\n";
    EXPECT_EQ(stored.out,
              "2026-12-11 23:50:00  17:40  ●17:40 - 20:40門  Dunbarton  フレッタアラーム\n" +
                  anyArea)
        << stored.err;
    CliRun tir =
        Run({"next", "--at", "2026-12-11 23:50:00.000", "--hours", "0.2", "--area", "Tir"});
    // --area Tir overrides the stored Dunbarton, which leaves only the entries without an area.
    EXPECT_EQ(tir.out, anyArea) << tir.err;
}

TEST_F(YorraCliNextFixture, NextAsJsonForEveryAreaAndEveryMomentExact) {
    std::vector<std::string> args = Args;
    args.insert(args.end(), {"--all-areas", "--json"});
    CliRun r = Run(args);
    ASSERT_EQ(r.code, 0) << r.err;
    const nlohmann::json events = nlohmann::json::parse(r.out);
    ASSERT_TRUE(events.is_array());
    // 14 events: the 12 rows of the Tir run, plus the Dunbarton 17:40 entry at 23:50:00 and again
    // 36 minutes later at 00:26:00.
    ASSERT_EQ(events.size(), 14u);

    const nlohmann::json& first = events[0]; // at the very millisecond asked for
    EXPECT_EQ(first["time"], "2026-12-11 23:50:00.000");
    EXPECT_EQ(first["gameTime"], "17:40");
    EXPECT_EQ(first["kind"], "entry");
    EXPECT_EQ(first["text"], "●17:40 - 20:40門");
    EXPECT_EQ(first["area"], "Dunbarton");
    EXPECT_EQ(first["alarmName"], "フレッタアラーム");
    EXPECT_EQ(first["becomesVisible"], true);
    EXPECT_EQ(first["startsRunning"], true);
    const nlohmann::json& visible = events[1];
    EXPECT_EQ(visible["text"], "23:30 - 02:30夜の広場");
    EXPECT_EQ(visible["area"], "");
    EXPECT_EQ(visible["becomesVisible"], true);
    EXPECT_EQ(visible["startsRunning"], false);
    const nlohmann::json& price = events[3];
    EXPECT_EQ(price["kind"], "price");
    EXPECT_EQ(price["time"], "2026-12-11 23:59:30.000");
    EXPECT_EQ(price["text"], "●プライス● バンホール");
    EXPECT_EQ(price["entry"], "バンホール");
    // 2026-12-12 is real day 7930 counted from 2005-03-27. Forty game days fit in a real day, and
    // the 30 s correction makes that day's first game day begin at 23:59:30, so its price index is
    // 7930 × 40.
    EXPECT_EQ(price["index"], 7930 * 40);
    const nlohmann::json& gate = events[5];
    EXPECT_EQ(gate["kind"], "moonGate");
    EXPECT_EQ(gate["gameTime"], "06:00");
    EXPECT_EQ(gate["entry"], "タルティーン");
    // The gate turns at 06:00 of the same game day and is one index ahead, matching index 1 on day
    // 0 in the first test.
    EXPECT_EQ(gate["index"], 7930 * 40 + 1);

    std::string previous;
    for (const nlohmann::json& e : events) {
        const std::string time = e["time"];
        // The fixed-width time text sorts as a string, so this checks that the events come in time
        // order.
        EXPECT_LE(previous, time);
        previous = time;
        // The game clock turns to the listed minute at exactly that millisecond.
        const TLocalDateTime t = ParseJsonTime(time);
        const TYorraTimeInfo at = ComputeYorraTime(t, 20);
        // One millisecond earlier must still show the previous game minute; (x + 1439) % 1440
        // wraps 00:00 back to 23:59.
        const TYorraTimeInfo before = ComputeYorraTime(t - 1, 20);
        EXPECT_EQ(at.ClockText(), e["gameTime"].get<std::string>()) << time;
        EXPECT_EQ(before.MinuteOfDay, (at.MinuteOfDay + 1439) % 1440) << time;
        if (e["kind"] == "moonGate") {
            EXPECT_EQ(at.MoonGateIndex, e["index"]);
            EXPECT_EQ(before.MoonGateIndex + 1, at.MoonGateIndex);
        } else if (e["kind"] == "price") {
            EXPECT_EQ(at.PriceIndex, e["index"]);
            EXPECT_EQ(before.PriceIndex + 1, at.PriceIndex);
        }
        EXPECT_NE(e["text"], "隠れた");
    }
}
