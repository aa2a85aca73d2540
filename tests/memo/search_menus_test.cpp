/*
 * Builds the memo, web, map and friends search menus from tables written to a temporary folder. It
 * compares each menu, flattened by Describe into indented lines, with the expected list.
 * TMenuFiles writes four memos and three friends per test, and every builder gets the same scratch
 * dataset plus a file path. Each item's Tag indexes the menu's RecordIds and RecordFiles, which
 * hold record ids as strings in the order records are first listed. The same record shown under
 * several headers therefore keeps one Tag.
 */
#include "memo/MemoTables.h"
#include "memo/SearchMenus.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One memo row as plain C strings; an empty Area leaves the memo off the map menu.
struct TMemoRow {
    const char* Group;
    const char* Title;
    const char* Memo;
    const char* Url;
    bool IeOpen;
    const char* Area;
    const char* MapTitle;
};

// Four memos: a map place in "NPC", an address in "npc", an address in a group named like the
// menu's "全て", and a search-site template without a group.
const std::vector<TMemoRow> Memos = {
    {"NPC", "ダンカン", "ダンカン\r\nTir の村長", "", false, "ティルコネイル", "村長"},
    {"npc", "Bank", "Bank of Dunbarton", "http://bank.example/", true, "", ""},
    {"全て", "All", "all memo bank", "www.wiki.example/", false, "", ""},
    {"", "Empty", "empty group", "http://s.example/?q=[検索文字列UTF8]", false, "バンホール", "x"},
};

// dir must stay declared first: members initialise in declaration order, so the two file paths
// read dir.Path() only after the folder exists.
struct TMenuFiles {
    TempFolder dir;
    std::string memoFile = dir.Path() + "YorraPDAMemo17.xml";
    std::string addressFile = dir.Path() + "YorraPDAAddres4.xml";
    // The dataset the builders and ReadMenuMemo open on the given file and leave closed, so each
    // call reads the file afresh.
    TClientDataSet scratch;

    TMenuFiles() {
        TClientDataSet memo(MemoTableFields());
        memo.CreateDataSet();
        for (const TMemoRow& r : Memos) {
            memo.Append();
            memo.FieldByName("MemoGroup").SetAsString(r.Group);
            memo.FieldByName("MemoTitle").SetAsString(r.Title);
            memo.FieldByName("MemoMemo").SetAsString(r.Memo);
            memo.FieldByName("httpUrl").SetAsString(r.Url);
            memo.FieldByName("URLIEOpen").SetAsBoolean(r.IeOpen);
            memo.FieldByName("MapAreaName").SetAsString(r.Area);
            memo.FieldByName("MapTitle").SetAsString(r.MapTitle);
            memo.Post();
        }
        // Folding the appended rows into the base data before saving stores them as plain records
        // rather than pending changes.
        memo.MergeChangeLog();
        memo.SaveToFile(memoFile);
        TClientDataSet friends(AddressTableFields());
        friends.CreateDataSet();
        // Columns are Name, MainName, Guild and ServerName. "Bo" has main name "Ann", so the word
        // "ann" finds it through the main name, while "Cid" stays unmatched.
        const char* rows[][4] = {
            {"Cid", "Cid", "", ""}, {"Ann", "Ann", "G1", "マリー"}, {"Bo", "Ann", "", "ルエリ"}};
        for (const auto& r : rows) {
            friends.Append();
            friends.FieldByName("Name").SetAsString(r[0]);
            friends.FieldByName("MainName").SetAsString(r[1]);
            friends.FieldByName("Guild").SetAsString(r[2]);
            friends.FieldByName("ServerName").SetAsString(r[3]);
            friends.Post();
        }
        friends.MergeChangeLog();
        friends.SaveToFile(addressFile);
    }
};

// One line per item: indentation by level, caption, icon, and the record's Tag.
void Describe(const std::vector<TSearchMenuItem>& items, const std::string& indent,
              std::vector<std::string>& lines) {
    // Items with a negative Tag get no "#", such as the fixed items, separators and group headers.
    // Each level of nesting adds two spaces.
    for (const TSearchMenuItem& item : items) {
        std::string line = indent + item.Caption + " [" + std::to_string(item.Icon) + "]";
        if (item.Tag >= 0)
            line += " #" + std::to_string(item.Tag);
        lines.push_back(line);
        Describe(item.Items, indent + "  ", lines);
    }
}

