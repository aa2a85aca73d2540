/*
 * Builds the quick-search menus from a saved table file: each builder loads the file into the
 * caller's scratch table through TLoadedTable, picks the rows whose text matches the word and
 * turns them into TSearchMenuItem trees. A record item's Tag comes from AddRecord as the index
 * into the menu's parallel RecordIds and RecordFiles lists, while command items keep Tag -1 and
 * carry their request in Word and Group. TLevel files record items under group items found by
 * MenuCaptionKey, and each grouped record is copied both into its group and into a leading "全て"
 * item. ReadMenuMemo later reads one record back by its ID.
 */
#include "memo/SearchMenus.h"

#include "memo/AddressRules.h"
#include "memo/MemoRules.h"
#include "memo/TextMatch.h"
#include "memo/WebAddress.h"

#include <unordered_map>

namespace {

// Index order of the loaded memo table: rows come out by group, then area, then ID, so group items
// are created and records listed in that order.
const char* const MemoIndex = "MemoGroup;MapAreaName;ID";
// Friends rows come out by main name, then name, then ID, which is the order of the address menu.
const char* const AddressIndex = "MainName;Name;ID";

// A view into the table's stored value, valid only while the table stays loaded; any non-text
// value gives an empty view.
std::string_view TextOf(const TFieldValue& value) {
    if (const auto* text = std::get_if<std::string>(&value))
        return *text;
    return {};
}

// Any value that is not a bool reads as false, so it picks the plain address icon.
bool BoolOf(const TFieldValue& value) {
    if (const auto* b = std::get_if<bool>(&value))
        return *b;
    return false;
}

// An integer ID becomes its decimal text (42 gives "42"); a text ID is taken as it is, anything
// else gives an empty string.
std::string IdOf(const TFieldValue& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value))
        return std::to_string(*i);
    return std::string(TextOf(value));
}

TSearchMenuItem Item(std::string_view caption, int icon,
                     TSearchAction action = TSearchAction::None) {
    TSearchMenuItem item;
    item.Caption = std::string(caption);
    item.Icon = icon;
    item.Action = action;
    return item;
}

// Separator items keep the defaults Icon -1, Tag -1 and Action None.
TSearchMenuItem Separator() {
    TSearchMenuItem item;
    item.Caption = "-";
    item.Separator = true;
    return item;
}

// One level of a menu under construction, with the look-up of its items by caption.
class TLevel {
  public:
    // Indexes the items already in the level so that a later Group call also finds them; with two
    // equal keys emplace keeps the first index.
    explicit TLevel(std::vector<TSearchMenuItem>& items) : items_(items) {
        for (std::size_t i = 0; i < items_.size(); ++i)
            keys_.emplace(MenuCaptionKey(items_[i].Caption), i);
    }
    // Returns an index rather than a reference because push_back may move the items; a reference
    // taken before a later Add can dangle.
    std::size_t Add(TSearchMenuItem item) {
        keys_.emplace(MenuCaptionKey(item.Caption), items_.size());
        items_.push_back(std::move(item));
        return items_.size() - 1;
    }
    // The item captioned with the group name; a new group item when the level has none.
    TSearchMenuItem& Group(std::string_view name) {
        // Keys ignore "&" and letter case, so groups "abc" and "ABC" share one item, captioned as
        // the first one seen.
        auto found = keys_.find(MenuCaptionKey(name));
        if (found != keys_.end())
            return items_[found->second];
        // The returned reference stays valid only until the next Add on this level, so callers
        // push into it at once.
        return items_[Add(Item(name, siGroup))];
    }
    TSearchMenuItem& At(std::size_t i) { return items_[i]; }

  private:
    // Refers to the caller's vector; the TLevel must not outlive it, and it sees every push made
    // through Add.
    std::vector<TSearchMenuItem>& items_;
    std::unordered_map<std::string, std::size_t> keys_;
};

