// The objects of a project ask the project they belong to through the registered context: the
// project manager while it lives, or any other (here a fixed one); without one there is no
// project and they find nothing.
#include "PageFixtures.h"
#include "model/catalogue/KeywordManager.h"
#include "model/page/PageWrite.h"

#include "model/catalogue/ImageGroup.h"
#include "model/project/ProjectContext.h"
#include "model/project/ProjectItem.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/BranderRecords.h"
#include "persistence/settings/PrintSize.h"

#include <gtest/gtest.h>

using namespace pagefixtures;

namespace {

// A project of one image and one print size, whose album designer is open.
class FixedProject : public ProjectContext {
public:
    FixedProject() { Register(); }

    bool HasOpenProject() const override { return true; }
    const ImageList& Images() const override { return images; }
    std::shared_ptr<Image> GetImage(const Guid& id) const override {
        return images.front()->Id() == id ? images.front() : nullptr;
    }
    void FlushProxies() override {}
    void FlushThumbTextures(double) override {}
    std::shared_ptr<ProjectItem> ActiveModuleSubproject() const override { return album; }
    std::shared_ptr<ProjectItem> OpenSubproject() const override { return album; }
    std::shared_ptr<BranderLook> GetLook(const Guid& projectItemId, const Guid& lookId) const override {
        return album->Id() == projectItemId ? album->GetLook(lookId) : nullptr;
    }
    void AddLook(const Guid& projectItemId, const std::shared_ptr<BranderLook>& look) override {
        if (album->Id() == projectItemId)
            album->AddLook(look);
    }
    std::shared_ptr<PrintSize> GetPrintSize(const Guid& id) const override {
        return size->Id() == id ? size : nullptr;
    }
    std::uint64_t CatalogueGeneration() const override { return 0; }
    std::shared_ptr<GD::Data::CanvasSizeData> GetCanvasSize(const Guid&) override { return nullptr; }
    std::shared_ptr<GD::Data::WallTemplateData> GetGalleryWallTemplate(const Guid&) override {
        return nullptr;
    }
    std::shared_ptr<platform::Picture> LoadPattern(const Guid&) const override { return nullptr; }
    ImageGroupManager& ImageGroups() const override { return ImageGroupManager::Instance(); }
    KeywordManager& Keywords() const override { return KeywordManager::Instance(); }
    bool ShowsOversizeWarnings() const override { return true; }
    std::string ExportProfile() const override { return "fixed-profile"; }

    ImageList images{std::make_shared<Image>(PersistenceManager::Instance(), Guid())};
    std::shared_ptr<PrintSize> size = std::make_shared<PrintSize>(PersistenceManager::Instance());
    std::shared_ptr<ProjectItem> album = std::make_shared<ProjectItem>(
        PersistenceManager::Instance(), GlobalDefs::EnumSubProjects::Album, "Ceremony");
};

class ProjectContextTest : public ModelTest {};

TEST_F(ProjectContextTest, TheManagerIsTheContextWhileItLives) {
    EXPECT_EQ(ProjectContext::Current(), nullptr);
    auto& manager = ProjectManager::Instance();
    EXPECT_EQ(ProjectContext::Current(), &manager);
    ProjectManager::Reset();
    EXPECT_EQ(ProjectContext::Current(), nullptr);
}

TEST_F(ProjectContextTest, PagesFramesAndSubProjectsAskTheRegisteredContext) {
    auto project = std::make_unique<FixedProject>();
    const auto image = project->images.front();
    const auto size = project->size;

    auto frame = std::make_shared<ImageFrame>(PersistenceManager::Instance());
    frame->SetImageId(image->Id(), {});
    EXPECT_EQ(frame->GetImage(), image);

    CanvasContent page(PersistenceManager::Instance());
    page.SetSizeId(size->Id());
    EXPECT_EQ(page.Size(), size);
    page.SetProjectItemId(project->album->Id());
    const auto look = std::make_shared<BranderLook>(PersistenceManager::Instance());
    page.SetLook(look);
    EXPECT_EQ(project->album->GetLook(look->Id()), look) << "kept by the page's sub-project";
    page.ClearLookCache();
    EXPECT_EQ(page.Look(), look);

    ProjectItem item(PersistenceManager::Instance(), GlobalDefs::EnumSubProjects::Album, "Reception");
    item.PrintSizeId = size->Id();
    EXPECT_EQ(item.PrintSize()->Id(), size->Id()) << "the catalogue's size, copied into the item";

    // Without a context there is no project: nothing is found, nothing fails.
    project.reset();
    EXPECT_EQ(ProjectContext::Current(), nullptr);
    auto orphan = std::make_shared<ImageFrame>(PersistenceManager::Instance());
    orphan->SetImageId(image->Id(), {});
    EXPECT_EQ(orphan->GetImage(), nullptr);
    page.SetSizeId(size->Id());
    EXPECT_EQ(page.Size(), nullptr);
}

} // namespace
