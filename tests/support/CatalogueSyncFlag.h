#pragma once
// A print-lab catalogue synchronisation that a test runs and ends by switching a flag of its own,
// to hand to the wizard it makes.
#include "modules/wizard/CatalogueSyncSource.h"

namespace testsupport {

// Running, in its first phase, while `flag` (a bool or std::atomic<bool>, which outlives the
// source) is true.
template <typename Flag> CatalogueSyncSource SyncWhile(const Flag& flag) {
    CatalogueSyncSource sync;
    sync.IsSyncing = [&flag] { return static_cast<bool>(flag); };
    sync.ReadProgress = [&flag] { return CatalogueSyncSource::Progress{static_cast<bool>(flag)}; };
    return sync;
}

} // namespace testsupport