// The scratch table loaded afresh, in the menu's order.
struct TLoadedTable {
    TLoadedTable(TClientDataSet& table, const std::string& file, const char* index)
        : table_(table) {
        // Close, unfilter and clear the index before loading: ReadMenuMemo leaves a filter set on
        // the shared scratch table, and a stale filter or index would otherwise apply to the
        // freshly loaded rows.
        table_.Close();
        table_.SetFiltered(false);
        table_.SetIndexFieldNames("");
        table_.LoadFromFile(file);
        // The index is set after loading so the rows are ordered by it, which fixes the menu's
        // order.
        table_.SetIndexFieldNames(index);
    }
    // Closing on destruction leaves the scratch table closed after each builder, also when one
    // throws after the load; copying is deleted so only one owner closes it.
    ~TLoadedTable() { table_.Close(); }
    TLoadedTable(const TLoadedTable&) = delete;
    TLoadedTable& operator=(const TLoadedTable&) = delete;
    // The column index of a named field, used with Value to read cells by row and column.
    int Field(const char* name) { return table_.FieldByName(name).Index(); }
    int Rows() const { return table_.RecordCount(); }
    const TFieldValue& Value(int row, int field) const { return table_.ViewValue(row, field); }

  private:
    TClientDataSet& table_;
};

// Adds a record to the menu's lists and gives its Tag.
int AddRecord(TSearchMenu& menu, const TFieldValue& id, const std::string& file) {
    // RecordIds and RecordFiles grow together, so the returned index addresses both; the first
    // record of a menu gets Tag 0, the next Tag 1.
    menu.RecordIds.push_back(IdOf(id));
    menu.RecordFiles.push_back(file);
    return static_cast<int>(menu.RecordIds.size()) - 1;
}

TSearchMenuItem RecordItem(std::string_view caption, int icon, TSearchAction action, int tag) {
    TSearchMenuItem item = Item(caption, icon, action);
    item.Tag = tag;
    return item;
}

// Commands keep Tag -1; their request travels in Word and Group instead.
TSearchMenuItem Command(std::string_view caption, int icon, TSearchAction action,
                        std::string_view word = {}, std::string_view group = {}) {
    TSearchMenuItem item = Item(caption, icon, action);
    item.Word = std::string(word);
    item.Group = std::string(group);
    return item;
}

// Each item counts itself plus everything below it: a group holding two records counts 3.
int CountItems(const std::vector<TSearchMenuItem>& items) {
    int n = 0;
    for (const TSearchMenuItem& item : items)
        n += 1 + CountItems(item.Items);
    return n;
}

// Field indexes of the memo table, looked up once per load and used by the memo, map and web
// builders and their lambdas.
struct TMemoFields {
    explicit TMemoFields(TLoadedTable& t)
        : Id(t.Field("ID")), Title(t.Field("MemoTitle")), Memo(t.Field("MemoMemo")),
          Url(t.Field("httpUrl")), Group(t.Field("MemoGroup")), Area(t.Field("MapAreaName")),
          MapTitle(t.Field("MapTitle")), IeOpen(t.Field("URLIEOpen")) {}
    int Id, Title, Memo, Url, Group, Area, MapTitle, IeOpen;
};

} // namespace

int TSearchMenu::ItemCount() const {
    return CountItems(Items);
}

