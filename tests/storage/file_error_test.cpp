/*
 * Checks how file failures reach the user and where the program's file code raises them. A
 * TFileError carries a path, a failure kind, the system's reason and an optional step.
 * UserErrorText turns it into a Japanese message, with the path shown relative to the program
 * folder, while what() keeps an English line. The other tests make real loads and saves fail in a
 * temporary folder and compare the kind and reason thrown. The last test plants look-alikes of
 * temporary save files and checks what RemoveStaleTemporaryFiles deletes and what WriteFileAtomic
 * leaves behind.
 */
#include "schedule/ScheduleTable.h"
#include "storage/AtomicFile.h"
#include "storage/ClientDataSet.h"
#include "storage/FileError.h"
#include "storage/IniFile.h"
#include "storage/YorraClockPathAndFile.h"

#include "TempFolder.h"

#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

namespace fs = std::filesystem;

// A path inside the folder is shown relative to it (DefaultDB/YorraPDA13.xml), and one outside
// keeps its full path; each message is the kind's sentence, a newline, then the reason.
TEST(FileError, JapaneseTextNamesTheFileAndKeepsTheReason) {
    const std::string folder = "/opt/YorraPDA/";
    struct Case {
        TFileError error;
        const char* text;
    } cases[] = {
        {{folder + "YorraPDA13.xml", TFileFailure::Read, "Permission denied", "cannot read"},
         "「YorraPDA13.xml」がよめないよ…\nPermission denied"},
        {{folder + "DefaultDB/YorraPDA13.xml", TFileFailure::Missing, "No such file or directory"},
         "「DefaultDB/YorraPDA13.xml」がみつからないよ…\nNo such file or directory"},
        {{folder + "YorraPDAMemo17.xml", TFileFailure::Damaged, "field \"ID\" not found"},
         "「YorraPDAMemo17.xml」がこわれてるみたいで、よめないよ…\nfield \"ID\" not found"},
        {{"/home/me/other.ini", TFileFailure::Write, "No space left on device", "cannot write"},
         "「/home/me/other.ini」にかきこめないよ…\nNo space left on device"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UserErrorText(c.error, folder), c.text);
    // The English text for standard error keeps the step.
    EXPECT_STREQ(cases[0].error.what(),
                 "/opt/YorraPDA/YorraPDA13.xml: cannot read: Permission denied");
    // The step is optional: this error was built without one, so what() is only the path and the
    // reason.
    EXPECT_STREQ(cases[1].error.what(),
                 "/opt/YorraPDA/DefaultDB/YorraPDA13.xml: No such file or directory");
    // Any other failure gets the program's apology and its text.
    EXPECT_EQ(UserErrorText(std::runtime_error("filter \"x\": bad"), folder),
              "ごめんね、うまくいかなかったよ…\nfilter \"x\": bad");
}

TEST(FileError, TheTableAndTheSavesSayWhatFailed) {
    TempFolder dir;
    TClientDataSet table;
    // Runs action and returns the kind and reason of the TFileError it throws; when nothing is
    // thrown it returns Read with a marker text, which fails every comparison below.
    auto failure = [](auto&& action) {
        try {
            action();
        } catch (const TFileError& e) {
            return std::pair(e.Failure(), e.Reason());
        }
        return std::pair(TFileFailure::Read, std::string("no TFileError"));
    };
    using P = std::pair<TFileFailure, std::string>;
    EXPECT_EQ(failure([&] { table.LoadFromFile(dir.Path() + "none.xml"); }),
              P(TFileFailure::Missing, "No such file or directory"));
    // Writing a file inside folder.xml makes folder.xml a directory, so loading it fails with the
    // reason "Is a directory".
    dir.Write("folder.xml/x", "");
    EXPECT_EQ(failure([&] { table.LoadFromFile(dir.Path() + "folder.xml"); }),
              P(TFileFailure::Read, "Is a directory"));
    // A file cut off inside its XML declaration, which cannot be parsed.
    const std::string damaged = dir.Write("damaged.xml", "<?xml");
    EXPECT_EQ(failure([&] { table.LoadFromFile(damaged); }).first, TFileFailure::Damaged);
    // The failed load leaves the table closed.
    EXPECT_FALSE(table.Active());

    // With the table created, the save's failure comes from the missing parent folders and is
    // reported as Write.
    table.CreateDataSet(ScheduleTableFields());
    EXPECT_EQ(failure([&] { table.SaveToFile(dir.Path() + "no/folder/YorraPDA13.xml"); }),
              P(TFileFailure::Write, "No such file or directory"));
    TIniFile ini(dir.Path() + "no/YorraPDA.ini");
    EXPECT_EQ(failure([&] { ini.WriteString("SystemData", "WindowMode", "2"); }),
              P(TFileFailure::Write, "No such file or directory"));
}

TEST(AtomicFile, StartRemovesOnlyTheStaleTemporaryFilesOfSavedFiles) {
    TempFolder dir;
    // The names the program saves, built with no user folders; removal matches only against these.
    const std::vector<std::string> saved =
        TYorraClockPathAndFile(dir.Path(), TNoUserFolders()).GetSavedFileNames();
    // A saved name, a dot and six letters or digits, in the top folder or in a subfolder such as
    // PeriodicData.
    const std::vector<std::string> stale = {"YorraPDA.ini.Ab12Cd", "YorraPDA13.xml.zzzzzz",
                                            "YorraPDAMemo17.xml.000000",
                                            "PeriodicData/YorraPDAGate5.ini.QwErTy"};
    // Near misses: a suffix of the wrong length or with a non-alphanumeric character, other case,
    // another separator, an extra ending, or a base that is not a saved name in that folder.
    const std::vector<std::string> kept = {"YorraPDA.ini",
                                           "YorraPDA.ini.Ab12C", // five letters
                                           "YorraPDA.ini.Ab12Cde",
                                           "YorraPDA.ini.Ab-2Cd", // seven, and not a letter
                                           "yorrapda.ini.Ab12Cd",
                                           "notes.txt.Ab12Cd", // not a file the program saves
                                           "YorraPDAWeek.ini.Ab12Cd",
                                           "DefaultDB/YorraPDA13.xml.Ab12Cd",
                                           "YorraPDA13.xmlXAb12Cd",
                                           "YorraPDA13.xml.Ab12Cd.bak"};
    for (const auto& name : stale)
        dir.Write(name, "partial");
    for (const auto& name : kept)
        dir.Write(name, "mine");
    // A folder and a link of the pattern are left alone, and so is what the link names.
    fs::create_directory(dir.Path() + "YorraPDA.ini.Folder");
    fs::create_symlink(dir.Path() + "notes.txt.Ab12Cd", dir.Path() + "YorraPDA.ini.Linked");
    // A save running in another copy of the program holds its file locked.
    const std::string running = dir.Write("YorraPDAAddres4.xml.Runs01", "being written");
    // An exclusive flock marks a save still in progress in another process, so the removal must
    // leave that file while the lock is held.
    const int fd = ::open(running.c_str(), O_RDONLY);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);

    RemoveStaleTemporaryFiles(saved);
    for (const auto& name : stale)
        EXPECT_FALSE(fs::exists(dir.Path() + name)) << name;
    for (const auto& name : kept)
        EXPECT_EQ(dir.Read(name), "mine") << name;
    EXPECT_TRUE(fs::is_directory(dir.Path() + "YorraPDA.ini.Folder"));
    EXPECT_TRUE(fs::is_symlink(dir.Path() + "YorraPDA.ini.Linked"));
    EXPECT_TRUE(fs::exists(running));
    ::close(fd);
    // After the close releases the lock, the same name counts as stale.
    RemoveStaleTemporaryFiles(saved); // once that copy is gone, so is its file
    EXPECT_FALSE(fs::exists(running));

    // A save leaves nothing beside its file.
    WriteFileAtomic(dir.Path() + "YorraPDA13.xml", "new");
    // Each entry of the folder is checked, so a temporary left by the save under any suffix would
    // be caught.
    for (const auto& entry : fs::directory_iterator(dir.Path()))
        EXPECT_FALSE(IsTemporaryFileOf(entry.path().filename().string(), "YorraPDA13.xml"))
            << entry.path();
}
