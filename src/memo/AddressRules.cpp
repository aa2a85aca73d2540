/*
 * Holds the friends list's rules that need no window: the preset servers, the name filter and its
 * status line, the main name a post stores, and the caption of the owned-characters pane.
 */
#include "memo/AddressRules.h"

#include "memo/TextMatch.h"

std::vector<std::string> PresetServerNames() {
    return {"キホール", "マリー", "ルエリ", "タルラーク", "モリアン", "トリアナ"};
}

bool AddressMatches(std::string_view word, std::string_view name, std::string_view mainName) {
    return word.empty() || ContainsText(name, word) || ContainsText(mainName, word);
}

TFilterStatus AddressFilterStatus(std::string_view word) {
    if (word.empty())
        return {std::string(kNotFilteredText), false, false};
    // The flags follow the text as group, then word; this list has no group filter, so only the
    // word flag is set when a word is given.
    return {
        FormatText("一覧は「%0:s」でキャラ名・ﾒｲﾝｷｬﾗ名でしぼりこんでいます", {std::string(word)}),
        false, true};
}

std::string MainNameBeforePost(std::string_view name, std::string_view mainName) {
    // A post with an empty main name stores the character's own name, e.g. ("A", "") gives "A".
    return std::string(mainName.empty() ? name : mainName);
}

std::string OwnedCharactersCaption(std::string_view name, std::string_view mainName) {
    return FormatText(" %0:s (%1:s) の手持ちキャラクタ ",
                      {std::string(name), std::string(mainName)});
}
