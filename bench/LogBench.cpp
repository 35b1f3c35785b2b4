// Logging must stay cheap for the caller: a line is formatted and kept in memory.
#include "core/log/AppLog.h"

#include <benchmark/benchmark.h>

static void BM_LogInfoLine(benchmark::State& state) {
    AppLog::ResetForTesting();
    int count = 0;
    for (auto _ : state) {
        AppLog::Info("DatabaseManager", "Opened the application database");
        if (++count % 10000 == 0)
            AppLog::ResetForTesting();
    }
}
BENCHMARK(BM_LogInfoLine);

static void BM_RedactLineWithoutSecrets(benchmark::State& state) {
    const std::string line =
        "[2026-12-16 10:00:00] INFO: ProjectManager | Loaded 1200 images from the project";
    for (auto _ : state)
        benchmark::DoNotOptimize(AppLog::Redact(line));
}
BENCHMARK(BM_RedactLineWithoutSecrets);