std::vector<std::string> Describe(const TSearchMenu& menu) {
    std::vector<std::string> lines;
    Describe(menu.Items, "", lines);
    return lines;
}

using Lines = std::vector<std::string>;

// Every listed record appears under "全て". Groups are then merged by caption key, so "npc" files
// under "NPC". The record whose own group is "全て" lands twice under that header, and the empty
// group gets a header with an empty caption.
TEST(SearchMenus, MemoMenuFilesRecordsUnderTheirGroupsAndAll) {
    TMenuFiles f;
    const TSearchMenu all = BuildMemoSearchMenu(f.scratch, f.memoFile, "");
    EXPECT_EQ(Describe(all), (Lines{
                                 "何もしないでそのまま開く [1]",
                                 "しぼりこんで表示 [1]",
                                 "- [-1]",
                                 "全て [8]",
                                 "  Empty [1] #0",
                                 "  ダンカン [1] #1",
                                 "  Bank [1] #2",
                                 "  All [1] #3", // its group is "全て": listed twice there
                                 "  All [1] #3",
                                 " [8]", // the empty group
                                 "  Empty [1] #0",
                                 "NPC [8]", // "npc" is filed under it
                                 "  ダンカン [1] #1",
                                 "  Bank [1] #2",
                             }));
    // The first id is "4" because the "Empty" memo is listed first, taking Tag 0.
    EXPECT_EQ(all.RecordIds, (Lines{"4", "1", "2", "3"}));
    EXPECT_EQ(all.RecordFiles, Lines(4, f.memoFile));
    EXPECT_FALSE(f.scratch.Active()); // closed after the build

    // "BANK" matches regardless of ASCII case. Only the "npc" record matches among the NPC-keyed
    // ones, so the header takes the caption "npc" and "NPC" is not shown.
    const TSearchMenu bank = BuildMemoSearchMenu(f.scratch, f.memoFile, "BANK");
    EXPECT_EQ(Describe(bank),
              (Lines{"何もしないでそのまま開く [1]", "しぼりこんで表示 [1]", "- [-1]", "全て [8]",
                     "  Bank [1] #0", "  All [1] #1", "  All [1] #1", "npc [8]", "  Bank [1] #0"}));
    EXPECT_EQ(bank.Items[1].Word, "BANK");
    EXPECT_EQ(bank.Items[1].Group, "全て");

    // With no match, only the first fixed item, a separator and the not-found item remain, and no
    // record ids are kept.
    const TSearchMenu none = BuildMemoSearchMenu(f.scratch, f.memoFile, "zzz");
    EXPECT_EQ(Describe(none),
              (Lines{"何もしないでそのまま開く [1]", "- [-1]", "見つからないですょ [0]"}));
    EXPECT_TRUE(none.RecordIds.empty());
}

// Without a word only memos with a URL are listed, and the URL template memo "Empty" is left out
// of the bookmarks. The icon differs by URLIEOpen, 6 for Bank against 2 for All.
TEST(SearchMenus, WebMenuBookmarksAndSearchSections) {
    TMenuFiles f;
    // Without a word: a bookmark menu of the addresses only.
    EXPECT_EQ(Describe(BuildWebMenu(f.scratch, f.memoFile, "")),
              (Lines{"全て [8]", "  Bank [6] #0", "  All [2] #1", "  All [2] #1", "npc [8]",
                     "  Bank [6] #0"}));
    // A word that matches nothing still lists every site under the two search items.
    const TSearchMenu none = BuildWebMenu(f.scratch, f.memoFile, "zzz");
    EXPECT_EQ(Describe(none), (Lines{
                                  "見つからないですょ [0]",
                                  "- [-1]",
                                  "キーワードを検索サイトで検索 [7]",
                                  "  Empty [2] #0",
                                  "キーワードを選んだサイト内でGoogle検索 [5]",
                                  "  全て [8]",
                                  "    Bank [6] #1",
                                  "    All [2] #2",
                                  "    All [2] #2",
                                  "  npc [8]",
                                  "    Bank [6] #1",
                              }));
    // The template memo "4" comes first under the search-site item, so it takes Tag 0 ahead of the
    // bookmarks.
    EXPECT_EQ(none.RecordIds, (Lines{"4", "2", "3"}));
    // "dunbarton" matches only the Bank memo text. The bookmark section comes first with Bank as
    // Tag 0, and the two search sections then list "2" again with new Tags after "4" and "3".
    const TSearchMenu dunbarton = BuildWebMenu(f.scratch, f.memoFile, "dunbarton");
    EXPECT_EQ(Describe(dunbarton)[0], "全て [8]");
    EXPECT_EQ(dunbarton.Items[0].Items[0].Action, TSearchAction::OpenMemoAddress);
    EXPECT_EQ(dunbarton.RecordIds, (Lines{"2", "4", "2", "3"})); // one Tag run, three sections
}

