#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The memo pad's rules that need no window: groups, titles, font sizes, the filter and its
// status, the edit lock and the map placements. Texts are UTF-8.

inline constexpr std::string_view kAllGroups = "全て";
inline constexpr std::string_view kUnclassifiedGroup = "未分類";
// Reserved for the map window's group list; never stored as a memo's group.
inline constexpr std::string_view kAlwaysShownGroup = "[常に表示]";
// Clicks on a group label that lift the edit lock for the rest of the run.
inline constexpr int kMemoUnlockCount = 5;
inline constexpr int kDefaultMemoFontSize = 8;
inline constexpr int kMaxMemoFontSize = 100;
inline constexpr int kMemoTitleBytes = 50;

// The filter list and the editor's group list before the table's groups are added.
std::vector<std::string> MemoFilterGroups();
// The grid's group pick list before the table's groups are added.
std::vector<std::string> MemoPickGroups();

// Position of the name in the list, letter case of ASCII letters ignored; -1 when absent.
int FindGroupName(const std::vector<std::string>& list, std::string_view name);
// Appends the name unless the list holds it already (in any case); true when appended.
bool AddGroupName(std::vector<std::string>& list, std::string_view name);

// The group a new memo gets, and a posted memo whose group is empty or reserved: the selected
// filter group, except that "全て" and "未分類" give "未分類".
std::string DefaultMemoGroup(std::string_view filterGroup);
// The group stored by a post.
std::string MemoGroupBeforePost(std::string_view group, std::string_view filterGroup);

// The title taken from a memo's text: its first line, cut to 50 cp932 bytes without splitting a
// character. None when the text has no line at all (then the title stays as it was).
std::optional<std::string> MemoTitleFromText(std::string_view memo);

// The font size stored by a post: 8 for none, at most 100.
int MemoFontSizeBeforePost(std::optional<int> fontSize);

// The filter: group G ("全て" = all; "未分類" also takes an empty group) and word W (in the memo
// text; empty = any).
bool MemoGroupMatches(std::string_view filterGroup, std::string_view memoGroup);
bool MemoMatches(std::string_view filterGroup, std::string_view word, std::string_view memoGroup,
                 std::string_view memoText);

// The status line of a filter and which of its two controls are marked (yellow).
struct TFilterStatus {
    std::string Text;
    bool GroupMarked = false;
    bool WordMarked = false;
};
inline constexpr std::string_view kNotFilteredText = "一覧はしぼりこんでいません";
TFilterStatus MemoFilterStatus(std::string_view filterGroup, std::string_view word);

// The filter group selected when the pad is shown: with a requested memo the requested group or
// "全て"; otherwise the requested group, the group selected before, or "全て" — each only when
// the list holds it. Gives the entry as the list writes it.
std::string SelectMemoFilterGroup(const std::vector<std::string>& list, int requestedId,
                                  std::string_view requestedGroup,
                                  std::optional<std::string> previousGroup);

// The edit lock: memos shipped with the program are locked until the unlock clicks are done.
bool MemoUnlocked(int unlockClicks);
bool MemoLocked(int unlockClicks, bool systemCheck);

// A memo's place on the map: an area with a label position and a point position.
struct TMapPlace {
    std::string AreaName;
    std::optional<int> X, Y;
    std::optional<int> PointX, PointY;
    friend bool operator==(const TMapPlace&, const TMapPlace&) = default;
};
// The label placed at (x, y) in the area, or removed when the area is empty: without a whole
// point the memo leaves the map, otherwise only the label goes.
void SetMapLabelPlace(TMapPlace& place, std::string_view areaName, int x, int y);
// The same for the point.
void SetMapPointPlace(TMapPlace& place, std::string_view areaName, int x, int y);

// Delphi-style "%0:s", "%1:s" placeholders filled with the arguments.
std::string FormatText(std::string_view format, const std::vector<std::string>& args);
