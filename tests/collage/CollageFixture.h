#pragma once
// Collages for the blog collage's tests: a fresh project manager with the collage registered, a
// seeded random source, photographs of a given pixel size known to the project, collage pages
// whose zone holds them, and an open project file for the tests that save.
#include "collage/model/Collage.h"
#include "collage/model/CollageModelRegistration.h"
#include "core/math/Random.h"
#include "model/dropzones/DropZone.h"
#include "model/page/ImageFrame.h"
#include "model/page/PageWrite.h"
#include "model/project/Image.h"
#include "model/project/Project.h"
#include "model/project/ProjectManager.h"
#include "model/project/ProjectModelRegistration.h"
#include "model/project/ProjectModelServices.h"
#include "persistence/engine/PersistenceManager.h"
#include "support/FreshSingletons.h"
#include "support/ProjectFileFixture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace collagefixtures {

using Images = std::vector<std::shared_ptr<Image>>;

// A photograph of that pixel size, known to the project manager.
inline std::shared_ptr<Image> Photo(int width = 3000, int height = 2000) {
    auto image = std::make_shared<Image>(PersistenceManager::Instance(), Guid());
    image->SetOriginalSize(width, height);
    ProjectManager::Instance().ImageRecords().AddImage(image);
    return image;
}

inline Images Photos(int count, int width = 3000, int height = 2000) {
    Images images;
    for (int i = 0; i < count; ++i)
        images.push_back(Photo(width, height));
    return images;
}

// The page's zone over the whole page, in rows, holding the images in order.
inline std::shared_ptr<DropZone> FillPage(CollagePage& page, const Images& images) {
    auto zone = page.NewZone();
    for (const auto& image : images)
        zone->AddImage(image, {});
    page.SetDZ(zone, {});
    return zone;
}

inline Images ImagesOf(const DropZone& zone) {
    Images images;
    for (const auto& frame : zone.ImageFrames())
        images.push_back(frame->GetImage());
    return images;
}

class CollageTest : public ::testing::Test {
protected:
    CollageTest() {
        RegisterCollageModel(ProjectManager::Instance());
        Random::SetShared(std::make_shared<Random>(kSeed));
    }
    ~CollageTest() override { Random::SetShared(nullptr); }

    // A new collage set with `pages` empty collages, current in the project manager.
    static std::shared_ptr<Collage> OpenCollage(int pages, const std::string& name = "Beach") {
        auto collage = std::make_shared<Collage>(PersistenceManager::Instance(), Guid(), name);
        for (int i = 0; i < pages; ++i)
            collage->Pages.push_back(
                std::make_shared<CollagePage>(PersistenceManager::Instance(), collage->Id()));
        collage->SetPageIndexProperties();
        ProjectManager::Instance().SetCurrentCollage(collage);
        return collage;
    }

    static constexpr std::uint64_t kSeed = 20240611;
    testsupport::TempHome home;
    testsupport::FreshSingletons singletons;
};

// An open project whose file the collages are saved into.
class StoredCollageTest : public CollageTest {
protected:
    StoredCollageTest() {
        RegisterProjectModel();
        RegisterCollageModel(ProjectManager::Instance());
        project = projectfixtures::NewProjectFile(home.Documents() / "Shoots", "Beach day");
        ProjectManager::Instance().SetCurrentProject(project);
    }
    ~StoredCollageTest() override { ProjectModelServices::Unregister(); }

    testsupport::FreshAppDatabase database;
    std::shared_ptr<Project> project;
};

} // namespace collagefixtures
