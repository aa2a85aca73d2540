#pragma once

#include "storage/ClientDataSet.h"

#include <string>
#include <string_view>
#include <vector>

// What the main window's quick-search menus hold, built from the saved memo and friends files.
// The window turns the items into a popup menu; a record item's Tag indexes RecordIds and
// RecordFiles of the menu it belongs to.

enum class TSearchAction {
    None,               // "見つからないですょ", group items
    OpenAddress,        // the friends list, on the record (Tag) or with Word
    OpenMemo,           // the memo pad, on the record (Tag) or with Word and Group
    OpenMap,            // the map window, on the record's place (Tag) or without a request
    OpenMemoAddress,    // the record's web address
    SearchWithTemplate, // the search word in the record's search-site template
    SearchWithinSite,   // the search word within the record's site
};

// Icons of the menus, by role.
enum TSearchIcon {
    siNothingFound = 0,
    siMemo = 1,
    siWebAddress = 2,
    siMapPlace = 3,
    siFriend = 4,
    siSearchWithinSite = 5,
    siWebAddressNewWindow = 6,
    siSearchSites = 7,
    siGroup = 8,
};
inline constexpr int kSearchIconCount = 9;

struct TSearchMenuItem {
    std::string Caption;
    int Icon = -1;
    bool Separator = false;
    TSearchAction Action = TSearchAction::None;
    int Tag = -1; // index of the record in the menu's lists; -1 for commands
    // The request of a command item (Tag -1).
    std::string Word;
    std::string Group;
    std::vector<TSearchMenuItem> Items; // a submenu when not empty
};

struct TSearchMenu {
    std::vector<TSearchMenuItem> Items;
    std::vector<std::string> RecordIds;   // decimal IDs
    std::vector<std::string> RecordFiles; // table files the records came from
    // Number of items in the whole menu, submenus included.
    int ItemCount() const;
};

inline constexpr std::string_view kOpenAsItIs = "何もしないでそのまま開く";
inline constexpr std::string_view kOpenFiltered = "しぼりこんで表示";
inline constexpr std::string_view kNothingFound = "見つからないですょ";
inline constexpr std::string_view kSearchSitesItem = "キーワードを検索サイトで検索";
inline constexpr std::string_view kSearchWithinSiteItem = "キーワードを選んだサイト内でGoogle検索";

// Each builder loads the file into the scratch table (closed again afterwards) and lists the
// records that match the word; a table engine error (unreadable file) is thrown.
TSearchMenu BuildAddressSearchMenu(TClientDataSet& scratch, const std::string& file,
                                   std::string_view word);
TSearchMenu BuildMemoSearchMenu(TClientDataSet& scratch, const std::string& file,
                                std::string_view word);
TSearchMenu BuildMapSearchMenu(TClientDataSet& scratch, const std::string& file,
                               std::string_view word);
TSearchMenu BuildWebMenu(TClientDataSet& scratch, const std::string& file, std::string_view word);

// The memo behind a record item, read afresh from its file.
struct TMenuMemo {
    bool Found = false;
    int Id = 0;
    std::string MemoGroup;
    std::string HttpUrl;
    bool UrlIeOpen = false;
};
TMenuMemo ReadMenuMemo(TClientDataSet& scratch, const std::string& file, const std::string& id);

// The key under which a menu level finds a group item: "&" marks dropped, letter case folded.
std::string MenuCaptionKey(std::string_view caption);
