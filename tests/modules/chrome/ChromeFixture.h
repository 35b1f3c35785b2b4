#pragma once
// The designer chrome over a window-less interface tree of 1200 x 900, on the shared open-project
// fixture with the program's own project model registered: a project of the tests' own opened in
// the project manager.
#include "model/project/ProjectItem.h"
#include "model/project/ProjectModelRegistration.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/FolderItem.h"
#include "platform/GuiSession.h"
#include "support/FakeSurfaceHost.h"
#include "support/OpenProjectFixture.h"
#include "ui/core/FlatUIRoot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace chromefixtures {

class ChromeTest : public projectfixtures::OpenProjectTest {
protected:
    ChromeTest() {
        platform::EnsureGuiApplication();
        RegisterProjectModel();
    }

    // A new project in the home's documents folder, open in the project manager.
    void OpenProject(const std::string& name = "Shoot") {
        std::filesystem::create_directories(home.Documents());
        Manager().AddProject(name, platform::FolderItem(home.Documents() / (name + ".osd")));
    }
    // A stored sub-project of the open project, which becomes the current one.
    std::shared_ptr<ProjectItem> AddSubProject(GlobalDefs::EnumSubProjects kind, const std::string& name) {
        Manager().AddSubProject(std::make_shared<ProjectItem>(PersistenceManager::Instance(), kind, name));
        return Manager().SubProjectList().Current();
    }

    std::shared_ptr<FlatUIRoot::FlatUIRoot> root = [] {
        auto fake = std::make_unique<testsupport::FakeSurfaceHost>();
        fake->bounds = {0, 0, 1200, 900};
        return FlatUIRoot::FlatUIRoot::Create(std::move(fake));
    }();
};

// A press and release of the mouse inside the object.
inline void Click(FlatUIObject& object) {
    object.MouseDown({{1, 1}});
    object.MouseUp({{1, 1}});
}

} // namespace chromefixtures