// Only memos with an area are listed, each captioned with its area and map title. "bank" matches
// no memo that has an area, so the menu shows only the not-found item.
TEST(SearchMenus, MapMenuListsMemosWithAnArea) {
    TMenuFiles f;
    EXPECT_EQ(Describe(BuildMapSearchMenu(f.scratch, f.memoFile, "")),
              (Lines{"何もしないでそのまま開く [3]", "- [-1]", "全て [8]",
                     "  Empty (バンホール/x) [3] #0", "  ダンカン (ティルコネイル/村長) [3] #1",
                     " [8]", "  Empty (バンホール/x) [3] #0", "NPC [8]",
                     "  ダンカン (ティルコネイル/村長) [3] #1"}));
    EXPECT_EQ(Describe(BuildMapSearchMenu(f.scratch, f.memoFile, "bank")),
              (Lines{"何もしないでそのまま開く [3]", "- [-1]", "見つからないですょ [0]"}));
}

// The friends menu is flat, captioned Name (MainName/Guild/Server). An empty guild leaves "//",
// and ids "2" and "3" are the matching rows.
TEST(SearchMenus, FriendsMenuMatchesNameOrMainName) {
    TMenuFiles f;
    const TSearchMenu ann = BuildAddressSearchMenu(f.scratch, f.addressFile, "ann");
    EXPECT_EQ(Describe(ann),
              (Lines{"何もしないでそのまま開く [4]", "しぼりこんで表示 [4]", "- [-1]",
                     "Ann (Ann/G1/マリー) [4] #0", "Bo (Ann//ルエリ) [4] #1"}));
    EXPECT_EQ(ann.RecordIds, (Lines{"2", "3"}));
    EXPECT_EQ(ann.Items[1].Word, "ann");
    EXPECT_EQ(Describe(BuildAddressSearchMenu(f.scratch, f.addressFile, "zzz")),
              (Lines{"何もしないでそのまま開く [4]", "- [-1]", "見つからないですょ [0]"}));
}

// A truncated XML file and a missing file both make the builders throw std::runtime_error, rather
// than yield an empty menu.
TEST(SearchMenus, UnreadableFileStopsTheBuild) {
    TMenuFiles f;
    const std::string damaged = f.dir.Write("damaged.xml", "<?xml version=\"1.0\"");
    EXPECT_THROW(BuildMemoSearchMenu(f.scratch, damaged, "a"), std::runtime_error);
    EXPECT_THROW(BuildWebMenu(f.scratch, f.dir.Path() + "missing.xml", ""), std::runtime_error);
}

// ReadMenuMemo finds a record by its id string and reports Found false for an id not in the file.
// MenuCaptionKey drops "&" and folds case in ASCII and full-width letters alike, but it keeps the
// two widths apart.
TEST(SearchMenus, RecordReadAfreshAndGroupKeys) {
    TMenuFiles f;
    const TMenuMemo bank = ReadMenuMemo(f.scratch, f.memoFile, "2");
    EXPECT_TRUE(bank.Found);
    EXPECT_EQ(bank.MemoGroup, "npc");
    EXPECT_EQ(bank.HttpUrl, "http://bank.example/");
    EXPECT_TRUE(bank.UrlIeOpen);
    EXPECT_FALSE(ReadMenuMemo(f.scratch, f.memoFile, "99").Found);
    EXPECT_EQ(MenuCaptionKey("&Npc"), MenuCaptionKey("nPC"));
    EXPECT_EQ(MenuCaptionKey("ｎｐｃ"), MenuCaptionKey("ＮＰＣ"));
    EXPECT_NE(MenuCaptionKey("NPC"), MenuCaptionKey("ＮＰＣ"));
}

} // namespace
