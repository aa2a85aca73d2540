/*
 * Checks the memo and friends rules against fixed tables of inputs and expected results:
 * ASCII-only case folding in text and group matching, which group a memo is stored under, the
 * fixed and added group lists, titles cut by CP932 byte length, font size limits, filter status
 * texts and marks, the filter group picked when the window is shown, the unlock counter, removing
 * map labels and points, and the friends' main-name rules. Every test calls only free functions
 * and builds its own data, so the tests share no state and can run in any order.
 */
#include "memo/AddressRules.h"
#include "memo/MemoRules.h"
#include "memo/TextMatch.h"
#include "storage/Cp932.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// ContainsText folds only A–Z, so full-width letters must match exactly. It compares whole CP932
// characters, so a trail byte never matches on its own. An empty word is found in a non-empty
// text.
TEST(TextMatch, SubstringIgnoringTheCaseOfAsciiLettersOnly) {
    struct TCase {
        std::string Text, Word;
        bool Contains;
    };
    const std::vector<TCase> cases = {
        {"Dunbarton Bank", "bank", true},
        {"line one\r\nNPC Duncan", "duncan", true}, // in any line
        {"abc", "", true},
        {"", "a", false},
        {"ＡＢＣ", "ａｂｃ", false}, // full-width letters keep their case
        {"ＡＢＣ", "ＢＣ", true},
        {"表示", "示", true},
        // 0x95 0x5C is "表": its second byte is never a backslash of its own.
        {"表", "\\", false},
        {"ダンバートン", "バー", true},
        {"short", "longer word", false},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ContainsText(c.Text, c.Word), c.Contains) << c.Text << " / " << c.Word;
    // SameGroupName is equality after folding ASCII case only: a prefix ("NPC" against "NPCs") is
    // no match, and full-width letters are not folded.
    EXPECT_TRUE(SameGroupName("npc", "NPC"));
    EXPECT_FALSE(SameGroupName("ｎｐｃ", "ＮＰＣ"));
    EXPECT_FALSE(SameGroupName("NPC", "NPCs"));
}

// An empty typed group or "[常に表示]" falls back to DefaultMemoGroup of the filter group. That is
// "未分類" when the filter is "全て", and the filter group itself otherwise, as in "[常に表示]" under "NPC"
// storing "NPC".
TEST(MemoRules, GroupsOfNewAndPostedMemos) {
    struct TCase {
        std::string Typed, FilterGroup, Stored;
    };
    const std::vector<TCase> cases = {
        {"[常に表示]", "NPC", "NPC"},
        {"[常に表示]", "全て", "未分類"},
        {"[常に表示]", "未分類", "未分類"},
        {"", "地名", "地名"},
        {"", "全て", "未分類"},
        {"npc", "全て", "npc"}, // a typed group stays as typed
    };
    for (const TCase& c : cases)
        EXPECT_EQ(MemoGroupBeforePost(c.Typed, c.FilterGroup), c.Stored) << c.Typed;
    EXPECT_EQ(DefaultMemoGroup("全て"), "未分類");
    EXPECT_EQ(DefaultMemoGroup("NPC"), "NPC");
}

// AddGroupName refuses a name already present up to ASCII case and returns false. Only "ダンジョン" is
// added, giving five names, and FindGroupName finds "Npc" at index 2. The "全て" filter matches any
// group, and "未分類" also matches an empty group.
TEST(MemoRules, GroupListsIgnoreLetterCase) {
    std::vector<std::string> list = MemoFilterGroups();
    EXPECT_EQ(list, (std::vector<std::string>{"全て", "未分類", "NPC", "地名"}));
    EXPECT_FALSE(AddGroupName(list, "npc"));
    EXPECT_TRUE(AddGroupName(list, "ダンジョン"));
    EXPECT_EQ(FindGroupName(list, "Npc"), 2);
    EXPECT_EQ(list.size(), 5u);
    EXPECT_TRUE(MemoGroupMatches("NPC", "npc"));
    EXPECT_TRUE(MemoGroupMatches("未分類", ""));
    EXPECT_TRUE(MemoGroupMatches("未分類", "未分類"));
    EXPECT_FALSE(MemoGroupMatches("未分類", "NPC"));
    EXPECT_TRUE(MemoGroupMatches("全て", "anything"));
}

// An empty text gives nullopt, while an empty first line gives "". Worked cut: "a" plus 24 "あ" is
// 1 + 48 = 49 bytes, and a 25th would make 51, so the title stops at 49.
TEST(MemoRules, TitleIsTheFirstLineCutTo50Cp932Bytes) {
    EXPECT_EQ(MemoTitleFromText("first\r\nsecond"), "first");
    EXPECT_EQ(MemoTitleFromText("\r\nsecond"), "");
    EXPECT_EQ(MemoTitleFromText(""), std::nullopt); // the title stays as it was
    // 30 full-width characters take 60 bytes: 25 of them fit.
    std::string wide;
    for (int i = 0; i < 30; ++i)
        wide += "あ";
    const std::string title = *MemoTitleFromText(wide);
    EXPECT_EQ(Cp932ByteLength(title), 50u);
    // One byte before a full-width character: the character is not split.
    const std::string odd = "a" + wide;
    const std::string cut = *MemoTitleFromText(odd);
    EXPECT_EQ(Cp932ByteLength(cut), 49u);
    // No '?' in the CP932 form shows every character of the cut title still converts whole.
    EXPECT_EQ(Utf8ToCp932(cut).find('?'), std::string::npos);
}

