/*
 * Runs the stored-flag filter of the memo and friends tables: RunFilterCheck writes each row's
 * match into its FilterCheck field and then lists only flagged rows. The Run…Filter wrappers
 * supply that match from the memo, address and group rules, and ViewText reads a row's field from
 * the view as text.
 */
#include "memo/FilterCheck.h"

#include "memo/AddressRules.h"
#include "memo/MemoRules.h"
#include "memo/TextMatch.h"

namespace {

// Compared as exact text with the table's current filter, so the trailing space must stay for the
// check to recognise it.
const char* const ListedFilter = "FilterCheck = True ";

} // namespace

std::string_view ViewText(const TClientDataSet& table, int row, int field) {
    // The view points into the table's stored string; a field holding anything but a string, such
    // as null, gives an empty view.
    const auto* text = std::get_if<std::string>(&table.ViewValue(row, field));
    return text ? std::string_view(*text) : std::string_view();
}

void RunFilterCheck(TClientDataSet& table, const TRowMatch& matches) {
    // Each row's flag depends on that row alone, so the walk takes the rows in stored order:
    // the view is then sorted once, over the rows that passed, instead of twice over all.
    const std::string index = table.IndexFieldNames();
    table.SetIndexFieldNames("");
    // With the filter off the walk covers every row, so rows hidden by the last run also get their
    // flag updated.
    table.SetFiltered(false);
    TField& check = table.FieldByName("FilterCheck");
    const int field = check.Index();
    for (int row = 0; row < table.RecordCount(); ++row) {
        const bool match = matches(table, row);
        const auto* stored = std::get_if<bool>(&table.ViewValue(row, field));
        // A flag that already equals the match is left alone; a null flag fails the bool test and
        // is written.
        if (stored && *stored == match)
            continue;
        // ViewValue takes a 0-based row, while SetRecNo is 1-based.
        table.SetRecNo(row + 1);
        table.Edit();
        check.SetAsBoolean(match);
        table.Post();
    }
    if (table.Filter() != ListedFilter)
        table.SetFilter(ListedFilter);
    table.SetFiltered(true);
    // The caller's sort order is put back only after the filter is on again.
    table.SetIndexFieldNames(index);
}

void RunMemoFilter(TClientDataSet& table, std::string_view group, std::string_view word) {
    const int groupField = table.FieldByName("MemoGroup").Index();
    const int memoField = table.FieldByName("MemoMemo").Index();
    RunFilterCheck(table, [&](const TClientDataSet& t, int row) {
        return MemoMatches(group, word, ViewText(t, row, groupField), ViewText(t, row, memoField));
    });
}

void RunAddressFilter(TClientDataSet& table, std::string_view word) {
    const int name = table.FieldByName("Name").Index();
    const int main = table.FieldByName("MainName").Index();
    RunFilterCheck(table, [&](const TClientDataSet& t, int row) {
        return AddressMatches(word, ViewText(t, row, name), ViewText(t, row, main));
    });
}

void RunOwnedCharactersFilter(TClientDataSet& snapshot, std::string_view mainName) {
    const int main = snapshot.FieldByName("MainName").Index();
    RunFilterCheck(snapshot, [&](const TClientDataSet& t, int row) {
        // This compares whole names rather than testing containment. An empty main name matches no
        // row, which leaves the pane empty.
        return !mainName.empty() && SameGroupName(ViewText(t, row, main), mainName);
    });
}
