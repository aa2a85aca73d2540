#pragma once

#include "maps/MDGridSettingList.h"
#include "maps/MDLabelSettingList.h"
#include "maps/MapNeighbours.h"

#include <string>
#include <string_view>
#include <vector>

class TClientDataSet;
class TYorraClockPathAndFile;

// The group guide of the map window: "[常に表示]" first, then each group of the shown area's
// memos once (letter case ignored), each with its check mark.
extern const char* const MapAlwaysDisplayGuide; // "[常に表示]"
struct TMapGuideEntry {
    std::string Text;
    bool Checked = false;
    bool operator==(const TMapGuideEntry&) const = default;
};
using TMapGroupGuide = std::vector<TMapGuideEntry>;

// The entry of that text, letter case ignored; nullptr when the guide has none.
const TMapGuideEntry* FindGuideEntry(const TMapGroupGuide& guide, std::string_view text);

// The memo the map window was opened on: which table file and which ID.
struct TMapMemoRequest {
    std::string MemoTableFile;
    int MemoId = 0;
};

// Reloads mapTable (a table with the memo fields) from the memo file, rebuilds the guide when
// asked, marks in FilterCheck which memos of the area pass the guide, and redraws their labels
// ("▲" for an empty title) and points ("＋") in blue at each memo's font size. The requested
// memo is always drawn; when the request names the memo file itself it is drawn again in red
// on top. Throws the table engine's error when the memo file cannot be read.
void RefreshMapLabels(TClientDataSet& mapTable, const std::string& memoFileName,
                      const std::string& area, bool rebuildGuide, TMapGroupGuide& guide,
                      const TMapMemoRequest& request, const TMDFont& viewFont,
                      TMDLabelSettingList& labels);

// The area's grid "通常" in red, selected.
void LoadAreaGrid(const TYorraClockPathAndFile& paths, std::string_view area,
                  TMDGridSettingList& grids);

// Where a memo lies on the maps (null fields read as 0).
struct TMapMemoPlace {
    bool Found = false; // the memo exists and names an area
    std::string Area;
    int MapX = 0;
    int MapY = 0;
    int MapPointX = 0;
    int MapPointY = 0;
};
// Loads tableFile into mapTable and reads the memo of that ID; not found when the file does not
// exist or the memo has no area. Throws the table engine's error for an unreadable file.
TMapMemoPlace ReadMemoPlace(TClientDataSet& mapTable, const std::string& tableFile, int id);
// The point to centre on opening: the memo's point, else its label, else the area's own.
TMapCentre MemoPlaceCentre(const TMapMemoPlace& place, int areaX, int areaY);
