/*
 * Checks how desktop and documents folders are read from user-dirs.dirs under XDG_CONFIG_HOME, and
 * the fallbacks when an entry is missing, not absolute or absent. HOME and XDG_CONFIG_HOME are
 * pointed at test values and put back at the end.
 */
#include "platform/XdgUserFolders.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(XdgUserFolders, ReadsUserDirsAndFallsBackLikeXdgUserDir) {
    TempFolder dir;
    // Both variables are saved first; XDG_CONFIG_HOME is unset again at the end if it was not set
    // before.
    const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    const std::string savedConfig = oldConfig ? oldConfig : "";
    setenv("HOME", "/home/yorra", 1);
    setenv("XDG_CONFIG_HOME", dir.Path().c_str(), 1);
    // "$HOME" is expected to expand and the trailing slash to be dropped.
    dir.Write("user-dirs.dirs", "# comment\nXDG_DESKTOP_DIR=\"$HOME/デスクトップ/\"\n"
                                "XDG_DOCUMENTS_DIR=\"/data/docs\"\n");
    TXdgUserFolders folders;
    EXPECT_EQ(folders.DesktopFolder(), "/home/yorra/デスクトップ");
    EXPECT_EQ(folders.DocumentsFolder(), "/data/docs");
    // One folders object serves every check, so the file must be read again on each call, not once
    // at construction.
    dir.Write("user-dirs.dirs", "XDG_DESKTOP_DIR=\"relative\"\n");
    EXPECT_EQ(folders.DesktopFolder(), "/home/yorra");   // not a usable folder
    EXPECT_EQ(folders.DocumentsFolder(), "/home/yorra"); // not listed

    // Without a setting the desktop is ~/Desktop where that folder is there, else the home.
    dir.Write("user-dirs.dirs", "");
    // HOME now points at a folder with no Desktop inside yet, so the desktop falls back to home
    // until the folder is made.
    setenv("HOME", (dir.Path() + "home").c_str(), 1);
    EXPECT_EQ(folders.DesktopFolder(), dir.Path() + "home");
    dir.Write("home/Desktop/.keep", "");
    EXPECT_EQ(folders.DesktopFolder(), dir.Path() + "home/Desktop");
    EXPECT_EQ(folders.DocumentsFolder(), dir.Path() + "home");
    setenv("HOME", oldHome.c_str(), 1);
    if (oldConfig)
        setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}
