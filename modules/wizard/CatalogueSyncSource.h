#pragma once
// How a wizard sees the synchronisation of the print-lab catalogue, which runs on a thread of its
// own: whether it runs, and its phase and progress estimate. The wizard's maker hands one over;
// the wizard's panel reads the flag on every tick while a synchronisation runs (on every tick of
// its life when it cannot be told when one starts), its pages and their download panel read the
// progress. A wizard given nothing, or a hook left empty, never sees a synchronisation.
//
// The hooks are called on the main thread; what they read is written by the synchronisation's
// own thread.
#include <functional>
#include <memory>

struct CatalogueSyncSource {
    // The phases of a synchronisation, in the order it runs them.
    enum class Phase { Downloading = 0, Unpacking = 1, Saving = 2, Finished = 3 };
    struct Progress {
        bool Syncing = false;
        Phase State = Phase::Downloading;
        double Fraction = 0; // of the whole run, 0 to 1
    };

    std::function<bool()> IsSyncing;
    std::function<Progress()> ReadProgress;
    // Calls the function, on the main thread, whenever a synchronisation starts, for as long as
    // the returned token is held; empty when starts cannot be told (then a watcher polls).
    std::function<std::shared_ptr<void>(std::function<void()>)> WatchStarts;

    bool Syncing() const { return IsSyncing && IsSyncing(); }
    Progress CurrentProgress() const { return ReadProgress ? ReadProgress() : Progress{}; }
};
