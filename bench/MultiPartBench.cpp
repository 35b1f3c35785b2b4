// An order page upload reads a Base64 page file of several megabytes twice (sizing, then
// sending); building the body must stay well below the time of sending it.
#include "core/types/MultiPartRequestBuilder.h"
#include "platform/Encoding.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

static void BM_BuildFormOfAPageFile(benchmark::State& state) {
    const auto file = std::filesystem::temp_directory_path() / "orvix-bench-page.jpg";
    {
        std::string bytes(static_cast<std::size_t>(state.range(0)), '\0');
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>(i * 131 + (i >> 8));
        std::ofstream(file, std::ios::binary) << platform::EncodeBase64(bytes);
    }
    for (auto _ : state) {
        GlobalDefs::MultiPartRequestBuilder builder;
        builder.Files.emplace_back(file);
        builder.SetFormField("orderId", "A-17");
        builder.SetFormField("pageNumber", 3);
        benchmark::DoNotOptimize(builder.BuildForm());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
    std::filesystem::remove(file);
}
BENCHMARK(BM_BuildFormOfAPageFile)->Arg(1 << 20)->Arg(8 << 20);

static void BM_Base64Decode(benchmark::State& state) {
    const std::string text =
        platform::EncodeBase64(std::string(static_cast<std::size_t>(state.range(0)), 'x'));
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::DecodeBase64(text));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Base64Decode)->Arg(8 << 20);