// Builds the key byte by byte: "&" is dropped, ASCII a to z become A to Z, and full-width a to z
// become full-width A to Z, so "&abc" and "ABC" both give "ABC".
std::string MenuCaptionKey(std::string_view caption) {
    std::string key;
    key.reserve(caption.size());
    for (std::size_t i = 0; i < caption.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(caption[i]);
        if (c == '&')
            continue;
        if (c >= 'a' && c <= 'z') {
            key += static_cast<char>(c - 32);
        } else if (c == 0xEF && i + 2 < caption.size() &&
                   static_cast<unsigned char>(caption[i + 1]) == 0xBD &&
                   static_cast<unsigned char>(caption[i + 2]) >= 0x81 &&
                   static_cast<unsigned char>(caption[i + 2]) <= 0x9A) {
            // Full-width a to z (EF BD 81..9A) fold to A to Z (EF BC A1..BA).
            key += '\xEF';
            key += '\xBC';
            key += static_cast<char>(static_cast<unsigned char>(caption[i + 2]) + 0x20);
            // Skips the two bytes consumed with the lead byte; the i + 2 bound above keeps a
            // sequence cut off at the end from being read past the caption.
            i += 2;
        } else {
            // Every other byte, including the rest of multi-byte characters, is copied unchanged.
            key += static_cast<char>(c);
        }
    }
    return key;
}

TSearchMenu BuildAddressSearchMenu(TClientDataSet& scratch, const std::string& file,
                                   std::string_view word) {
    // The table lives until the function returns, so the text views read from it stay valid while
    // captions are built.
    TLoadedTable table(scratch, file, AddressIndex);
    const int id = table.Field("ID"), name = table.Field("Name"), main = table.Field("MainName"),
              guild = table.Field("Guild"), server = table.Field("ServerName");
    TSearchMenu menu;
    // The first item is always the open-as-it-is command, whatever the matches.
    menu.Items.push_back(Command(kOpenAsItIs, siFriend, TSearchAction::OpenAddress));
    std::vector<int> matches;
    // AddressMatches decides from the word, the name and the main name; matching rows keep the
    // index order.
    for (int row = 0; row < table.Rows(); ++row)
        if (AddressMatches(word, TextOf(table.Value(row, name)), TextOf(table.Value(row, main))))
            matches.push_back(row);
    // No match gives three items: the open command, a separator and the nothing-found item.
    if (matches.empty()) {
        menu.Items.push_back(Separator());
        menu.Items.push_back(Item(kNothingFound, siNothingFound));
        return menu;
    }
    // The filtered command carries the word, so the friends list can open filtered on it.
    menu.Items.push_back(Command(kOpenFiltered, siFriend, TSearchAction::OpenAddress, word));
    menu.Items.push_back(Separator());
    for (int row : matches) {
        // Caption example: name "A", main "B", guild "C", server "D" gives "A (B/C/D)".
        const std::string caption =
            FormatText("%0:s (%1:s/%2:s/%3:s)", {std::string(TextOf(table.Value(row, name))),
                                                 std::string(TextOf(table.Value(row, main))),
                                                 std::string(TextOf(table.Value(row, guild))),
                                                 std::string(TextOf(table.Value(row, server)))});
        TSearchMenuItem item = RecordItem(caption, siFriend, TSearchAction::OpenAddress,
                                          AddRecord(menu, table.Value(row, id), file));
        // Record items carry the word as well as their Tag.
        item.Word = std::string(word);
        menu.Items.push_back(std::move(item));
    }
    return menu;
}

