// Which image files the current album, brander or collage shows that are no longer on disk.
#include "PageFixtures.h"

#include "core/types/FException.h"
#include "model/page/PageWrite.h"
#include "model/project/ProjectItem.h"
#include "persistence/engine/PersistenceManager.h"
#include "support/PagesShowing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

using namespace pagefixtures;
using Kind = GlobalDefs::EnumSubProjects;
using Paths = std::vector<std::string>;

namespace {

// A sub-project kind that answers its image statistics over its own pages.
class PageStatsItem : public ProjectItem {
public:
    using ProjectItem::ProjectItem;
    std::vector<std::shared_ptr<CanvasContent>> GetPages() const override { return pages; }
    std::map<std::string, bool> GetImageStats(const std::string& field) const override {
        return ProjectItem::GetImageStats(field, pages);
    }
    using ProjectItem::GetImageStats;

    std::vector<std::shared_ptr<CanvasContent>> pages;
};

class MissingFilesTest : public ModelTest {
protected:
    MissingFilesTest() { std::filesystem::create_directories(Shoot()); }

    std::filesystem::path Shoot() const { return home.Documents() / "Shoot"; }
    // An image of a file in the shoot folder; the file is written when `onDisk`.
    std::shared_ptr<Image> Photo(const std::string& name, bool onDisk) const {
        const auto path = Shoot() / name;
        if (onDisk)
            testsupport::WriteFile(path, "jpeg");
        return MakeImage(100, 100, nullptr, path.string());
    }
};

struct KindCase {
    Kind kind;
    Paths (ProjectManager::*check)() const;
};

const KindCase kKinds[] = {
    {Kind::Album, &ProjectManager::CheckAlbumPaths},
    {Kind::ImageBrander, &ProjectManager::CheckBranderPaths},
    {Kind::BlogCollage, &ProjectManager::CheckCollagePaths},
};

TEST_F(MissingFilesTest, EachKindListsTheFilesItsPagesMissOncePerPath) {
    const auto present = Photo("present.jpg", true);
    const auto gone = Photo("gone.jpg", false);
    const auto alsoGone = Photo("also gone.jpg", false);
    const auto sameFileAsGone = Photo("gone.jpg", false);
    const auto link = Photo("link.jpg", false);
    std::filesystem::create_symlink(Shoot() / "nowhere.jpg", Shoot() / "link.jpg");
    const auto pathless = MakeImage(100, 100, nullptr, "");
    const Paths expected{(Shoot() / "also gone.jpg").string(), (Shoot() / "gone.jpg").string(),
                         (Shoot() / "link.jpg").string()};

    for (const auto& [kind, check] : kKinds) {
        SCOPED_TRACE(static_cast<int>(kind));
        auto item = std::make_shared<PageStatsItem>(PersistenceManager::Instance(), kind, "Smith");
        item->pages = {testsupport::PageShowing({present, gone, gone, pathless}),
                       testsupport::PageShowing({sameFileAsGone, alsoGone, link})};
        ProjectManager::Instance().SetCurrentSubproject(item);
        EXPECT_EQ((ProjectManager::Instance().*check)(), expected);

        // A sub-project that shows no file, or only empty frames, misses nothing.
        item->pages = {};
        EXPECT_EQ((ProjectManager::Instance().*check)(), Paths{});
        const auto emptyFrames = testsupport::PageShowing({gone});
        std::dynamic_pointer_cast<DropZone>(emptyFrames->Children()[0])
            ->ImageFrames()[0]
            ->SetImage(nullptr, {});
        item->pages = {emptyFrames};
        EXPECT_EQ((ProjectManager::Instance().*check)(), Paths{});
    }
}

TEST_F(MissingFilesTest, ACheckNeedsItsKindOfSubProjectLoaded) {
    for (const auto& [kind, check] : kKinds) {
        SCOPED_TRACE(static_cast<int>(kind));
        ProjectManager::Instance().SetCurrentSubproject(
            std::make_shared<PageStatsItem>(PersistenceManager::Instance(), Kind::Gallery, "Walls"));
        EXPECT_THROW((ProjectManager::Instance().*check)(), FException);
    }
}

} // namespace
