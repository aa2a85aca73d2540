/*
 * Finds the user's desktop and documents folders in user-dirs.dirs under $XDG_CONFIG_HOME (or
 * ~/.config when that is unset or empty), falling back to folders under $HOME.
 */
#include "platform/XdgUserFolders.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace {

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    // Empty when HOME is unset, so the fallbacks become relative paths.
    return home ? home : "";
}

// Reads a line such as XDG_DESKTOP_DIR="$HOME/Desktop" from the user's user-dirs.dirs; a folder
// not listed there is fallback.
std::string UserDir(std::string_view name, const std::string& fallback) {
    const std::string home = HomeFolder();
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    std::string config = configHome && *configHome ? configHome : home + "/.config";
    // A missing or unreadable file ends the loop at once and yields the fallback.
    std::ifstream in(config + "/user-dirs.dirs");
    std::string line;
    const std::string prefix = std::string(name) + "=";
    while (std::getline(in, line)) {
        // Only lines that begin with the exact name followed by "=" count; the first usable one
        // wins.
        if (line.rfind(prefix, 0) != 0)
            continue;
        std::string value = line.substr(prefix.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // For example, with HOME set to /home/u, "$HOME/Desktop" becomes /home/u/Desktop.
        if (value.rfind("$HOME", 0) == 0)
            value = home + value.substr(5);
        // Relative values are skipped and the search goes on; trailing slashes are dropped, but a
        // lone "/" stays.
        if (!value.empty() && value.front() == '/') {
            while (value.size() > 1 && value.back() == '/')
                value.pop_back();
            return value;
        }
    }
    return fallback;
}

} // namespace

std::string TXdgUserFolders::DesktopFolder() const {
    // As xdg-user-dir answers without a setting: ~/Desktop, where the desktop has that folder.
    const std::string desktop = HomeFolder() + "/Desktop";
    std::error_code error;
    return UserDir("XDG_DESKTOP_DIR",
                   std::filesystem::is_directory(desktop, error) ? desktop : HomeFolder());
}

std::string TXdgUserFolders::DocumentsFolder() const {
    return UserDir("XDG_DOCUMENTS_DIR", HomeFolder());
}
