// Speed of the progress store on this machine's disk. Each call is timed on its own and the median
// is reported as the counter `median_us` (goals: SetInt at most 100 us, GetInt at most 2 us).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/store/sqlite_store.h"

namespace {

using engine::SqliteStore;
using Clock = std::chrono::steady_clock;

// A scratch directory that lasts as long as the object. Declare it before the store that lives in
// it: locals are destroyed in reverse order, so the store goes first and the directory is removed
// after it.
class BenchDir {
public:
    BenchDir() {
        // mkdtemp overwrites the six X's in the string's own buffer, so the pattern must be a
        // writable local and holds the real name afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "store_bench_XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~BenchDir() {
        std::error_code ec;
        // An empty path means no directory was made, so there is nothing to remove. The error code
        // overload keeps a failed removal from throwing out of the destructor.
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Numbers run from 0 to n - 1, so Keys(2000) ends with level 1999, the key BM_OpenWith2000Keys
// reads back.
std::vector<std::string> Keys(int n) {
    std::vector<std::string> keys;
    for (int i = 0; i < n; ++i) keys.push_back("heistgrid.level." + std::to_string(i) + ".stars");
    return keys;
}

void ReportMedian(benchmark::State& state, std::vector<double>& micros) {
    if (micros.empty()) return;
    // Only the middle element has to be in its sorted place, which is cheaper than a full sort but
    // leaves the caller's samples reordered. An even count takes the upper middle: 200 samples
    // give index 100.
    std::nth_element(micros.begin(), micros.begin() + micros.size() / 2, micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
}

void SetInt(benchmark::State& state, SqliteStore::Sync sync) {
    BenchDir dir;
    std::string error;
    auto store = SqliteStore::Open(dir.Path() / "progress.db", error, sync);
    if (!store) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto keys = Keys(200);
    std::vector<double> micros;
    std::size_t i = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        // The value grows with each pass, so a key never gets the number it already holds: key 0
        // is given 0, then 200 on pass 200.
        store->SetInt(keys[i % keys.size()], static_cast<int>(i));
        // The elapsed time is computed before push_back runs, so growth of the vector stays out of
        // the sample.
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        ++i;
    }
    ReportMedian(state, micros);
}

void BM_SetIntFull(benchmark::State& state) { SetInt(state, SqliteStore::Sync::Full); }
void BM_SetIntNormal(benchmark::State& state) { SetInt(state, SqliteStore::Sync::Normal); }

// Reads alternate between the keys written before, as a menu showing every level's stars does.
void BM_GetInt(benchmark::State& state) {
    BenchDir dir;
    std::string error;
    auto store = SqliteStore::Open(dir.Path() / "progress.db", error);
    if (!store) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto keys = Keys(200);
    // Filled before timing starts, so the reads below ask for keys that were written.
    for (std::size_t k = 0; k < keys.size(); ++k) store->SetInt(keys[k], static_cast<int>(k));
    std::vector<double> micros;
    std::size_t i = 0;
    long sum = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        sum += store->GetInt(keys[i % keys.size()], -1);
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        ++i;
    }
    benchmark::DoNotOptimize(sum);
    ReportMedian(state, micros);
}

// Opening a store of 2000 keys, which reads them all into memory.
void BM_OpenWith2000Keys(benchmark::State& state) {
    BenchDir dir;
    auto file = dir.Path() / "progress.db";
    std::string error;
    {
        // The inner block destroys this store before the timed loop opens the same file again.
        auto store = SqliteStore::Open(file, error, SqliteStore::Sync::Normal);
        if (!store) {
            state.SkipWithError(error.c_str());
            return;
        }
        auto keys = Keys(2000);
        for (std::size_t k = 0; k < keys.size(); ++k) store->SetInt(keys[k], static_cast<int>(k));
    }
    for (auto _ : state) {
        auto store = SqliteStore::Open(file, error);
        benchmark::DoNotOptimize(store->GetInt("heistgrid.level.1999.stars", -1));
    }
}

}  // namespace

BENCHMARK(BM_SetIntFull)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetIntNormal)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetInt);
BENCHMARK(BM_OpenWith2000Keys)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
