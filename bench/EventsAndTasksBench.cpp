// Costs on the hot paths of the event bus, the task notifications and the named lock.
#include "core/events/EventManager.h"
#include "core/threads/SimpleLock.h"
#include "core/threads/Task.h"
#include "platform/MainThread.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// A firing walks the stored listeners in place: its cost should grow with the listeners only.
void FireEventToListeners(benchmark::State& state) {
    platform::MarkMainThread();
    EventManager bus;
    std::vector<std::shared_ptr<int>> owners;
    for (int i = 0; i < state.range(0); ++i) {
        owners.push_back(std::make_shared<int>(i));
        bus.AddEventListener(EventListener(
                                 1, [](const auto& e) { benchmark::DoNotOptimize(e.get()); }, owners.back()),
                             false);
    }
    const auto e = std::make_shared<EventObject>(1);
    for (auto _ : state)
        bus.FireEvent(e);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(FireEventToListeners)->Arg(1)->Arg(10)->Arg(100);

// Queueing progress is meant to be cheap enough for a worker to report freely.
void TaskUpdateUIQueueAndDeliver(benchmark::State& state) {
    platform::MarkMainThread();
    Task task("BenchTask");
    std::int64_t delivered = 0;
    task.OnUpdateUI = [&](Task&, const std::shared_ptr<Dictionary>&) { ++delivered; };
    for (auto _ : state) {
        for (int i = 0; i < state.range(0); ++i)
            task.UpdateUI({{"progress", i}});
        platform::RunPostedWork();
    }
    state.SetItemsProcessed(delivered);
}
BENCHMARK(TaskUpdateUIQueueAndDeliver)->Arg(1)->Arg(100);

// The persistence engine enters and leaves a lock around every transaction.
void SimpleLockEnterLeave(benchmark::State& state) {
    SimpleLock lock("Bench");
    for (auto _ : state) {
        lock.Enter();
        lock.Leave();
    }
}
BENCHMARK(SimpleLockEnterLeave);

} // namespace
