/*
 * Turns the memo table of one area into the map window's group guide, filter marks and labels, and
 * reads where a single memo lies. RefreshMapLabels makes three passes over the reloaded table. It
 * rebuilds the guide when asked, writes FilterCheck for each memo of the area, then adds blue
 * labels for memos that pass or are requested, with a red copy of the requested memo added last. A
 * memo has a label or point when either coordinate is 1 or more, and MemoPlaceCentre picks the
 * centre by a similar rule. RefreshMapLabels and ReadMemoPlace reload the shared table from a file
 * before reading it and move its cursor.
 */
#include "maps/MapLabels.h"

#include "core/TextCase.h"
#include "storage/ClientDataSet.h"
#include "storage/YorraClockPathAndFile.h"

#include <filesystem>

const char* const MapAlwaysDisplayGuide = "[常に表示]";

// A linear search in which the first case-insensitive match wins.
const TMapGuideEntry* FindGuideEntry(const TMapGroupGuide& guide, std::string_view text) {
    for (const TMapGuideEntry& entry : guide)
        if (SameTextIgnoreCase(entry.Text, text))
            return &entry;
    return nullptr;
}

namespace {

constexpr TMDColor Blue{0, 0, 255};
constexpr TMDColor Red{255, 0, 0};

// A memo whose coordinates are both 0 or below has no label; one coordinate of 1 or more is
// enough.
bool HasLabel(TClientDataSet& t) {
    return t.FieldByName("MapX").AsInteger() >= 1 || t.FieldByName("MapY").AsInteger() >= 1;
}
bool HasPoint(TClientDataSet& t) {
    return t.FieldByName("MapPointX").AsInteger() >= 1 ||
           t.FieldByName("MapPointY").AsInteger() >= 1;
}

// The current memo's label and point in the colour, at its font size (a memo without a size
// keeps the view's).
void AddMemoLabels(TClientDataSet& t, const TMDFont& viewFont, TMDColor color,
                   TMDLabelSettingList& labels) {
    // The font is a copy, so the memo's size and colour never change the view's font.
    TMDFont font = viewFont;
    if (int size = t.FieldByName("FontSize").AsInteger(); size > 0)
        font.Size = size;
    font.Color = color;
    if (HasLabel(t)) {
        std::string title = t.FieldByName("MapTitle").AsString();
        labels.Add(t.FieldByName("MapX").AsInteger(), t.FieldByName("MapY").AsInteger(),
                   title.empty() ? "▲" : title, font);
    }
    if (HasPoint(t))
        labels.Add(t.FieldByName("MapPointX").AsInteger(), t.FieldByName("MapPointY").AsInteger(),
                   "＋", font);
}

bool OfArea(TClientDataSet& t, const std::string& area) {
    return t.FieldByName("MapAreaName").AsString() == area;
}

} // namespace

void RefreshMapLabels(TClientDataSet& mapTable, const std::string& memoFileName,
                      const std::string& area, bool rebuildGuide, TMapGroupGuide& guide,
                      const TMapMemoRequest& request, const TMDFont& viewFont,
                      TMDLabelSettingList& labels) {
    TClientDataSet& t = mapTable;
    t.LoadFromFile(memoFileName);

    if (rebuildGuide) {
        guide.clear();
        // A rebuilt guide checks only the always-display entry, and each group is added unchecked
        // the first time it appears. For example, groups Shops, shops and Parks give three
        // entries: the always entry, Shops and Parks.
        guide.push_back({MapAlwaysDisplayGuide, true});
        for (t.First(); !t.Eof(); t.Next()) {
            if (!OfArea(t, area))
                continue;
            std::string group = t.FieldByName("MemoGroup").AsString();
            if (!FindGuideEntry(guide, group))
                guide.push_back({group, false});
        }
    }

    // The always entry counts only while it is first and checked. It lets memos flagged
    // MapAlwaysDisplays pass whatever their group.
    const bool alwaysChecked =
        !guide.empty() && guide.front().Text == MapAlwaysDisplayGuide && guide.front().Checked;
    for (t.First(); !t.Eof(); t.Next()) {
        if (!OfArea(t, area))
            continue;
        const TMapGuideEntry* entry = FindGuideEntry(guide, t.FieldByName("MemoGroup").AsString());
        bool passes = (entry && entry->Checked) ||
                      (alwaysChecked && t.FieldByName("MapAlwaysDisplays").AsBoolean());
        // Only this area's memos are rewritten; memos of other areas keep their previous
        // FilterCheck.
        t.Edit();
        t.FieldByName("FilterCheck").SetAsBoolean(passes);
        t.Post();
    }

    labels.Clear();
    bool requestedHere = false;
    for (t.First(); !t.Eof(); t.Next()) {
        if (!OfArea(t, area))
            continue;
        // A request with ID 0 matches no memo.
        bool requested = request.MemoId != 0 && t.FieldByName("ID").AsInteger() == request.MemoId;
        requestedHere = requestedHere || requested;
        if (requested || t.FieldByName("FilterCheck").AsBoolean())
            AddMemoLabels(t, viewFont, Blue, labels);
    }
    // The scan has left the cursor at the end, so Locate moves it back to the requested memo. The
    // red label is added after its blue one.
    if (requestedHere && request.MemoTableFile == memoFileName &&
        t.Locate("ID", TFieldValue(static_cast<std::int32_t>(request.MemoId))) && OfArea(t, area))
        AddMemoLabels(t, viewFont, Red, labels);
    labels.Draw();
}

void LoadAreaGrid(const TYorraClockPathAndFile& paths, std::string_view area,
                  TMDGridSettingList& grids) {
    int startX = 0, startY = 0, width = 0, height = 0;
    paths.GetAreaGrid(area, startX, startY, width, height);
    grids.Clear();
    // Builds a single grid from the area's start and size and selects it as entry 0.
    grids.Add("通常", startX, startY, width, height, Red);
    grids.Select(0);
}

TMapMemoPlace ReadMemoPlace(TClientDataSet& mapTable, const std::string& tableFile, int id) {
    TMapMemoPlace place;
    std::error_code error;
    // The error_code overload keeps a failing filesystem query from throwing, so the failure
    // counts as a missing file.
    if (tableFile.empty() || !std::filesystem::is_regular_file(tableFile, error))
        return place;
    TClientDataSet& t = mapTable;
    t.LoadFromFile(tableFile);
    if (!t.Locate("ID", TFieldValue(static_cast<std::int32_t>(id))))
        return place;
    place.Area = t.FieldByName("MapAreaName").AsString();
    // A memo without an area is returned as not found, with its empty Area.
    if (place.Area.empty())
        return place;
    place.Found = true;
    place.MapX = t.FieldByName("MapX").AsInteger();
    place.MapY = t.FieldByName("MapY").AsInteger();
    place.MapPointX = t.FieldByName("MapPointX").AsInteger();
    place.MapPointY = t.FieldByName("MapPointY").AsInteger();
    return place;
}

TMapCentre MemoPlaceCentre(const TMapMemoPlace& place, int areaX, int areaY) {
    // Either coordinate above 0 selects that pair. For example, point (0, 0) with label (120, 45)
    // centres on (120, 45).
    if (place.MapPointX > 0 || place.MapPointY > 0)
        return {place.MapPointX, place.MapPointY};
    if (place.MapX > 0 || place.MapY > 0)
        return {place.MapX, place.MapY};
    return {areaX, areaY};
}
