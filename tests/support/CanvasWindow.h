#pragma once
// A design canvas in a window of its own without a desktop: a root over a fake surface host of
// the canvas's size, with the canvas its one view, filling it, the work area the whole canvas.
// The host records the repaints the canvas asks for; a test plays the desktop through the root.
#include "canvas/design/OrvixCanvas.h"
#include "platform/GuiSession.h"
#include "support/FakeSurfaceHost.h"
#include "ui/core/FlatUIRoot.h"

#include <memory>

namespace testsupport {

template <typename Canvas = OrvixCanvas> struct CanvasWindow {
    CanvasWindow(int width, int height, std::shared_ptr<Canvas> shown = nullptr) {
        platform::EnsureGuiApplication();
        canvas = shown ? std::move(shown) : std::make_shared<Canvas>();
        auto fake = std::make_unique<FakeSurfaceHost>();
        fake->bounds = {0, 0, width, height};
        host = fake.get();
        root = FlatUIRoot::FlatUIRoot::Create(std::move(fake));
        root->AddChild(canvas);
        canvas->SetWidth(width);
        canvas->SetHeight(height);
        canvas->SetWorkArea({0, 0, width, height});
    }

    FakeSurfaceHost* host = nullptr;
    std::shared_ptr<FlatUIRoot::FlatUIRoot> root;
    std::shared_ptr<Canvas> canvas;
};

} // namespace testsupport
