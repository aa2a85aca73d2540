// Damaged, odd and unwritable input for every reader of the program folder: each gets an error
// that names the file (which the windows show in Japanese) or the documented default, never a
// crash, and no user file is shortened or lost.
#include "core/UserFolders.h"
#include "core/YorraClockIni.h"
#include "core/YorraTime.h"
#include "core/YorraWeeksList.h"
#include "memo/MemoTables.h"
#include "schedule/RotationList.h"
#include "schedule/ScheduleTable.h"
#include "storage/ClientDataSet.h"
#include "storage/Cp932.h"
#include "storage/FileError.h"
#include "storage/IniFile.h"
#include "storage/YorraClockPathAndFile.h"

#include "FakeSoundDevice.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string Shipped(const std::string& relative) {
    std::ifstream in(std::string(std::getenv("YORRA_TEST_DATA")) + "/" + relative,
                     std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Odd INI contents: binary junk with NUL bytes and lone CRs, a very long line and value, keys
// before any section, a broken section header.
std::vector<std::pair<const char*, std::string>> OddIniTexts() {
    std::string junk;
    for (int i = 0; i < 4096; ++i)
        junk += static_cast<char>((i * 131 + 7) % 256);
    return {
        {"binary junk", junk},
        {"a very long line", std::string(300000, 'x') + "\r\n"},
        {"a very long value", "[SystemData]\r\nWindowLeft=" + std::string(100000, '9') +
                                  "\r\nAreaName=" + std::string(100000, '\x82') + "\r\n"},
        {"keys before any section", "WindowLeft=5\r\n=\r\n==\r\n[\r\n[]\r\n]\r\n"},
        {"no line ends", "[SystemData"},
    };
}

// Runs what the check says with the rights of an ordinary user in a folder that user may read
// but not write; its result comes back as the exit code of a child process.
bool AsUserInAReadOnlyFolder(const std::string& folder, const std::function<bool()>& check) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (geteuid() == 0) {
            // root may write anywhere: the check runs as "nobody", who may only read here
            chmod(folder.c_str(), 0755);
            if (setgid(65534) != 0 || setuid(65534) != 0)
                _exit(2);
        } else {
            chmod(folder.c_str(), 0555);
        }
        bool passed = false;
        try {
            passed = check();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
        }
        _exit(passed ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    chmod(folder.c_str(), 0700);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

TEST(BadInput, EveryTableDamagedOrTruncatedIsAnErrorNamingItAndStaysAsItWas) {
    struct TTable {
        const char* shipped;
        const char* name;
        std::vector<TFieldDef> fields;
    };
    const TTable tables[] = {
        {"DefaultDB/YorraPDA13.xml", "YorraPDA13.xml", ScheduleTableFields()},
        {"DefaultDB/YorraPDAMemo17.xml", "YorraPDAMemo17.xml", MemoTableFields()},
        {"DefaultDB/YorraPDAAddres4.xml", "YorraPDAAddres4.xml", AddressTableFields()},
        {"DefaultDB/YorraPDAAddres4.xml", "YorraPDASoulStream.xml", AddressTableFields()},
    };
    TempFolder dir;
    for (const TTable& t : tables) {
        const std::string whole = Shipped(t.shipped);
        ASSERT_GT(whole.size(), 200u) << t.shipped;
        std::vector<std::pair<std::string, std::string>> damaged = {
            {"empty", ""},
            {"binary junk", std::string("\x00\xff\xfe<DATAPACKET", 14)},
            {"junk after the end", whole + "<ROW"},
            {"a text where a number belongs", whole.substr(0, whole.find("<ROW ") + 5) +
                                                  "ID=\"x\" " +
                                                  whole.substr(whole.find("<ROW ") + 5)},
        };
        for (std::size_t cut : {whole.size() / 10, whole.size() / 2, whole.size() - 10})
            damaged.push_back({"cut at " + std::to_string(cut), whole.substr(0, cut)});
        for (const auto& [what, bytes] : damaged) {
            const std::string file = dir.Write(t.name, bytes);
            TClientDataSet table(t.fields);
            try {
                table.LoadFromFile(file);
                ADD_FAILURE() << t.name << ", " << what << ": loaded";
            } catch (const std::exception& e) {
                EXPECT_NE(std::string(e.what()).find(t.name), std::string::npos)
                    << t.name << ", " << what << ": " << e.what();
                EXPECT_NE(UserErrorText(e, dir.Path()).find(std::string("「") + t.name + "」"),
                          std::string::npos);
            }
            EXPECT_EQ(dir.Read(t.name), bytes) << t.name << ", " << what;
        }
    }
}

TEST(BadInput, OddIniFilesGiveDefaultsAndLoseNoneOfTheUsersBytes) {
    for (const auto& [what, text] : OddIniTexts()) {
        SCOPED_TRACE(what);
        TempFolder dir;
        // The settings: documented defaults where a value is unreadable; what was in the file
        // stays in it (the missing keys are added).
        dir.Write("YorraPDA.ini", text);
        FakeSoundDevice sound;
        TYorraClockIni ini(dir.Path(), sound);
        EXPECT_GE(ini.WindowLeft(), -100000);
        EXPECT_EQ(ini.PlusYooraMin(), 0);
        const std::string after = dir.Read("YorraPDA.ini");
        EXPECT_GE(after.size(), text.size());
        EXPECT_NE(after.find("WindowActiveShotCut=Ctrl+Alt+D"), std::string::npos);

        // The weekday texts: the weekday lines still come.
        const std::string week = dir.Write("YorraPDAWeek.ini", text);
        TYorraWeeksList weeks(week);
        std::vector<TListLine> lines;
        weeks.AppendWeekLines(lines, YorraBaseDate);
        EXPECT_FALSE(lines.empty());
        EXPECT_EQ(dir.Read("YorraPDAWeek.ini"), text);

        // The rotation lists: nothing readable is an empty list, and the file is not touched.
        const std::string gate = dir.Write("PeriodicData/YorraPDAGate5.ini", text);
        EXPECT_LE(ReadRotationFile(gate, MoonGateRotation).size(), 100u);
        EXPECT_EQ(dir.Read("PeriodicData/YorraPDAGate5.ini"), text);

        // The map list: no continent, no area.
        dir.Write("Map/Map.ini", text);
        TNoUserFolders folders;
        TYorraClockPathAndFile paths(dir.Path(), folders);
        EXPECT_EQ(paths.GetContinentNames(), "");
        std::string continent = "?";
        int x = -1, y = -1;
        paths.GetAreaPosition("Tir", continent, x, y);
        EXPECT_EQ(continent, "");
    }
}

// The walk ends after "Map100": the areas beyond it are not there for the program.
TEST(BadInput, AMapListOf200SectionsAnswersForItsFirst100) {
    TempFolder dir;
    std::string text;
    for (int i = 1; i <= 200; ++i) {
        const std::string n = std::to_string(i);
        text += "[Map" + n + "]\r\nAreaName=エリア" + n + "\r\nContinentName=大陸" +
                std::to_string(i % 7) + "\r\nX=" + n + "\r\nY=" + n + "\r\nTopArea=エリア" +
                std::to_string(i % 200 + 1) + ",,,\r\nGridWidth=" + n + "\r\n";
    }
    dir.Write("Map/Map.ini", Utf8ToCp932(text));
    TNoUserFolders folders;
    TYorraClockPathAndFile paths(dir.Path(), folders);
    EXPECT_EQ(SplitListLines(paths.GetContinentNames()).size(), 7u);
    std::size_t areas = 0;
    for (const std::string& c : SplitListLines(paths.GetContinentNames()))
        areas += SplitListLines(paths.GetAreaNames(c)).size();
    EXPECT_EQ(areas, 100u);
    std::string continent;
    int x = 0, y = 0;
    paths.GetAreaPosition("エリア100", continent, x, y);
    EXPECT_EQ(continent, "大陸2");
    EXPECT_EQ(x, 100);
    paths.GetAreaPosition("エリア150", continent, x, y);
    EXPECT_EQ(continent, "");
    std::vector<std::string> top, bottom, left, right;
    paths.GetAreaNeighbours("エリア100", top, bottom, left, right);
    EXPECT_EQ(top.front(), "エリア101");
    int gx, gy, gw, gh;
    paths.GetAreaGrid("エリア50", gx, gy, gw, gh);
    EXPECT_EQ(gw, 50);
}

TEST(BadInput, AReadOnlyProgramFolderReadsEverythingAndRefusesSavesClearly) {
    TempFolder dir;
    const std::string schedule = Shipped("DefaultDB/YorraPDA13.xml");
    dir.Write("YorraPDA13.xml", schedule);
    // A complete settings file whose sounds are there, as after a start.
    for (const char* name : {"YorraPDAOpenWindow", "YorraPDAOk", "YorraPDACancel", "YorraPDAClick",
                             "YorraPDAMetronome_a", "YorraPDAMetronome_b",
                             "DefaultAlarmSound/ArbeitAlarm", "DefaultAlarmSound/KnightAlarm",
                             "DefaultAlarmSound/FurettaAlarm", "DefaultAlarmSound/UserAlarm"})
        dir.Write(std::string(name) + ".wav", "RIFF");
    {
        FakeSoundDevice sound;
        TYorraClockIni complete(dir.Path(), sound);
    }
    const std::string settings = dir.Read("YorraPDA.ini");
    const std::string folder = dir.Path().substr(0, dir.Path().size() - 1);

    EXPECT_TRUE(AsUserInAReadOnlyFolder(folder, [&] {
        // The settings read without writing; a change cannot be stored and says why.
        FakeSoundDevice sound;
        TYorraClockIni ini(dir.Path(), sound);
        bool refused = false;
        try {
            ini.SetWindowLeft(ini.WindowLeft() + 1);
        } catch (const std::exception& e) {
            refused = UserErrorText(e, dir.Path()).find("「YorraPDA.ini」") != std::string::npos;
        }
        // The table loads; its save fails naming it and leaves the file whole.
        TClientDataSet table(ScheduleTableFields());
        table.LoadFromFile(dir.Path() + "YorraPDA13.xml");
        table.Append();
        table.FieldByName("Place").SetAsString("どこか");
        table.Post();
        bool saveRefused = false;
        try {
            table.SaveToFile(dir.Path() + "YorraPDA13.xml");
        } catch (const std::exception& e) {
            saveRefused = std::string(e.what()).find("YorraPDA13.xml") != std::string::npos;
        }
        return refused && saveRefused && table.RecordCount() > 0;
    }));
    EXPECT_EQ(dir.Read("YorraPDA13.xml"), schedule);
    EXPECT_EQ(dir.Read("YorraPDA.ini"), settings);
}
