#include "platform/RecycleBin.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

// Points the desktop's data folder (where the home trash lies) at a temporary folder for the
// test's time.
class DataHome {
  public:
    explicit DataHome(const std::string& folder) {
        if (const char* old = std::getenv("XDG_DATA_HOME"))
            old_ = old;
        ::setenv("XDG_DATA_HOME", folder.c_str(), 1);
    }
    ~DataHome() {
        if (old_.empty())
            ::unsetenv("XDG_DATA_HOME");
        else
            ::setenv("XDG_DATA_HOME", old_.c_str(), 1);
    }

  private:
    std::string old_;
};

} // namespace

// The data folder does not exist yet: the trash is made there (Qt by itself would drop the
// file into "files/" below the working folder).
TEST(FreedesktopRecycleBin, MovesTheFileIntoTheTrashWhereItCanBePutBack) {
    TempFolder dir;
    DataHome home(dir.Path() + "data");
    const std::string file = dir.Write("マビノギ/スクリーンショット/shot.jpg", "picture");
    TFreedesktopRecycleBin bin;
    std::string reason;
    ASSERT_TRUE(bin.MoveToRecycleBin(file, reason)) << reason;
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(dir.Read("data/Trash/files/shot.jpg"), "picture");
    EXPECT_TRUE(std::filesystem::exists(dir.Path() + "data/Trash/info/shot.jpg.trashinfo"));
    EXPECT_FALSE(std::filesystem::exists("files/shot.jpg"));
}

TEST(FreedesktopRecycleBin, AFileThatIsNotThereIsReportedNotMoved) {
    TempFolder dir;
    DataHome home(dir.Path() + "data");
    TFreedesktopRecycleBin bin;
    std::string reason;
    EXPECT_FALSE(bin.MoveToRecycleBin(dir.Path() + "gone.jpg", reason));
    EXPECT_FALSE(reason.empty());
}
