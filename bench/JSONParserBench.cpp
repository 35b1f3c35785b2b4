// Reading a catalogue package of about 20 MB with progress reports, as the catalogue sync does;
// and a service reply whose one object has very many members, read in time linear in its size.
#include "online/service/RawJSONParser.h"
#include "platform/JSONItem.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace {

std::string MakePackage(std::size_t targetBytes) {
    std::string text = "{\"productList\":[";
    for (int i = 0; text.size() < targetBytes; ++i) {
        if (i > 0)
            text += ',';
        text += "{\"id\":\"0000" + std::to_string(100000 + i) +
                "-aaaa-bbbb-cccc-0123456789ab\",\"name\":\"Album 12x12 \\u00e9dition\",\"active\":true,"
                "\"lastModified\":1425719100000,\"width\":12.5,\"tags\":[1,2,3],\"fileUrl\":null}";
    }
    text += "]}";
    return text;
}

void BM_ParsePackageWithProgress(benchmark::State& state) {
    const std::string package = MakePackage(20u * 1024 * 1024);
    std::int64_t reports = 0;
    for (auto _ : state) {
        auto item = RawJSONParser::Parse(package, [&](std::int64_t, std::int64_t) { ++reports; });
        benchmark::DoNotOptimize(item);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * package.size()));
    state.counters["reports"] = static_cast<double>(reports) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ParsePackageWithProgress)->Unit(benchmark::kMillisecond);

void BM_ParseObjectOfManyMembers(benchmark::State& state) {
    std::string text = "{";
    for (std::int64_t i = 0; i < state.range(0); ++i)
        text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
    text += "}";
    for (auto _ : state) {
        auto item = platform::JSONItem::Parse(text);
        benchmark::DoNotOptimize(item);
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseObjectOfManyMembers)
    ->RangeMultiplier(4)
    ->Range(1 << 12, 1 << 18)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

} // namespace
