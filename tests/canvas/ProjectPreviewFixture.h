#pragma once
// A saved project without images and its preview, for the preview card and the busy panel.
#include "model/project/Project.h"
#include "model/project/ProjectManager.h"
#include "model/project/ProjectModelRegistration.h"
#include "model/project/ProjectModelServices.h"
#include "persistence/databases/ProjectPreview.h"
#include "platform/GuiSession.h"
#include "support/FreshSingletons.h"
#include "support/ProjectFileFixture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

// The preview of a saved project without images.
class ProjectPreviewTest : public testing::Test {
protected:
    ProjectPreviewTest() {
        platform::EnsureGuiApplication();
        RegisterProjectModel();
        preview = std::make_shared<ProjectPreview>(
            projectfixtures::NewProjectFile(home.Documents() / "Shoots", "Smith wedding"));
    }
    ~ProjectPreviewTest() override { ProjectModelServices::Unregister(); }

    testsupport::TempHome home;
    testsupport::FreshAppDatabase database;
    std::shared_ptr<ProjectPreview> preview;
    testsupport::FreshSingletons singletons;
};
