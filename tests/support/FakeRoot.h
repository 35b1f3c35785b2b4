#pragma once
// A flat interface's root over a fake host of width x height at the origin, as a window of that
// size holds the interface.
#include "support/FakeSurfaceHost.h"
#include "ui/core/FlatUIRoot.h"

#include <memory>

namespace testsupport {

inline std::shared_ptr<FlatUIRoot::FlatUIRoot> RootOverFakeHost(int width, int height) {
    auto fake = std::make_unique<FakeSurfaceHost>();
    fake->bounds = {0, 0, width, height};
    return FlatUIRoot::FlatUIRoot::Create(std::move(fake));
}

} // namespace testsupport
