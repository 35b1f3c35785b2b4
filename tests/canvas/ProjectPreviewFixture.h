#pragma once
// A saved project without images and its preview, for the preview card and the busy panel.
#include "model/project/Project.h"
#include "model/project/ProjectManager.h"
#include "model/project/ProjectModelRegistration.h"
#include "model/project/ProjectModelServices.h"
#include "persistence/databases/ProjectPreview.h"
#include "platform/GuiSession.h"
#include "support/FreshSingletons.h"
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
        const auto folder = home.Documents() / "Shoots";
        std::filesystem::create_directories(folder);
        auto project = std::make_shared<Project>("Smith wedding");
        project->ProjectDbFile = platform::FolderItem(folder / "Smith wedding.osd");
        project->Save(SaveFlags::None);
        preview = std::make_shared<ProjectPreview>(project);
    }
    ~ProjectPreviewTest() override { ProjectModelServices::Unregister(); }

    testsupport::TempHome home;
    testsupport::FreshAppDatabase database;
    std::shared_ptr<ProjectPreview> preview;
    testsupport::FreshSingletons singletons;
};
