/*
 * Implements the memo pad's rules that need no window: group lists and lookups, the group, title
 * and font size a post stores, the group-and-word filter with its status text, the lock check, and
 * the map placement updates. It also holds FormatText, which fills the %n:s slots of these texts.
 * Group names are compared through SameGroupName rather than by exact equality.
 */
#include "memo/MemoRules.h"

#include "memo/TextMatch.h"
#include "storage/Cp932.h"

std::vector<std::string> MemoFilterGroups() {
    return {std::string(kAllGroups), std::string(kUnclassifiedGroup), "NPC", "地名"};
}

std::vector<std::string> MemoPickGroups() {
    return {std::string(kUnclassifiedGroup), "NPC", "地名"};
}

// Returns the index of the first entry that SameGroupName accepts, or -1.
int FindGroupName(const std::vector<std::string>& list, std::string_view name) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (SameGroupName(list[i], name))
            return static_cast<int>(i);
    return -1;
}

// Refuses a name that SameGroupName already finds, so the list gains no such duplicates.
bool AddGroupName(std::vector<std::string>& list, std::string_view name) {
    if (FindGroupName(list, name) >= 0)
        return false;
    list.emplace_back(name);
    return true;
}

// The all-groups and unclassified filters both give unclassified; a real group filter becomes the
// group of new memos.
std::string DefaultMemoGroup(std::string_view filterGroup) {
    if (filterGroup == kAllGroups || filterGroup == kUnclassifiedGroup)
        return std::string(kUnclassifiedGroup);
    return std::string(filterGroup);
}

std::string MemoGroupBeforePost(std::string_view group, std::string_view filterGroup) {
    // A memo is not stored with an empty or always-shown group; it gets the current filter's
    // default instead.
    if (group.empty() || group == kAlwaysShownGroup)
        return DefaultMemoGroup(filterGroup);
    return std::string(group);
}

std::optional<std::string> MemoTitleFromText(std::string_view memo) {
    if (memo.empty())
        return std::nullopt;
    // Only the first line, up to CR or LF, is used, so a memo that starts with a newline gets an
    // empty title.
    std::string_view line = memo.substr(0, memo.find_first_of("\r\n"));
    const std::string cp932 = Utf8ToCp932(line);
    if (cp932.size() <= static_cast<std::size_t>(kMemoTitleBytes))
        return std::string(line);
    // The cut advances by whole CP932 characters so that no double-byte character is split. For
    // example, with a 5-byte limit and three 2-byte characters, the loop stops at 4 and keeps two.
    std::size_t cut = 0;
    while (cut < cp932.size() &&
           cut + Cp932CharLength(cp932, cut) <= static_cast<std::size_t>(kMemoTitleBytes))
        cut += Cp932CharLength(cp932, cut);
    return Cp932ToUtf8(std::string_view(cp932).substr(0, cut));
}

int MemoFontSizeBeforePost(std::optional<int> fontSize) {
    if (!fontSize)
        return kDefaultMemoFontSize;
    // Only the upper bound is enforced; sizes below it pass through unchanged.
    return *fontSize > kMaxMemoFontSize ? kMaxMemoFontSize : *fontSize;
}

bool MemoGroupMatches(std::string_view filterGroup, std::string_view memoGroup) {
    if (filterGroup == kAllGroups)
        return true;
    // The unclassified filter also takes memos that have no group.
    if (filterGroup == kUnclassifiedGroup)
        return memoGroup.empty() || memoGroup == kUnclassifiedGroup;
    return SameGroupName(memoGroup, filterGroup);
}

bool MemoMatches(std::string_view filterGroup, std::string_view word, std::string_view memoGroup,
                 std::string_view memoText) {
    return MemoGroupMatches(filterGroup, memoGroup) && ContainsText(memoText, word);
}

TFilterStatus MemoFilterStatus(std::string_view filterGroup, std::string_view word) {
    const bool group = filterGroup != kAllGroups;
    const bool hasWord = !word.empty();
    TFilterStatus status{std::string(kNotFilteredText), group, hasWord};
    if (group && hasWord)
        status.Text = FormatText("一覧は「%0:s」と「%1:s」でしぼりこんでいます",
                                 {std::string(filterGroup), std::string(word)});
    else if (group)
        status.Text = FormatText("一覧は「%0:s」でしぼりこんでいます", {std::string(filterGroup)});
    else if (hasWord)
        status.Text = FormatText("一覧は「%0:s」でしぼりこんでいます", {std::string(word)});
    return status;
}

std::string SelectMemoFilterGroup(const std::vector<std::string>& list, int requestedId,
                                  std::string_view requestedGroup,
                                  std::optional<std::string> previousGroup) {
    auto entry = [&](std::string_view name) -> std::optional<std::string> {
        const int i = FindGroupName(list, name);
        if (i < 0)
            return std::nullopt;
        return list[static_cast<std::size_t>(i)];
    };
    // A requested group wins only when it is non-empty and found, and the list's own spelling is
    // returned.
    if (auto requested = entry(requestedGroup); requested && !requestedGroup.empty())
        return *requested;
    // The previous group is reused only when no memo id was requested.
    if (requestedId <= 0 && previousGroup)
        if (auto previous = entry(*previousGroup))
            return *previous;
    return std::string(kAllGroups);
}

bool MemoUnlocked(int unlockClicks) {
    return unlockClicks >= kMemoUnlockCount;
}

bool MemoLocked(int unlockClicks, bool systemCheck) {
    // The memo counts as locked only while the system check is on and the unlock clicks fall short
    // of kMemoUnlockCount.
    return !MemoUnlocked(unlockClicks) && systemCheck;
}

void SetMapLabelPlace(TMapPlace& place, std::string_view areaName, int x, int y) {
    if (!areaName.empty()) {
        place.AreaName = std::string(areaName);
        place.X = x;
        place.Y = y;
    } else if (!place.PointX || !place.PointY) {
        place = TMapPlace{};
    } else {
        place.X.reset();
        place.Y.reset();
    }
}

void SetMapPointPlace(TMapPlace& place, std::string_view areaName, int x, int y) {
    if (!areaName.empty()) {
        place.AreaName = std::string(areaName);
        place.PointX = x;
        place.PointY = y;
    } else if (!place.X || !place.Y) {
        place = TMapPlace{};
    } else {
        place.PointX.reset();
        place.PointY.reset();
    }
}

std::string FormatText(std::string_view format, const std::vector<std::string>& args) {
    std::string result;
    for (std::size_t i = 0; i < format.size();) {
        // Only one-digit %n:s slots are recognised. A slot whose index has no argument is dropped,
        // and any other % is copied as it is. Example: "%0:s (%1:s)" with {"A", "B"} gives "A
        // (B)".
        if (format[i] == '%' && i + 3 < format.size() && format[i + 1] >= '0' &&
            format[i + 1] <= '9' && format[i + 2] == ':' && format[i + 3] == 's') {
            const std::size_t n = static_cast<std::size_t>(format[i + 1] - '0');
            if (n < args.size())
                result += args[n];
            i += 4;
        } else {
            result += format[i++];
        }
    }
    return result;
}
