#include "memo/FilterCheck.h"
#include "memo/MemoTables.h"
#include "memo/SearchMenus.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

// 10,000 memos in five groups with texts of typical length.
void FillMemos(TClientDataSet& table) {
    table.CreateDataSet(MemoTableFields());
    const char* groups[] = {"未分類", "NPC", "地名", "ダンジョン", "npc"};
    for (int i = 0; i < 10000; ++i) {
        table.Append();
        table.FieldByName("MemoGroup").SetAsString(groups[i % 5]);
        table.FieldByName("MemoTitle").SetAsString("メモ その" + std::to_string(i));
        table.FieldByName("MemoMemo")
            .SetAsString("メモ その" + std::to_string(i) +
                         "\r\nダンバートンの銀行の前で待ち合わせ。Bank " + std::to_string(i % 97));
        if (i % 4 == 0)
            table.FieldByName("httpUrl").SetAsString("http://example.com/page" + std::to_string(i));
        table.FieldByName("MapAreaName").SetAsString(i % 3 ? "" : "ダンバートン");
        table.FieldByName("FilterCheck").SetAsBoolean(true);
        table.FieldByName("FontSize").SetAsInteger(8);
        table.Post();
    }
    table.MergeChangeLog();
    table.SetIndexFieldNames("MemoGroup;MapAreaName;ID");
}

// The memo pad's filter run, the word changed by the user each time: about a tenth of the
// flags change.
void BM_MemoPadFilter(benchmark::State& state) {
    TClientDataSet table;
    FillMemos(table);
    const char* words[] = {"Bank 1", "bank 2"};
    int n = 0;
    for (auto _ : state) {
        RunMemoFilter(table, "全て", words[n++ % 2]);
        benchmark::DoNotOptimize(table.RecordCount());
    }
}
BENCHMARK(BM_MemoPadFilter)->Unit(benchmark::kMillisecond);

// The same filter again (a showing of the pad): nothing changes.
void BM_MemoPadFilterUnchanged(benchmark::State& state) {
    TClientDataSet table;
    FillMemos(table);
    for (auto _ : state) {
        RunMemoFilter(table, "NPC", "bank");
        benchmark::DoNotOptimize(table.RecordCount());
    }
}
BENCHMARK(BM_MemoPadFilterUnchanged)->Unit(benchmark::kMillisecond);

// Enter in the search box, memo menu: the saved file read afresh and every memo matched.
void BM_BuildMemoSearchMenu(benchmark::State& state) {
    TClientDataSet table;
    FillMemos(table);
    const std::string file =
        (std::filesystem::temp_directory_path() / "yorra-memo-menu-bench.xml").string();
    table.SaveToFile(file);
    TClientDataSet scratch;
    for (auto _ : state) {
        TSearchMenu menu = BuildMemoSearchMenu(scratch, file, "bank");
        benchmark::DoNotOptimize(menu.RecordIds.size());
    }
    std::filesystem::remove(file);
}
BENCHMARK(BM_BuildMemoSearchMenu)->Unit(benchmark::kMillisecond);

} // namespace
