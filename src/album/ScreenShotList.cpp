/*
 * Lists the JPEG files of a screenshot folder with their modification times, newest first, and
 * formats those times for display. The times are rounded down to even seconds before sorting, so
 * files saved close together compare equal by time and fall back to name order.
 */
#include "album/ScreenShotList.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sys/stat.h>

bool IsScreenShotFileName(std::string_view name) {
    constexpr std::string_view extension = ".jpg";
    if (name.size() < extension.size())
        return false;
    const std::string_view tail = name.substr(name.size() - extension.size());
    // Only ASCII capitals in the name's tail are lowered, so ".JPG" and ".Jpg" match.
    return std::equal(tail.begin(), tail.end(), extension.begin(), [](char a, char b) {
        return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
    });
}

TLocalDateTime ScreenShotDateTime(std::time_t modified) {
    std::tm local{};
    localtime_r(&modified, &local);
    // Odd seconds drop by one: 37 becomes 36.
    return EncodeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                          local.tm_min, local.tm_sec - local.tm_sec % 2);
}

std::string FormatScreenShotDateTime(TLocalDateTime t) {
    const TDateTimeParts p = DecodeDateTime(t);
    char text[32];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", p.Year, p.Month, p.Day,
                  p.Hour, p.Minute, p.Second);
    return text;
}

void SortScreenShots(std::vector<TScreenShotEntry>& entries) {
    std::sort(entries.begin(), entries.end(),
              [](const TScreenShotEntry& a, const TScreenShotEntry& b) {
                  // Two entries with the same time fall to the name order, for example
                  // mabinogi_100001 before mabinogi_100000.
                  if (a.DateTime != b.DateTime)
                      return a.DateTime > b.DateTime;
                  return a.FileName > b.FileName;
              });
}

std::vector<TScreenShotEntry> ListScreenShots(const std::string& folder) {
    std::vector<TScreenShotEntry> entries;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec), end;
    // A folder that cannot be opened leaves ec set, so the loop never runs; a failed step ends it
    // early.
    for (; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (!IsScreenShotFileName(name))
            continue;
        // One look at the entry itself (not where a link points) gives its kind and its time.
        struct stat st {};
        if (::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        entries.push_back({std::move(name), ScreenShotDateTime(st.st_mtime)});
    }
    SortScreenShots(entries);
    return entries;
}

int ClampScreenShotRow(int wanted, int count) {
    if (wanted < 1)
        return 1;
    if (wanted > count)
        return count;
    return wanted;
}