TSearchMenu BuildMemoSearchMenu(TClientDataSet& scratch, const std::string& file,
                                std::string_view word) {
    TLoadedTable table(scratch, file, MemoIndex);
    const TMemoFields f(table);
    TSearchMenu menu;
    menu.Items.push_back(Command(kOpenAsItIs, siMemo, TSearchAction::OpenMemo));
    std::vector<int> matches;
    // Only the memo text is searched, not the title or group; an empty word keeps every row
    // because ContainsText treats it as occurring everywhere.
    for (int row = 0; row < table.Rows(); ++row)
        if (ContainsText(TextOf(table.Value(row, f.Memo)), word))
            matches.push_back(row);
    if (matches.empty()) {
        menu.Items.push_back(Separator());
        menu.Items.push_back(Item(kNothingFound, siNothingFound));
        return menu;
    }
    // The filtered command asks for the word across all groups.
    menu.Items.push_back(Command(kOpenFiltered, siMemo, TSearchAction::OpenMemo, word, kAllGroups));
    menu.Items.push_back(Separator());
    // Created after the commands and separator are in, so its keys cover them too.
    TLevel top(menu.Items);
    // The "全て" item comes first among the groups and receives every record; group items follow in
    // order of first appearance, which the MemoGroup-first index sorts.
    const std::size_t all = top.Add(Item(kAllGroups, siGroup));
    menu.Items.reserve(menu.Items.size() + 16);
    for (int row : matches) {
        // The tag is taken once, so the group copy and the "全て" copy share it and open the same
        // record.
        const int tag = AddRecord(menu, table.Value(row, f.Id), file);
        TSearchMenuItem item =
            RecordItem(TextOf(table.Value(row, f.Title)), siMemo, TSearchAction::OpenMemo, tag);
        item.Word = std::string(word);
        // The item is copied into its group item, then moved into the "全て" item; the group
        // reference is used at once, before any later Add could move it.
        top.Group(TextOf(table.Value(row, f.Group))).Items.push_back(item);
        top.At(all).Items.push_back(std::move(item));
    }
    return menu;
}

TSearchMenu BuildMapSearchMenu(TClientDataSet& scratch, const std::string& file,
                               std::string_view word) {
    TLoadedTable table(scratch, file, MemoIndex);
    const TMemoFields f(table);
    TSearchMenu menu;
    menu.Items.push_back(Command(kOpenAsItIs, siMapPlace, TSearchAction::OpenMap));
    std::vector<int> matches;
    // Only memos placed in a map area (non-empty MapAreaName) whose text holds the word are
    // listed.
    for (int row = 0; row < table.Rows(); ++row)
        if (!TextOf(table.Value(row, f.Area)).empty() &&
            ContainsText(TextOf(table.Value(row, f.Memo)), word))
            matches.push_back(row);
    // The separator comes first in both cases; unlike the memo menu, no filtered command is
    // offered.
    menu.Items.push_back(Separator());
    if (matches.empty()) {
        menu.Items.push_back(Item(kNothingFound, siNothingFound));
        return menu;
    }
    TLevel top(menu.Items);
    const std::size_t all = top.Add(Item(kAllGroups, siGroup));
    for (int row : matches) {
        // Caption example: title "T", area "A", map title "M" gives "T (A/M)".
        const std::string caption = std::string(TextOf(table.Value(row, f.Title))) + " (" +
                                    std::string(TextOf(table.Value(row, f.Area))) + "/" +
                                    std::string(TextOf(table.Value(row, f.MapTitle))) + ")";
        TSearchMenuItem item = RecordItem(caption, siMapPlace, TSearchAction::OpenMap,
                                          AddRecord(menu, table.Value(row, f.Id), file));
        top.Group(TextOf(table.Value(row, f.Group))).Items.push_back(item);
        top.At(all).Items.push_back(std::move(item));
    }
    return menu;
}

