#pragma once
// A root over a fake 1200 x 800 host for the wizard tests, and a step whose validation, cancel
// and closings a test scripts and counts.
#include "modules/wizard/WizardStepBase.h"
#include "platform/GuiSession.h"
#include "support/FakeRoot.h"
#include "support/FakeSurfaceHost.h"
#include "ui/core/FlatUIRoot.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace wizardtest {

class ScriptedStep : public WizardStepBase {
public:
    explicit ScriptedStep(std::string name) { SetName(std::move(name)); }

    // Answers Validate; accepts when empty.
    std::function<bool()> validation;
    // Builds the page when the step opens.
    std::function<void(ScriptedStep&)> build;
    int validated = 0;
    int cancelled = 0;
    int closed = 0;
    int opened = 0;

    bool Validate() override {
        ++validated;
        return validation ? validation() : true;
    }
    void Cancel() override { ++cancelled; }

protected:
    void Event_Open() override {
        ++opened;
        if (build)
            build(*this);
    }
    void Event_Closed() override { ++closed; }
};

class WizardFixture : public testing::Test {
protected:
    WizardFixture() { platform::EnsureGuiApplication(); }

    std::shared_ptr<FlatUIRoot::FlatUIRoot> root = testsupport::RootOverFakeHost(1200, 800);
};

} // namespace wizardtest
