/*
 * Tests the data rules behind the map window without a window. Neighbour links are read from
 * Map.ini as groups of four fields (target, caption, x, y) and split into the area's inner and
 * outer links. Also tested are vertical captions, fallback centres, zoom steps, tool button
 * states, numbered desktop file names, memo places, the area grid, and memo labels drawn through a
 * recording canvas. MapLabelsTest keeps a memo file, the window's table copy, the group guide and
 * a label list drawing on one canvas, and each Refresh returns what that canvas recorded.
 */
#include "maps/MapLabels.h"
#include "maps/MapNeighbours.h"
#include "maps/MapWindowRules.h"
#include "memo/MemoTables.h"
#include "storage/ClientDataSet.h"
#include "storage/Cp932.h"
#include "storage/NumberedFreePath.h"
#include "storage/YorraClockPathAndFile.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

using Fields = std::vector<std::string>;

TEST(MapNeighbours, EntriesComeInGroupsOfFourInnerOrOuter) {
    // Three fields: no entry; five: one entry, the fifth ignored.
    EXPECT_TRUE(NeighbourEntries({"a", "b", "c"}).empty());
    // The first field is the target and the fourth the Y text; fields beyond the last full group
    // of four are dropped.
    auto five = NeighbourEntries({"a", "b", "1", "2", "e"});
    ASSERT_EQ(five.size(), 1u);
    EXPECT_EQ(five[0].Target, "a");
    EXPECT_EQ(five[0].YText, "2");

    // The area itself in other letter case with an empty caption: inner, shown by its name.
    Fields own = {"tir", "", "10", "20"};
    // The target matches the area regardless of case, so the entry is inner; with an empty caption
    // the target name is shown.
    EXPECT_EQ(SplitNeighbours(own, "TIR").Inner, "tir");
    EXPECT_EQ(SplitNeighbours(own, "TIR").Outer, "");
    EXPECT_EQ(SplitNeighbours(own, "Dunbarton").Outer, "tir");
    EXPECT_EQ(SplitNeighbours(own, "Dunbarton").Inner, "");
    // Full-width letters fold too.
    EXPECT_TRUE(IsInnerEntry({"ＡＢ", "", "", ""}, "ａｂ"));

    Fields both = {"Bangor", "C1", "1", "1", "Dun", "",   "1", "1",
                   "Bangor", "C2", "",  "",  "Tir", "C3", "0", "0"};
    // Targets other than Tir are outer, and their captions, or their names when the caption is
    // empty, are joined by "／"; "C3" is the only inner one.
    TMapNeighbourTexts texts = SplitNeighbours(both, "Tir");
    EXPECT_EQ(texts.Outer, "C1／Dun／C2");
    EXPECT_EQ(texts.Inner, "C3");
    // Menu entries are group positions in order: true asks for the outer groups 0 to 2, false for
    // the inner group 3, with the area matched regardless of case.
    EXPECT_EQ(NeighbourMenuEntries(both, "Tir", true), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(NeighbourMenuEntries(both, "tir", false), (std::vector<int>{3}));
}

TEST(MapNeighbours, ValuesReadFromTheMapListFollowTheCommaRule) {
    TempFolder dir;
    const std::string ini = "[Map1]\r\nAreaName=Tir\r\nContinentName=Uladh\r\n"
                            "TopArea=\"North Gate, the hill\",\"say \"\"hi\"\"\",5,6\r\n"
                            "BottomArea=North Gate, the hill,5,6\r\n"
                            "LeftArea=ダンバートン,,10,20,\r\n";
    dir.Write("Map/Map.ini", Utf8ToCp932(ini));
    TNoUserFolders folders;
    TYorraClockPathAndFile paths(dir.Path(), folders);
    std::vector<std::string> top, bottom, left, right;
    // The map section is found by its AreaName regardless of case.
    paths.GetAreaNeighbours("tir", top, bottom, left, right);

    auto quoted = NeighbourEntries(top);
    ASSERT_EQ(quoted.size(), 1u);
    EXPECT_EQ(quoted[0].Target, "North Gate, the hill");
    // A quoted field may hold commas and blanks, and doubled quotes stand for one quote.
    EXPECT_EQ(quoted[0].Caption, "say \"hi\"");
    // Unquoted, the same text splits at the blank and the comma.
    EXPECT_EQ(bottom, (Fields{"North", "Gate", "the", "hill", "5", "6"}));
    // Two commas give an empty caption; the trailing comma only adds an ignored fifth field.
    auto empty = NeighbourEntries(left);
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_EQ(empty[0].Caption, "");
    EXPECT_EQ(SplitNeighbours(left, "Tir").Outer, "ダンバートン");
}

TEST(MapNeighbours, VerticalCaptionsStandOneCharacterALine) {
    // Each character is followed by CRLF, and the long vowel mark becomes the vertical bar "｜" so
    // that it reads upright.
    EXPECT_EQ(VerticalCaption("ケアン港"), "ケ\r\nア\r\nン\r\n港\r\n");
    EXPECT_EQ(VerticalCaption("センマイー"), "セ\r\nン\r\nマ\r\nイ\r\n｜\r\n");
    EXPECT_EQ(VerticalCaption("ab／"), "a\r\nb\r\n／\r\n");
    EXPECT_EQ(VerticalCaption(""), "");
}

TEST(MapNeighbours, ANonNumberCentresTheTargetsOwnPoint) {
    EXPECT_EQ(NeighbourCentre({"t", "", "10", "20"}, 1, 2), (TMapCentre{10, 20}));
    // X and Y are checked separately. A field that is not a whole number, has trailing text or is
    // out of int range falls back to the given point's coordinate, while "+7" is accepted.
    EXPECT_EQ(NeighbourCentre({"t", "", "x", "-5"}, 1, 2), (TMapCentre{1, -5}));
    EXPECT_EQ(NeighbourCentre({"t", "", "", "12a"}, 1, 2), (TMapCentre{1, 2}));
    EXPECT_EQ(NeighbourCentre({"t", "", "99999999999", "+7"}, 1, 2), (TMapCentre{1, 7}));
}

TEST(MapWindowRules, ZoomStepsStopAtTheirEnds) {
    struct {
        int zoom;
        std::optional<int> in, out;
    } cases[] = {{37, 57, 20},   {85, 100, 65}, {79, 99, 59}, {80, 100, 60}, {100, {}, 80},
                 {150, {}, 130}, {30, 50, 20},  {41, 61, 21}, {40, 60, 20},  {20, 40, {}}};
    // Zoom in adds 20 up to 100 (85 → 100) and gives nothing at 100 or above; zoom out takes 20
    // away down to 20 (37 → 20) and gives nothing at 20.
    for (const auto& c : cases) {
        EXPECT_EQ(MapZoomInStep(c.zoom), c.in) << c.zoom;
        EXPECT_EQ(MapZoomOutStep(c.zoom), c.out) << c.zoom;
    }
}

TEST(MapWindowRules, ToolButtonsFollowTheTool) {
    // Each state is optional: the tool and the two flags decide which buttons are enabled, while
    // the synchronised rectangle tool leaves LabelEdit and RectCopy unset.
    auto s = MapToolButtonStates(mtmMouseRect, false, false);
    EXPECT_EQ(s.RectCopy, true);
    EXPECT_EQ(s.GetXY, false);
    s = MapToolButtonStates(mtmMouseClick, true, false);
    EXPECT_EQ(s.LabelEdit, true);
    EXPECT_EQ(s.PointEdit, false);
    s = MapToolButtonStates(mtmMouseClick, false, true);
    EXPECT_EQ(s.PointEdit, true);
    EXPECT_EQ(s.GetXY, false);
    s = MapToolButtonStates(mtmMouseClick, false, false);
    EXPECT_EQ(s.GetXY, true);
    s = MapToolButtonStates(mtmSynchroRect, true, false);
    EXPECT_FALSE(s.LabelEdit.has_value());
    EXPECT_FALSE(s.RectCopy.has_value());
}

TEST(MapWindowRules, DesktopCopiesNeverOverwrite) {
    std::set<std::string> taken;
    auto exists = [&](const std::string& p) { return taken.count(p) > 0; };
    const std::string prefix = "地図 ～ ";
    // A free name is used as it is; otherwise "(n) " is inserted after the prefix, counting up
    // past the numbers already taken, so a taken (2) gives (3).
    EXPECT_EQ(NumberedFreePath("/d/", prefix, "Tir.bmp", exists), "/d/地図 ～ Tir.bmp");
    taken = {"/d/地図 ～ Tir.bmp", "/d/地図 ～ (2) Tir.bmp"};
    EXPECT_EQ(NumberedFreePath("/d/", prefix, "Tir.bmp", exists), "/d/地図 ～ (3) Tir.bmp");
}

namespace {

// Records the labels as "caption x,y size R/G/B".
class TLabelRecorder : public IMDLabelCanvas {
  public:
    void BeginRecording() override { drawn.clear(); }
    void SelectFont(const TMDFont& f) override { font = f; }
    TMDSize TextExtent(const std::string&) override { return {10, 10}; }
    void TextOut(int x, int y, const std::string& text, TMDColor c) override {
        // White text is drawn as the outline around each label and would double every entry.
        if (c == TMDColor{255, 255, 255})
            return; // the halo
        drawn.push_back(text + " " + std::to_string(x + 5) + "," + std::to_string(y + 5) + " " +
                        std::to_string(font.Size) + " " + std::to_string(c.R) + "/" +
                        std::to_string(c.B));
    }
    void EndRecording() override {}
    TMDFont font;
    std::vector<std::string> drawn;
};

// Unset coordinates stay null in the table, and the label and place rules treat null apart from
// zero.
struct TMemo {
    std::string Area, Title, Group;
    bool Always = false;
    std::optional<int> X{}, Y{}, PX{}, PY{};
    int FontSize = 9;
};

class MapLabelsTest : public ::testing::Test {
  protected:
    void WriteMemos(const std::vector<TMemo>& memos) {
        TClientDataSet t(MemoTableFields());
        t.CreateDataSet();
        for (const TMemo& m : memos) {
            t.Append();
            t.FieldByName("MapAreaName").SetAsString(m.Area);
            t.FieldByName("MapTitle").SetAsString(m.Title);
            t.FieldByName("MemoGroup").SetAsString(m.Group);
            t.FieldByName("MapAlwaysDisplays").SetAsBoolean(m.Always);
            auto set = [&](const char* field, const std::optional<int>& v) {
                if (v)
                    t.FieldByName(field).SetAsInteger(*v);
            };
            set("MapX", m.X);
            set("MapY", m.Y);
            set("MapPointX", m.PX);
            set("MapPointY", m.PY);
            t.FieldByName("FontSize").SetAsInteger(m.FontSize);
            t.Post();
        }
        t.SaveToFile(memoFile);
    }
    std::vector<std::string> Refresh(bool rebuild, TMapMemoRequest request = {}) {
        // With rebuild true the guide is rebuilt from the memo file; with false the guide as
        // edited by the test decides what is drawn.
        RefreshMapLabels(table, memoFile, "Tir", rebuild, guide, request, font, labels);
        return canvas.drawn;
    }

    TempFolder dir;
    std::string memoFile = dir.Path() + "YorraPDAMemo17.xml";
    TClientDataSet table{MemoTableFields()};
    TMapGroupGuide guide;
    TMDFont font{"Gothic", 11, {}, 0};
    TLabelRecorder canvas;
    TMDLabelSettingList labels{canvas};
};

} // namespace

TEST_F(MapLabelsTest, GuideGroupsOnceAndOnlyOfTheArea) {
    WriteMemos({{"Tir", "a", "NPC"},
                {"Tir", "b", "npc"},
                {"Dun", "c", "Shop"},
                {"Tir", "d", ""},
                {"tir", "e", "Other"}});
    Refresh(true);
    // Each group appears once in its first spelling (NPC and npc fold), only from memos of the
    // exact area Tir, the empty group included, after the always-shown entry, which starts
    // checked.
    EXPECT_EQ(guide, (TMapGroupGuide{{"[常に表示]", true}, {"NPC", false}, {"", false}}));
}

TEST_F(MapLabelsTest, WhichMemosAreDrawnFollowsTheGuide) {
    WriteMemos({{"Tir", "always", "NPC", true, 10, 20, {}, {}, 12},
                {"Tir", "", "NPC", false, 0, 5, 30, 40, 14},
                {"Tir", "none", "Shop", false, 0, {}, {}, {}},
                {"tir", "case", "NPC", true, 50, 50}});
    // Freshly built: only the always-shown memo. The lower-case area is another area.
    EXPECT_EQ(Refresh(true), (std::vector<std::string>{"always 10,20 12 0/255"}));

    // Checking a group adds every memo of it: an empty title shows "▲", a point "＋", each at
    // its memo's size; a memo with MapX 0 and a null MapY has no label.
    guide[1].Checked = true;
    EXPECT_EQ(Refresh(false), (std::vector<std::string>{"always 10,20 12 0/255", "▲ 0,5 14 0/255",
                                                        "＋ 30,40 14 0/255"}));
    // Unchecking "[常に表示]" hides the always-shown memos only through it.
    guide[0].Checked = false;
    guide[1].Checked = false;
    // With both unchecked nothing is drawn, not even the memo marked as always shown.
    EXPECT_TRUE(Refresh(false).empty());

    // The window's copy carries the guide's verdicts but the file is never written.
    std::string before = dir.Read("YorraPDAMemo17.xml");
    guide[0].Checked = true;
    Refresh(false);
    // Memo IDs follow the write order from 1; the always-shown memo is marked in FilterCheck of
    // the window's copy only.
    ASSERT_TRUE(table.Locate("ID", TFieldValue(std::int32_t{1})));
    EXPECT_TRUE(table.FieldByName("FilterCheck").AsBoolean());
    EXPECT_EQ(dir.Read("YorraPDAMemo17.xml"), before);
}

// The request pairs a memo file path with a memo ID. ID 9 matches no memo here, so only the
// always-shown memo is drawn.
TEST_F(MapLabelsTest, TheRequestedMemoIsRedOnlyForTheMemoFilesOwnPath) {
    WriteMemos({{"Tir", "other", "NPC", true, 10, 10},
                {"Tir", "chosen", "Shop", false, 20, 20, 25, 25, 10}});
    // Another path: drawn once, in blue, though its group is unchecked.
    EXPECT_EQ(Refresh(true, {dir.Path() + "copy.xml", 2}),
              (std::vector<std::string>{"other 10,10 9 0/255", "chosen 20,20 10 0/255",
                                        "＋ 25,25 10 0/255"}));
    // The memo file itself: again in red on top.
    EXPECT_EQ(Refresh(true, {memoFile, 2}),
              (std::vector<std::string>{"other 10,10 9 0/255", "chosen 20,20 10 0/255",
                                        "＋ 25,25 10 0/255", "chosen 20,20 10 255/0",
                                        "＋ 25,25 10 255/0"}));
    // A memo of another area is never drawn here.
    EXPECT_EQ(Refresh(true, {memoFile, 9}), (std::vector<std::string>{"other 10,10 9 0/255"}));
}

TEST_F(MapLabelsTest, AMissingMemoFileFailsWithTheEnginesError) {
    // No memo file has been written in this test, so loading it throws.
    EXPECT_THROW(Refresh(true), std::runtime_error);
}

TEST_F(MapLabelsTest, MemoPlacesCentreThePointThenTheLabel) {
    WriteMemos({{"Tir", "p", "", false, 10, 20, 30, 40},
                {"Tir", "l", "", false, 0, 5},
                {"", "no area", "", false, 1, 1},
                {"Dun", "none", ""}});
    // ReadMemoPlace looks the memo up by ID in the given file.
    TMapMemoPlace place = ReadMemoPlace(table, memoFile, 1);
    ASSERT_TRUE(place.Found);
    EXPECT_EQ(place.Area, "Tir");
    // The point 30,40 wins over the label place 10,20.
    EXPECT_EQ(MemoPlaceCentre(place, 1, 2), (TMapCentre{30, 40}));
    EXPECT_EQ(MemoPlaceCentre(ReadMemoPlace(table, memoFile, 2), 1, 2), (TMapCentre{0, 5}));
    // A memo with an area but no coordinates falls back to the given point 1,2; a memo with an
    // empty area is not found at all.
    EXPECT_EQ(MemoPlaceCentre(ReadMemoPlace(table, memoFile, 4), 1, 2), (TMapCentre{1, 2}));
    EXPECT_FALSE(ReadMemoPlace(table, memoFile, 3).Found);
    EXPECT_FALSE(ReadMemoPlace(table, memoFile, 99).Found);
    EXPECT_FALSE(ReadMemoPlace(table, dir.Path() + "missing.xml", 1).Found);
    EXPECT_FALSE(ReadMemoPlace(table, "", 1).Found);
}

TEST(MapAreaGrid, TheAreasGridIsSelectedInRed) {
    TempFolder dir;
    dir.Write("Map/Map.ini", "[Map1]\r\nAreaName=Tir\r\nGridStartX=10\r\nGridStartY=0\r\n"
                             "GridWidth=50\r\nGridHeight=40\r\n");
    TNoUserFolders folders;
    TYorraClockPathAndFile paths(dir.Path(), folders);
    struct TNoCanvas : IMDGridCanvas {
        TMDSize LogicalSize() const override { return {100, 100}; }
        void BeginRecording() override {}
        void Line(int, int, int, int, TMDColor c) override { colour = c; }
        void EndRecording() override {}
        void Clear() override {}
        TMDColor colour;
    } canvas;
    TMDGridSettingList grids(canvas);
    // The old grid must be replaced by the area's single grid, named 通常 and selected.
    grids.Add("old", 0, 0, 1, 1, {});
    LoadAreaGrid(paths, "tir", grids);
    ASSERT_EQ(grids.Count(), 1);
    EXPECT_EQ(grids.Items(0).Name, "通常");
    EXPECT_EQ(grids.SelectedIndex(), 0);
    // x 60 lies one GridWidth of 50 past GridStartX 10, and the index it gives is 2.
    EXPECT_EQ(grids.GridIndexX(60), 2);
    // Selecting the grid draws its lines in red.
    EXPECT_EQ(canvas.colour, (TMDColor{255, 0, 0}));
}
