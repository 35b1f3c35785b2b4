#pragma once
// A root of the program's widgets over a fake host (no window) of width x height, as a window of
// that size would hold them.
#include "support/FakeSurfaceHost.h"
#include "ui/core/FlatUIRoot.h"

#include <memory>

namespace testsupport {

inline std::shared_ptr<FlatUIRoot::FlatUIRoot> RootOnAFakeHost(int width, int height) {
    auto fake = std::make_unique<FakeSurfaceHost>();
    fake->bounds = {0, 0, width, height};
    return FlatUIRoot::FlatUIRoot::Create(std::move(fake));
}

} // namespace testsupport
