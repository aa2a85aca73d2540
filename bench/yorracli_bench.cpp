#include "app/YorraCli.h"
#include "schedule/ScheduleTable.h"
#include "storage/Cp932.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// A program folder with a 2,000-entry schedule spread over the game day and three areas.
struct Folder {
    std::filesystem::path path = std::filesystem::temp_directory_path() / "yorra-cli-bench";
    Folder() {
        std::filesystem::create_directories(path / "PeriodicData");
        TClientDataSet table;
        table.CreateDataSet(ScheduleTableFields());
        const char* areas[] = {"ティルコネイル", "ダンバートン", ""};
        for (int i = 0; i < 2000; ++i) {
            table.Append();
            table.FieldByName("Hour").SetAsInteger(i % 24);
            table.FieldByName("Minutes").SetAsInteger((i * 7) % 60);
            table.FieldByName("Area").SetAsString(areas[i % 3]);
            table.FieldByName("Place").SetAsString("広場 " + std::to_string(i));
            table.FieldByName("Memo").SetAsString("メモ\r\n" + std::to_string(i));
            table.FieldByName("CheckVisible").SetAsBoolean(true);
            table.FieldByName("AlarmName").SetAsString("アルバイトアラーム");
            table.Post();
        }
        table.SaveToFile((path / "YorraPDA13.xml").string());
        std::ofstream(path / "PeriodicData" / "YorraPDAGate5.ini", std::ios::binary)
            << Utf8ToCp932("[MoonGate]\r\nGate1=ダンバートン\r\nGate2=ティルコネイル\r\n");
        std::ofstream(path / "PeriodicData" / "YorraPDAPrice.ini", std::ios::binary)
            << Utf8ToCp932("[Price]\r\nPosition1=バンホール\r\n");
        std::ofstream(path / "YorraPDA.ini", std::ios::binary)
            << Utf8ToCp932("[SystemData]\r\nAreaName=ティルコネイル\r\n");
    }
    ~Folder() { std::filesystem::remove_all(path); }
};

// Standard output as a chat bot's pipe would take it, without keeping it: only counted.
struct CountingSink : std::streambuf {
    std::size_t bytes = 0;
    std::streamsize xsputn(const char*, std::streamsize n) override {
        bytes += static_cast<std::size_t>(n);
        return n;
    }
    int_type overflow(int_type c) override {
        ++bytes;
        return c;
    }
};

struct FixedClock : IClock {
    TLocalDateTime Now() const override { return EncodeDateTime(2026, 12, 11, 20, 0); }
};

void RunNext(benchmark::State& state, std::vector<std::string> args) {
    Folder folder;
    FixedClock clock;
    std::atomic<bool> stop{false};
    args.insert(args.end(), {"--folder", folder.path.string()});
    std::size_t bytes = 0;
    for (auto _ : state) {
        CountingSink sink;
        std::ostream out(&sink);
        std::ostringstream err;
        if (RunYorraCli(args, clock, "", out, err, stop) != 0)
            state.SkipWithError(err.str().c_str());
        bytes = sink.bytes;
    }
    state.counters["output_bytes"] = static_cast<double>(bytes);
}

} // namespace

// The whole command, the schedule's loading included: two real days ahead in the stored area
// (two thirds of the entries, each entering the list and starting 80 times).
static void BM_Next48Hours(benchmark::State& state) {
    RunNext(state, {"next", "--hours", "48"});
}
BENCHMARK(BM_Next48Hours)->Unit(benchmark::kMillisecond);

// The usual question of a status bar or a chat bot: the next two hours.
static void BM_NextDefault(benchmark::State& state) {
    RunNext(state, {"next"});
}
BENCHMARK(BM_NextDefault)->Unit(benchmark::kMillisecond);

static void BM_Next48HoursJson(benchmark::State& state) {
    RunNext(state, {"next", "--hours", "48", "--json"});
}
BENCHMARK(BM_Next48HoursJson)->Unit(benchmark::kMillisecond);
