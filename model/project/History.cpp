#include "model/project/History.h"

#include "core/log/AppLog.h"
#include "persistence/engine/SaveWorker.h"
#include "platform/Clock.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>
#include <vector>

namespace History {

namespace {

struct State {
    // Oldest first; no upper bound.
    std::vector<std::unique_ptr<Snapshot>> snapshots;
    std::int32_t currentIndex = -1;
    std::shared_ptr<PersistentObject> target;
    // The run the last record was a step of; none after a step of its own, an undo or a redo.
    std::optional<Run> lastRun;
    double lastRecordTime = 0;
    bool backgroundSaveEnabled = true;
    std::shared_ptr<BackgroundSaveThread> saveThread;
    // Saves that run on by themselves (of old targets, or asked for by a view).
    std::vector<std::shared_ptr<BackgroundSaveThread>> otherSaves;
    // Gestures living, and the target whose step the outermost one has taken (none yet).
    int gestures = 0;
    std::weak_ptr<PersistentObject> gestureTarget;
};

State& Current() {
    static State state;
    return state;
}

double NowMilliseconds() {
    return static_cast<double>(platform::Clock().Microseconds()) / 1000.0;
}

// A save that cannot even be prepared must not keep a view from moving on: the object is still
// saved with its project.
std::shared_ptr<BackgroundSaveThread> StartSave(std::shared_ptr<PersistentObject> object) {
    try {
        auto thread = std::make_shared<BackgroundSaveThread>(std::move(object));
        thread->Run();
        return thread;
    } catch (const std::exception& error) {
        AppLog::Error("History", std::string("Background save not started: ") + error.what());
        return nullptr;
    }
}

void StartOtherSave(std::shared_ptr<PersistentObject> object) {
    auto& state = Current();
    std::erase_if(state.otherSaves, [](const auto& thread) { return !thread->IsRunning(); });
    if (auto thread = StartSave(std::move(object)))
        state.otherSaves.push_back(std::move(thread));
}

void WaitForSaves() {
    auto& state = Current();
    if (state.saveThread) {
        state.saveThread->Join();
        state.saveThread = nullptr;
    }
    for (const auto& thread : state.otherSaves)
        thread->Join();
    state.otherSaves.clear();
    // The workers end with the project they saved to; the next project's saves start their own.
    SaveWorker::StopAll();
}

void RollTargetTo(std::int32_t index) {
    auto& state = Current();
    state.snapshots[static_cast<std::size_t>(index)]->Rollback(*state.target);
}

} // namespace

void Record(std::optional<Run> run) {
    auto& state = Current();
    if (!state.target)
        return;
    if (state.gestures > 0) {
        if (state.gestureTarget.lock() == state.target)
            return;
        state.gestureTarget = state.target;
    }
    if (MillisecondsSinceLastRecord() < kMergeMilliseconds)
        return;
    if (run && run == state.lastRun)
        return;
    state.lastRun = std::move(run);
    state.lastRecordTime = NowMilliseconds();
    if (state.currentIndex == -1) {
        state.snapshots.push_back(std::make_unique<Snapshot>(state.target));
        return;
    }
    while (state.snapshots.size() > static_cast<std::size_t>(state.currentIndex) + 1)
        state.snapshots.pop_back();
    state.currentIndex = -1;
}

Gesture::Gesture() {
    if (Current().gestures++ == 0)
        Current().gestureTarget.reset();
}

Gesture::~Gesture() {
    if (--Current().gestures == 0)
        Current().gestureTarget.reset();
}

void Withdraw(std::size_t stepsBefore) {
    auto& state = Current();
    if (state.currentIndex != -1 || state.snapshots.size() != stepsBefore + 1)
        return;
    state.snapshots.pop_back();
    state.lastRun.reset();
    // The next record takes a step of its own, not merged into the one withdrawn.
    state.lastRecordTime = 0;
    state.gestureTarget.reset();
}

void Undo() {
    auto& state = Current();
    if (!state.target || state.snapshots.empty() || state.currentIndex == 0)
        return;
    if (state.currentIndex == -1) {
        state.currentIndex = static_cast<std::int32_t>(state.snapshots.size()) - 1;
        state.snapshots.push_back(std::make_unique<Snapshot>(state.target));
    } else {
        --state.currentIndex;
    }
    RollTargetTo(state.currentIndex);
    state.lastRun.reset();
}

void Redo() {
    auto& state = Current();
    if (!state.target || state.currentIndex == -1)
        return;
    ++state.currentIndex;
    RollTargetTo(state.currentIndex);
    state.lastRun.reset();
    if (static_cast<std::size_t>(state.currentIndex) + 1 == state.snapshots.size()) {
        state.currentIndex = -1;
        state.snapshots.pop_back();
    }
}

void Clear() {
    auto& state = Current();
    while (!state.snapshots.empty())
        state.snapshots.pop_back();
    state.lastRun.reset();
    state.currentIndex = -1;
    // A gesture's step went with the list: its next record takes one anew.
    state.gestureTarget.reset();
}

void SetTarget(std::shared_ptr<PersistentObject> target, bool saveOld) {
    auto& state = Current();
    if (saveOld && !state.snapshots.empty() && state.target)
        StartOtherSave(state.target);
    Clear();
    // The first record of a new target is never merged into the last edit of the one before.
    state.lastRecordTime = 0;
    state.target = std::move(target);
}

void Follow(std::shared_ptr<PersistentObject> target, bool saveOld) {
    auto& state = Current();
    if (target && target == state.target)
        return;
    if (target && !state.snapshots.empty() && state.snapshots.front()->IsOf(*target)) {
        state.target = std::move(target);
        return;
    }
    SetTarget(std::move(target), saveOld);
}

void Leave() {
    auto& state = Current();
    if (!state.snapshots.empty() && state.target)
        StartOtherSave(state.target);
    state.target = nullptr;
}

void StartBackgroundSave() {
    auto& state = Current();
    if (state.snapshots.empty() || !state.backgroundSaveEnabled || !state.target)
        return;
    if (state.saveThread && state.saveThread->IsRunning())
        return;
    state.saveThread = StartSave(state.target);
}

void SaveInBackground(std::shared_ptr<PersistentObject> object) {
    if (object)
        StartOtherSave(std::move(object));
}

void SuspendBackgroundSave() {
    Current().backgroundSaveEnabled = false;
    WaitForSaves();
}

void ResumeBackgroundSave() {
    Current().backgroundSaveEnabled = true;
}

double MillisecondsSinceLastRecord() {
    return NowMilliseconds() - Current().lastRecordTime;
}

std::shared_ptr<PersistentObject> Target() {
    return Current().target;
}

void AssignTarget(std::shared_ptr<PersistentObject> target) {
    Current().target = std::move(target);
}

std::int32_t CurrentIndex() {
    return Current().currentIndex;
}

std::size_t SnapshotCount() {
    return Current().snapshots.size();
}

bool CanUndo() {
    const auto& state = Current();
    return state.target && !state.snapshots.empty() && state.currentIndex != 0;
}

bool CanRedo() {
    const auto& state = Current();
    return state.target && state.currentIndex != -1;
}

bool BackgroundSaveEnabled() {
    return Current().backgroundSaveEnabled;
}

std::shared_ptr<BackgroundSaveThread> SaveThread() {
    return Current().saveThread;
}

void Reset() {
    WaitForSaves();
    auto& state = Current();
    Clear();
    state.target = nullptr;
    state.lastRecordTime = 0;
    state.backgroundSaveEnabled = true;
}

} // namespace History
