#pragma once
// A root hosted in a real 400 x 300 window titled after the running test, and the desktop's input
// aimed at the window once it shows.
#include "platform/GuiSession.h"
#include "platform/SurfaceControl.h"
#include "platform/Window.h"
#include "support/SyntheticInput.h"
#include "ui/core/FlatUIRoot.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class FlatUIWindowFixture : public testing::Test {
protected:
    void SetUp() override {
        platform::EnsureGuiApplication();
        window = std::make_unique<platform::Window>();
        window->SetTitle(title);
        window->Resize(400, 300);
        auto surface = std::make_unique<platform::SurfaceControl>();
        control = surface.get();
        root = FlatUIRoot::FlatUIRoot::Create(std::move(surface));
    }

    // Embeds the root over the whole window and shows it.
    void ShowWindow() {
        control->EmbedWithin(*window, {0, 0, 400, 300});
        window->Show();
        input = std::make_unique<testsupport::SyntheticInput>(title);
    }

    const std::string title =
        "Flat interface " + std::string(testing::UnitTest::GetInstance()->current_test_info()->name());
    std::unique_ptr<platform::Window> window;
    platform::SurfaceControl* control = nullptr;
    std::shared_ptr<FlatUIRoot::FlatUIRoot> root;
    std::unique_ptr<testsupport::SyntheticInput> input;
};