// No size gives 8, and sizes above 100 are lowered to 100, while 100 itself is kept.
TEST(MemoRules, FontSizeLimits) {
    EXPECT_EQ(MemoFontSizeBeforePost(std::nullopt), 8);
    EXPECT_EQ(MemoFontSizeBeforePost(250), 100);
    EXPECT_EQ(MemoFontSizeBeforePost(100), 100);
    EXPECT_EQ(MemoFontSizeBeforePost(12), 12);
}

// The group is marked only when it is not "全て", and the word only when it is non-empty. The text
// quotes whichever of the two are marked.
TEST(MemoRules, FilterStatusTextsAndColours) {
    struct TCase {
        std::string Group, Word, Text;
        bool GroupMarked, WordMarked;
    };
    const std::vector<TCase> cases = {
        {"NPC", "bank", "一覧は「NPC」と「bank」でしぼりこんでいます", true, true},
        {"NPC", "", "一覧は「NPC」でしぼりこんでいます", true, false},
        {"全て", "bank", "一覧は「bank」でしぼりこんでいます", false, true},
        {"全て", "", "一覧はしぼりこんでいません", false, false},
    };
    for (const TCase& c : cases) {
        const TFilterStatus s = MemoFilterStatus(c.Group, c.Word);
        EXPECT_EQ(s.Text, c.Text);
        EXPECT_EQ(s.GroupMarked, c.GroupMarked);
        EXPECT_EQ(s.WordMarked, c.WordMarked);
    }
    EXPECT_EQ(AddressFilterStatus("Ann").Text,
              "一覧は「Ann」でキャラ名・ﾒｲﾝｷｬﾗ名でしぼりこんでいます");
    EXPECT_TRUE(AddressFilterStatus("Ann").WordMarked);
    EXPECT_EQ(AddressFilterStatus("").Text, "一覧はしぼりこんでいません");
}

// The second argument selects the case: with 3 the previous group "地名" is ignored, and with 0 it
// is used when still in the list. Group names are found regardless of ASCII case ("npc" gives
// "NPC").
TEST(MemoRules, FilterGroupChosenAtShowing) {
    const std::vector<std::string> list = {"全て", "未分類", "NPC", "地名", "ダンジョン"};
    // With a requested memo: its group or "全て", never the previous group.
    EXPECT_EQ(SelectMemoFilterGroup(list, 3, "npc", "地名"), "NPC");
    EXPECT_EQ(SelectMemoFilterGroup(list, 3, "gone", "地名"), "全て");
    // Without: the requested group, the previous one, then "全て".
    EXPECT_EQ(SelectMemoFilterGroup(list, 0, "ダンジョン", "地名"), "ダンジョン");
    EXPECT_EQ(SelectMemoFilterGroup(list, 0, "", "地名"), "地名");
    EXPECT_EQ(SelectMemoFilterGroup(list, 0, "", "gone"), "全て");
    EXPECT_EQ(SelectMemoFilterGroup(list, 0, "", std::nullopt), "全て");
}

// Locked only while the count is below kMemoUnlockCount and the flag is true: with false nothing
// is locked, even at zero clicks.
TEST(MemoRules, LockLiftsAfterTheUnlockClicks) {
    EXPECT_TRUE(MemoLocked(0, true));
    EXPECT_TRUE(MemoLocked(kMemoUnlockCount - 1, true));
    EXPECT_FALSE(MemoLocked(kMemoUnlockCount, true));
    EXPECT_FALSE(MemoLocked(0, false));
}

// TMapPlace holds the area, the label position and the point position. An empty area removes only
// the label or only the point, and the area goes once neither is left.
TEST(MemoRules, RemovingLabelAndPoint) {
    TMapPlace place;
    SetMapLabelPlace(place, "ダンバートン", 10, 20);
    SetMapPointPlace(place, "ダンバートン", 30, 40);
    EXPECT_EQ(place, (TMapPlace{"ダンバートン", 10, 20, 30, 40}));
    // Removing the label keeps the area and the point.
    SetMapLabelPlace(place, "", 0, 0);
    EXPECT_EQ(place, (TMapPlace{"ダンバートン", std::nullopt, std::nullopt, 30, 40}));
    // Removing the point afterwards clears all five.
    SetMapPointPlace(place, "", 0, 0);
    EXPECT_EQ(place, TMapPlace{});
    // A label alone, removed: the memo leaves the map.
    SetMapLabelPlace(place, "ティルコネイル", 1, 2);
    SetMapLabelPlace(place, "", 0, 0);
    EXPECT_EQ(place, TMapPlace{});
}

// An empty main name falls back to the name. The filter word matches the name or the main name
// regardless of ASCII case, and an empty word matches every friend.
TEST(AddressRules, MainNameAndFilter) {
    EXPECT_EQ(MainNameBeforePost("Ann", ""), "Ann");
    EXPECT_EQ(MainNameBeforePost("Ann", "Bob"), "Bob");
    EXPECT_TRUE(AddressMatches("bob", "Ann", "Bob"));
    EXPECT_TRUE(AddressMatches("", "Ann", ""));
    EXPECT_FALSE(AddressMatches("Cid", "Ann", "Bob"));
    EXPECT_EQ(PresetServerNames().front(), "キホール");
    EXPECT_EQ(OwnedCharactersCaption("Ann", "Bob"), " Ann (Bob) の手持ちキャラクタ ");
}

} // namespace
