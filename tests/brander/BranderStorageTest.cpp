// The brander's pages as the project file keeps them: the planner's order, the order the
// photographs were dragged in, is the order they come back in when the brander is read again.
#include "brander/model/Brander.h"
#include "brander/planner/IBPlannerView.h"
#include "core/events/EventManager.h"
#include "model/project/Image.h"
#include "model/project/ProjectManager.h"
#include "model/project/ProjectModelRegistration.h"
#include "persistence/engine/PersistenceManager.h"
#include "support/FreshSingletons.h"
#include "support/ProjectFileFixture.h"
#include "support/ScriptedDialogs.h"
#include "ui/core/FlatUIObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Kind = GlobalDefs::EnumSubProjects;

class Planner : public IBPlannerView {
public:
    using IBPlannerView::DeletePage;
};

class BranderStorage : public projectfixtures::ProjectFileTest {
protected:
    BranderStorage() {
        platform::EnsureGuiApplication();
        RegisterProjectModel();
        RegisterBranderModel(Manager());
        Manager().SetCurrentProject(NewProjectFile());
    }
    static ProjectManager& Manager() { return ProjectManager::Instance(); }

    // A photograph of the shoot known to the project.
    static std::shared_ptr<Image> Photo(const std::string& name) {
        auto image =
            std::make_shared<Image>(PersistenceManager::Instance(), platform::Picture::Create(60, 40, 32),
                                    name, "/shoot/" + name, std::nullopt);
        image->SetOriginalSize(6000, 4000);
        Manager().ImageRecords().AddImage(image);
        return image;
    }
    static std::vector<std::string> Names(const Brander& brander) {
        std::vector<std::string> names;
        for (const auto& page : brander.Pages)
            names.push_back(page->Img() ? page->Img()->FileName() : "(none)");
        return names;
    }

    EventManager bus;
    testsupport::ScopedDialogs dialogs;
    testsupport::FreshSingletons singletons;
};

// Two drops of three photographs, then the middle one of the first drop removed: after the
// brander is saved and read back from the file, its pages are in the planner's order.
TEST_F(BranderStorage, PagesComeBackInThePlannersOrder) {
    Manager().AddSubProject(Kind::BlogCollage, "Blog");
    Manager().AddSubProject(Kind::ImageBrander, "Branded");
    const auto brander = std::dynamic_pointer_cast<Brander>(Manager().CurrentBrander());
    ASSERT_TRUE(brander);
    const auto planner = std::make_shared<Planner>();
    const auto parent = std::make_shared<FlatUIObject>();
    parent->Reposition({0, 0, 1200, 800});
    parent->AddChild(planner);
    planner->SetBrander(brander);
    std::vector<std::shared_ptr<Image>> photos;
    for (const char* name : {"A720.JPG", "A600.JPG", "A480.JPG", "A360.JPG", "A240.JPG", "A120.JPG"})
        photos.push_back(Photo(name));
    ASSERT_EQ(planner->AddImages({photos[0], photos[1], photos[2]}), 3);
    planner->SyncToProject(false);
    ASSERT_EQ(planner->AddImages({photos[3], photos[4], photos[5]}), 3);
    planner->SyncToProject(false);
    planner->DeletePage(*planner->Pages()[1]);
    std::vector<std::string> shown = {"A720.JPG", "A480.JPG", "A360.JPG", "A240.JPG", "A120.JPG"};
    ASSERT_EQ(Names(*brander), shown);

    // Opening another sub-project saves this one; opening it again reads it from the file.
    const auto& map = Manager().SubProjectList().Map();
    Manager().LoadSubProject(map.at(static_cast<std::int32_t>(Kind::BlogCollage)).front());
    Manager().LoadSubProject(map.at(static_cast<std::int32_t>(Kind::ImageBrander)).front());
    const auto read = std::dynamic_pointer_cast<Brander>(Manager().CurrentBrander());
    ASSERT_TRUE(read);
    ASSERT_NE(read, brander) << "read from the file again";
    EXPECT_EQ(Names(*read), shown);

    // The removed photograph back in its place, as an undo of the removal puts it, and saved
    // again: it is written after the others, and still comes back second.
    read->Pages.insert(read->Pages.begin() + 1,
                       std::make_shared<BranderPage>(PersistenceManager::Instance(), read->Id(), photos[1]));
    shown.insert(shown.begin() + 1, "A600.JPG");
    Manager().LoadSubProject(map.at(static_cast<std::int32_t>(Kind::BlogCollage)).front());
    Manager().LoadSubProject(map.at(static_cast<std::int32_t>(Kind::ImageBrander)).front());
    const auto again = std::dynamic_pointer_cast<Brander>(Manager().CurrentBrander());
    ASSERT_TRUE(again);
    EXPECT_EQ(Names(*again), shown);
    planner->Close();
}

} // namespace
