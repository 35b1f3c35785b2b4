#pragma once
// Our code timed against the reference tools a goal names, in the same run: each iteration runs
// our step and then every tool once, so on a shared machine both meet the same load and only
// their ratio is read. A tool is an outside program or, for a library, a step in this process.
// Header only, for the benchmarks that compare with a tool.
#include "tests/support/RunProgram.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <unistd.h>

namespace benchsupport {

// A folder of this run's files, made on first use and removed when the program ends (not when
// a benchmark ends: `--benchmark_repetitions` runs it again and needs its files).
inline const std::filesystem::path& WorkFolder() {
    struct Folder {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("orvix-bench-" + std::to_string(::getpid()));
        Folder() { std::filesystem::create_directories(path); }
        ~Folder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const Folder folder;
    return folder.path;
}

// The time of running every chain of commands, each chain's commands one after another and
// `cores` chains at a time, as `xargs -P <cores>` runs a list of `sh -c 'a && b'`; zero when one
// fails or its program is not installed.
inline double ParallelChainsSeconds(const std::vector<std::vector<std::vector<std::string>>>& chains,
                                    unsigned cores) {
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> workers;
    for (unsigned worker = 0; worker < std::max(1u, cores); ++worker)
        workers.emplace_back([&] {
            for (std::size_t i = next++; i < chains.size() && !failed; i = next++)
                for (const auto& command : chains[i])
                    if (failed || !testsupport::RunProgram(command))
                        failed = true;
        });
    for (auto& worker : workers)
        worker.join();
    return failed ? 0 : std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The time of running every command, one process each and `cores` of them at a time, as
// `xargs -P <cores>` runs a list; zero when one fails or its program is not installed.
inline double ParallelSeconds(const std::vector<std::vector<std::string>>& commands, unsigned cores) {
    std::vector<std::vector<std::vector<std::string>>> chains;
    for (const auto& command : commands)
        chains.push_back({command});
    return ParallelChainsSeconds(chains, cores);
}

struct ReferenceTool {
    std::string name;                 // the counters are "<name>_ms" and "to_<name>"
    std::vector<std::string> command; // run as an argument vector
    std::string package;              // the Debian package that installs it
    std::function<bool()> step{};     // when set, run instead of the command; false is a failure
};

// Times `step` (returning false fails the benchmark) as the iterations' manual time and each
// tool once beside every step, after it in one iteration and before it in the next, so that
// neither side always meets a machine the other has just warmed (or loaded); sets "<name>_ms",
// the tool's mean in milliseconds, and "to_<name>", our mean divided by it. A tool that is
// missing or fails is named in the label.
template <typename Step>
void CompareWithTools(benchmark::State& state, const Step& step, const std::vector<ReferenceTool>& tools) {
    using Clock = std::chrono::steady_clock;
    double ours = 0;
    std::vector<double> theirs(tools.size(), 0);
    std::vector<bool> failed(tools.size(), false);
    const auto runTools = [&] {
        for (std::size_t i = 0; i < tools.size(); ++i) {
            if (failed[i])
                continue;
            const auto toolStart = Clock::now();
            failed[i] = tools[i].step ? !tools[i].step() : !testsupport::RunProgram(tools[i].command);
            theirs[i] += std::chrono::duration<double>(Clock::now() - toolStart).count();
        }
    };
    std::size_t iteration = 0;
    for (auto _ : state) {
        const bool toolsFirst = iteration++ % 2 == 1;
        if (toolsFirst) {
            state.PauseTiming();
            runTools();
            state.ResumeTiming();
        }
        const auto start = Clock::now();
        if (!step()) {
            state.SkipWithError("our step failed");
            return;
        }
        const std::chrono::duration<double> elapsed = Clock::now() - start;
        state.SetIterationTime(elapsed.count());
        ours += elapsed.count();
        if (!toolsFirst) {
            state.PauseTiming();
            runTools();
            state.ResumeTiming();
        }
    }
    std::string missing;
    for (std::size_t i = 0; i < tools.size(); ++i) {
        if (failed[i] || theirs[i] <= 0) {
            missing += (missing.empty() ? "" : "; ") + tools[i].name + " failed or is not installed (" +
                       tools[i].package + ")";
            continue;
        }
        const double iterations = static_cast<double>(state.iterations());
        state.counters[tools[i].name + "_ms"] = theirs[i] / iterations * 1000;
        state.counters["to_" + tools[i].name] = ours / theirs[i];
    }
    if (!missing.empty())
        state.SetLabel(missing);
}

} // namespace benchsupport
