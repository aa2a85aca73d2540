#pragma once

#include "core/DateTime.h"

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

// One picture of the game's screenshot folder.
struct TScreenShotEntry {
    std::string FileName;    // without folder
    TLocalDateTime DateTime; // last modification, local time, whole even seconds
    bool operator==(const TScreenShotEntry&) const = default;
};

// Names the album lists: ending in ".jpg" in any letter case (".jpeg" is not among them).
bool IsScreenShotFileName(std::string_view name);

// A file's modification time as the album shows it: local time, at the two-second resolution
// of the file dates the game's pictures were first kept with (odd seconds round down).
TLocalDateTime ScreenShotDateTime(std::time_t modified);

// "yyyy/mm/dd hh:nn:ss".
std::string FormatScreenShotDateTime(TLocalDateTime t);

// Newest first. Pictures of the same time (the game saves several within two seconds) come in
// descending order of their names, so that the later of two numbered names comes first, as
// it would with finer times; the order never depends on the order of the folder's entries.
void SortScreenShots(std::vector<TScreenShotEntry>& entries);

// The pictures of the folder (its path ends with "/"), sorted. Only plain files are taken:
// folders, links, devices and the like are left out, as is everything whose name does not end
// in ".jpg". A missing or unreadable folder gives an empty list.
std::vector<TScreenShotEntry> ListScreenShots(const std::string& folder);

// The row to select among rows 1 ... count: wanted when it lies there, else the nearer end.
int ClampScreenShotRow(int wanted, int count);
