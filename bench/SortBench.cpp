// The general sort orders the image grid and list rows on every change of the sort field: a
// project of tens of thousands of images must sort without a visible pause.
#include "core/extensions/SortExtensions.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

class Keyed final : public GlobalDefs::IComparer {
public:
    explicit Keyed(int key) : mKey(key) {}
    std::int32_t Compare(const IComparer& a, const IComparer& b, std::int32_t) const override {
        const int left = static_cast<const Keyed&>(a).mKey;
        const int right = static_cast<const Keyed&>(b).mKey;
        return left < right ? -1 : (left > right ? 1 : 0);
    }

private:
    int mKey;
};

} // namespace

static void BM_MergeSortImages(benchmark::State& state) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> keys(0, 1000);
    std::vector<std::shared_ptr<Keyed>> items;
    for (int i = 0; i < state.range(0); ++i)
        items.push_back(std::make_shared<Keyed>(keys(random)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Extensions::MergeSort(items, 0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_MergeSortImages)->RangeMultiplier(10)->Range(100, 100000)->Complexity(benchmark::oNLogN);
