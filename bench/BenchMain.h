#pragma once
// The main of a benchmark program whose run keeps state across benchmarks (a home, open projects,
// the application object): it is torn down once the benchmarks have run, while every singleton
// the run made still lives. Left to the end of the program, as a function's static, it would go
// after the singletons made later (the project manager's workers, the caches, the registries)
// and call into them once gone. Header only; such a program links the benchmark library without
// its main (see CMakeLists.txt).
#include <benchmark/benchmark.h>

#include <functional>

namespace benchsupport {

inline int RunBenchmarks(int argc, char** argv, const std::function<void()>& tearDown) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    tearDown();
    return 0;
}

} // namespace benchsupport
