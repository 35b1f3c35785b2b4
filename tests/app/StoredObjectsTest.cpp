// Every stored class of the program is made with the storage engine that saves it, or marked as
// stored nowhere: the compiler refuses one made any other way, and one made by its descriptor
// (loaded, copied, rolled back) is kept where its source is.
#include "album/model/Album.h"
#include "album/model/AlbumCover.h"
#include "album/model/AlbumPage.h"
#include "album/model/AlbumSinglePage.h"
#include "brander/model/Brander.h"
#include "brander/model/BranderPage.h"
#include "collage/model/Collage.h"
#include "collage/model/CollagePage.h"
#include "gallery/data/CanvasData.h"
#include "gallery/data/FrameData.h"
#include "gallery/data/GalleryData.h"
#include "gallery/data/WallData.h"
#include "model/catalogue/ImageGroup.h"
#include "model/catalogue/Keyword.h"
#include "model/dropzones/DropZone.h"
#include "model/dropzones/Pagemold.h"
#include "model/page/CanvasContent.h"
#include "model/page/CanvasText.h"
#include "model/page/ImageFrame.h"
#include "model/page/PageWrite.h"
#include "model/project/History.h"
#include "model/project/Image.h"
#include "model/project/Project.h"
#include "model/project/ProjectItem.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/gallery/CanvasSizeData.h"
#include "persistence/gallery/LayoutFrameData.h"
#include "persistence/gallery/LayoutTemplateData.h"
#include "persistence/gallery/ProductPricing.h"
#include "persistence/gallery/WallTemplateData.h"
#include "persistence/settings/AudioFile.h"
#include "persistence/settings/BatchExportSize.h"
#include "persistence/settings/BranderRecords.h"
#include "persistence/settings/CatalogueRecords.h"
#include "persistence/settings/PrintSize.h"
#include "persistence/settings/UserInfo.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace {

// Made only with its engine: no constructor without one, nor one from the values it holds alone.
template <typename T>
constexpr bool kBornWithItsEngine =
    !std::is_default_constructible_v<T> && std::is_constructible_v<T, PersistenceManager&> &&
    !std::is_constructible_v<T, Guid>;

template <typename... T> constexpr bool kAllBornWithTheirEngine = (kBornWithItsEngine<T> && ...);

static_assert(
    kAllBornWithTheirEngine<PersistentObject, Project, ProjectItem, ProjectItemData, Image, ImageGroup,
                            Keyword, KeywordCategory, CanvasContent, DropZone, ImageFrame, CanvasText,
                            Pagemold, Album, AlbumPage, AlbumSinglePage, AlbumCover, Collage, CollagePage,
                            Brander, BranderPage, BranderLook, BranderText, BranderLogo>);
static_assert(kAllBornWithTheirEngine<
              GD::Data::GalleryData, GD::Data::WallData, GD::Data::FrameData, GD::Data::CanvasData,
              GD::Data::WallTemplateData, GD::Data::CanvasSizeData, GD::Data::LayoutTemplateData,
              GD::Data::LayoutFrameData, GD::Data::ProductPricing, PrintSize, AudioFile, BatchExportSize,
              Company, ProductLink, Preference, UserInfo>);
// What a wall's drop, an added collage or room is made from carries the engine: no shorter way.
static_assert(!std::is_constructible_v<CollagePage, Guid> && !std::is_constructible_v<AlbumPage, Guid> &&
              !std::is_constructible_v<GD::Data::WallData, Guid, std::string,
                                       std::vector<std::shared_ptr<GD::Data::WallTemplateData>>>);

// A copy of a graph, its snapshot and its rolled-back objects are kept where the source is, so
// that a background save of any of them reaches the file.
TEST(StoredObjects, CopiesAndRolledBackObjectsAreKeptWhereTheirSourceIs) {
    auto& engine = PersistenceManager::Instance();
    const auto page = std::make_shared<CanvasContent>(engine);
    page->AddChild(DropZone::Create(page->Engine(), 0, 0, 1, 1, page->Id()), {});
    const auto copy = History::Snapshot::CopyTree(page);
    ASSERT_TRUE(copy);
    EXPECT_EQ(&copy->Engine(), &engine);
    const auto copiedZone = std::dynamic_pointer_cast<DropZone>(
        std::static_pointer_cast<CanvasContent>(copy)->Children().front());
    ASSERT_TRUE(copiedZone);
    EXPECT_EQ(&copiedZone->Engine(), &engine);
    EXPECT_EQ(&page->Clone(true)->Engine(), &engine);
    History::Snapshot snapshot(page);
    page->SetChildren({}, {});
    ASSERT_TRUE(snapshot.Rollback(*page));
    ASSERT_EQ(page->Children().size(), 1u);
    const auto restoredZone = std::dynamic_pointer_cast<DropZone>(page->Children().front());
    ASSERT_TRUE(restoredZone);
    EXPECT_EQ(&restoredZone->Engine(), &engine);
}

} // namespace