TSearchMenu BuildWebMenu(TClientDataSet& scratch, const std::string& file, std::string_view word) {
    TLoadedTable table(scratch, file, MemoIndex);
    const TMemoFields f(table);
    TSearchMenu menu;
    // The lambdas read cells of the loaded table by row; the views they return live as long as the
    // table.
    auto url = [&](int row) { return TextOf(table.Value(row, f.Url)); };
    auto icon = [&](int row) {
        // A true URLIEOpen picks the new-window icon.
        return BoolOf(table.Value(row, f.IeOpen)) ? siWebAddressNewWindow : siWebAddress;
    };
    auto title = [&](int row) { return TextOf(table.Value(row, f.Title)); };
    auto group = [&](int row) { return TextOf(table.Value(row, f.Group)); };
    // templates collects search-site template rows, sites every other row with an address, and
    // addresses those sites whose memo text holds the word.
    std::vector<int> addresses, templates, sites;
    for (int row = 0; row < table.Rows(); ++row) {
        // Rows without an address appear in no part of this menu.
        if (url(row).empty())
            continue;
        // IsSearchSiteTemplate decides; template rows are not matched against the word.
        if (IsSearchSiteTemplate(url(row))) {
            templates.push_back(row);
        } else {
            sites.push_back(row);
            // An empty word puts every site into addresses.
            if (ContainsText(TextOf(table.Value(row, f.Memo)), word))
                addresses.push_back(row);
        }
    }

    // The addresses, grouped: a bookmark menu.
    TLevel top(menu.Items);
    // With no matching address the top level starts with the nothing-found item instead of groups.
    if (addresses.empty()) {
        top.Add(Item(kNothingFound, siNothingFound));
    } else {
        const std::size_t all = top.Add(Item(kAllGroups, siGroup));
        for (int row : addresses) {
            TSearchMenuItem item = RecordItem(title(row), icon(row), TSearchAction::OpenMemoAddress,
                                              AddRecord(menu, table.Value(row, f.Id), file));
            top.Group(group(row)).Items.push_back(item);
            top.At(all).Items.push_back(std::move(item));
        }
    }
    // Without a word the search submenus are left out, so the menu is the bookmark part only.
    if (word.empty())
        return menu;
    top.Add(Separator());

    // The search-site templates.
    TSearchMenuItem& searchSites = top.At(top.Add(Item(kSearchSitesItem, siSearchSites)));
    // Every template row becomes an item with a Tag of its own.
    for (int row : templates)
        searchSites.Items.push_back(RecordItem(title(row), icon(row),
                                               TSearchAction::SearchWithTemplate,
                                               AddRecord(menu, table.Value(row, f.Id), file)));
    if (templates.empty())
        searchSites.Items.push_back(Item(kNothingFound, siNothingFound));

    // Search within one of the sites.
    const std::size_t withinIndex = top.Add(Item(kSearchWithinSiteItem, siSearchWithinSite));
    // A row already listed among addresses gets a second Tag here, so RecordIds can hold the same
    // ID twice.
    std::vector<TSearchMenuItem>& within = top.At(withinIndex).Items;
    // The within-site submenu lists all sites, not only those matching the word.
    if (sites.empty()) {
        within.push_back(Item(kNothingFound, siNothingFound));
        return menu;
    }
    // A second TLevel groups inside the submenu, with its own "全て" item first.
    TLevel inner(within);
    const std::size_t all = inner.Add(Item(kAllGroups, siGroup));
    for (int row : sites) {
        TSearchMenuItem item = RecordItem(title(row), icon(row), TSearchAction::SearchWithinSite,
                                          AddRecord(menu, table.Value(row, f.Id), file));
        inner.Group(group(row)).Items.push_back(item);
        inner.At(all).Items.push_back(std::move(item));
    }
    return menu;
}

TMenuMemo ReadMenuMemo(TClientDataSet& scratch, const std::string& file, const std::string& id) {
    TLoadedTable table(scratch, file, MemoIndex);
    // The id is written into the filter text as given, followed by a space; the filter stays set
    // afterwards and the next TLoadedTable clears it before loading.
    scratch.SetFilter("ID = " + id + " ");
    scratch.SetFiltered(true);
    TMenuMemo memo;
    // With no matching row the default TMenuMemo comes back, Found false.
    if (scratch.RecordCount() == 0)
        return memo;
    // Moves to the first filtered row so the field reads below take its values.
    scratch.First();
    memo.Found = true;
    memo.Id = scratch.FieldByName("ID").AsInteger();
    memo.MemoGroup = scratch.FieldByName("MemoGroup").AsString();
    memo.HttpUrl = scratch.FieldByName("httpUrl").AsString();
    memo.UrlIeOpen = scratch.FieldByName("URLIEOpen").AsBoolean();
    // The TLoadedTable closes the scratch table when this returns.
    return memo;
}
