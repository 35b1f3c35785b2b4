#pragma once
// A root over a fake host (no window), a shared event log for recording objects, and paints of
// the root as the host would ask for them.
#include "support/FakeSurfaceHost.h"
#include "support/RecordingFlatObject.h"
#include "ui/core/FlatUIRoot.h"

#include "platform/GuiSession.h"
#include "platform/Picture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class FlatUIFixture : public testing::Test {
protected:
    void SetUp() override { platform::EnsureGuiApplication(); }

    // A root of width x height whose host is `host` from then on.
    std::shared_ptr<FlatUIRoot::FlatUIRoot> MakeRoot(int width = 300, int height = 300) {
        auto fake = std::make_unique<testsupport::FakeSurfaceHost>();
        fake->bounds = {0, 0, width, height};
        host = fake.get();
        return FlatUIRoot::FlatUIRoot::Create(std::move(fake));
    }

    // The host's paint of the areas (everything when none), at the screen's scale.
    std::shared_ptr<const platform::Picture>
    PaintRoot(FlatUIRoot::FlatUIRoot& root, const std::vector<platform::Rect>& areas = {}, double scale = 1) {
        return root.Event_Paint(areas, scale);
    }

    std::shared_ptr<testsupport::EventLog> log = std::make_shared<testsupport::EventLog>();
    testsupport::FakeSurfaceHost* host = nullptr;
};
