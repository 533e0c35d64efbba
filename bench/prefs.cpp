// PlayerPrefs on a real file store: coins and ammunition are written during play, so a write
// must stay well under a frame's budget (goal: SetInt median under 50 us).
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>

using platform::PlayerPrefs;

namespace {

class FileStore {
public:
    FileStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lastevac-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        folder = pattern;
        platform::Log::SetQuiet(true);
        if (!PlayerPrefs::Open(folder)) std::abort();
        for (int i = 0; i < 200; ++i) PlayerPrefs::SetInt("gunID" + std::to_string(i), i);
    }
    ~FileStore() {
        PlayerPrefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

private:
    std::filesystem::path folder;
};

void BM_SetInt(benchmark::State& state) {
    FileStore store;
    int value = 0;
    for (auto _ : state) PlayerPrefs::SetInt("Coins", ++value);
}
BENCHMARK(BM_SetInt)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_GetInt(benchmark::State& state) {
    FileStore store;
    PlayerPrefs::SetInt("Coins", 200);
    for (auto _ : state) benchmark::DoNotOptimize(PlayerPrefs::GetInt("Coins", 0));
}
BENCHMARK(BM_GetInt)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
