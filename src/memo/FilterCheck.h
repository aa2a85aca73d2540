#pragma once

#include "storage/ClientDataSet.h"

#include <functional>
#include <string_view>

// The working filter of the memo and friends tables: every row's match is stored in its
// "FilterCheck" field, walking the whole table with the filter off, and then only
// the rows with "FilterCheck = True " are listed. Only flags that change are written, so a run
// that changes little costs little. The caller posts a pending edit and disables the controls.
using TRowMatch = std::function<bool(const TClientDataSet& table, int row)>;
void RunFilterCheck(TClientDataSet& table, const TRowMatch& matches);

// The memo pad's filter: group and word (memo/MemoRules.h).
void RunMemoFilter(TClientDataSet& table, std::string_view group, std::string_view word);
// The friends list's filter: the word in the name or the main name.
void RunAddressFilter(TClientDataSet& table, std::string_view word);
// The owned-characters pane: the entries of one main character (none when it is empty).
void RunOwnedCharactersFilter(TClientDataSet& snapshot, std::string_view mainName);

// The text of a row's field in the view ("" for null).
std::string_view ViewText(const TClientDataSet& table, int row, int field);
