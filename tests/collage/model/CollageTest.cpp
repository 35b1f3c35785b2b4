// The collage set: its first collage made when asked for, the record of the images its collages
// place (built whole and published, read from any thread), and the set as a project file holds
// it.
#include "../CollageFixture.h"

#include "model/page/PageWrite.h"
#include "model/project/SubProjects.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/BranderRecords.h"

#include <thread>

using namespace collagefixtures;

namespace {

class CollageModelTest : public CollageTest {};

TEST_F(CollageModelTest, ASetWithoutCollagesMakesItsFirstWhenAskedForTheOneShown) {
    Collage collage(PersistenceManager::Instance());
    EXPECT_EQ(collage.ItemType, GlobalDefs::EnumSubProjects::BlogCollage);
    EXPECT_TRUE(collage.Pages.empty());
    const auto page = collage.Page();
    ASSERT_EQ(collage.Pages.size(), 1u);
    EXPECT_EQ(collage.Pages.front(), page);
    EXPECT_EQ(page->ProjectItemId(), collage.Id());
    EXPECT_EQ(collage.Page(), page) << "made once";
    collage.ActivePageIndex = 3;
    EXPECT_THROW(collage.Page(), FException);
}

TEST_F(CollageModelTest, TheProjectManagerMakesCollagesOfTheCollageKind) {
    const auto made = ProjectManager::Instance().SubProjectList().Make(
        GlobalDefs::EnumSubProjects::BlogCollage, Guid(), "Beach");
    const auto collage = std::dynamic_pointer_cast<Collage>(made);
    ASSERT_TRUE(collage);
    EXPECT_EQ(collage->Name, "Beach");
}

TEST_F(CollageModelTest, UsedImagesCountEachPhotographOnceAndNothingBeforeTheFirstCount) {
    auto collage = OpenCollage(3);
    const auto shared = Photo();
    const auto other = Photo();
    FillPage(*collage->Pages[0], {shared, other});
    const auto second = FillPage(*collage->Pages[1], {shared});
    auto empty = std::make_shared<ImageFrame>(PersistenceManager::Instance());
    empty->SetParentDZ(second, {});
    second->AppendFrame(empty, {});

    EXPECT_FALSE(collage->ImageIsUsed(shared->Id())) << "no record built yet";
    EXPECT_EQ(collage->UsedImageCount(), 2) << "built by the first count";
    EXPECT_TRUE(collage->ImageIsUsed(shared->Id()));
    EXPECT_TRUE(collage->ImageIsUsed(other->Id()));
    EXPECT_FALSE(collage->ImageIsUsed(Photo()->Id()));

    // A change of the pages shows only once the record is built again, and a reader on another
    // thread sees the whole of one record or of the other.
    collage->Pages[0]->DZ()->SetImageFrames({}, {});
    EXPECT_TRUE(collage->ImageIsUsed(other->Id()));
    std::atomic<bool> done{false};
    std::atomic<int> torn{0};
    std::thread reader([&] {
        while (!done) {
            const auto record = collage->UsedImages();
            if (record->size() != 1 && record->size() != 2)
                ++torn;
        }
    });
    for (int i = 0; i < 200; ++i)
        collage->UpdateUsedImages();
    done = true;
    reader.join();
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(collage->UsedImageCount(), 1);
    EXPECT_FALSE(collage->ImageIsUsed(other->Id()));

    std::thread elsewhere([&] { EXPECT_THROW(collage->UpdateUsedImages(), FException); });
    elsewhere.join();
}

class StoredCollageModelTest : public StoredCollageTest {};

TEST_F(StoredCollageModelTest, ASetRoundTripsThroughTheProjectFile) {
    auto collage = OpenCollage(2, "Beach, day one");
    const auto photos = Photos(5);
    const auto zone = FillPage(*collage->Pages[0], photos);
    zone->SetLineCount(2, {});
    zone->SetDynamicLineCount(false, {});
    zone->SetRowSizeString("3-T,2-T", {});
    zone->SetAspectRatio(GlobalDefs::EnumAspectRatio::Square, {});
    zone->SetImageBuffer(0.02, {});
    collage->Pages[0]->Look()->ShowBar = true;
    collage->Pages[0]->Look()->BarColor = Color(0x336699);
    collage->Save(true);

    const auto stored = ProjectManager::Instance().SubProjectList().Make(
        GlobalDefs::EnumSubProjects::BlogCollage, collage->Id(), "");
    stored->Load(true, nullptr);
    const auto loaded = std::dynamic_pointer_cast<Collage>(stored);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Name, "Beach, day one");
    EXPECT_EQ(loaded->ActivePageIndex, 0) << "the set opens on its first collage";
    ASSERT_EQ(loaded->Pages.size(), 2u);
    EXPECT_EQ(loaded->Pages[0]->Id(), collage->Pages[0]->Id());
    EXPECT_EQ(loaded->Pages[1]->Id(), collage->Pages[1]->Id());
    EXPECT_EQ(loaded->Pages[1]->PageIndex(), 1);
    EXPECT_EQ(loaded->Pages[1]->DZ(), nullptr);
    EXPECT_EQ(loaded->Pages[0]->GetBackgroundColor().value, 0x000000u);
    const auto loadedZone = loaded->Pages[0]->DZ();
    ASSERT_TRUE(loadedZone);
    EXPECT_EQ(loadedZone->RowSizeString(), "3-T,2-T");
    EXPECT_EQ(loadedZone->LineCount(), 2);
    EXPECT_FALSE(loadedZone->DynamicLineCount());
    EXPECT_EQ(loadedZone->AspectRatio(), GlobalDefs::EnumAspectRatio::Square);
    EXPECT_EQ(loadedZone->LineStyle(), GlobalDefs::EnumLineStyles::Rows);
    EXPECT_DOUBLE_EQ(loadedZone->ImageBuffer(), 0.02);
    EXPECT_EQ(ImagesOf(*loadedZone), photos);
    // The pages' looks are stored with the set.
    ProjectManager::Instance().SetCurrentCollage(loaded);
    const auto look = loaded->Pages[0]->Look();
    ASSERT_TRUE(look);
    EXPECT_EQ(look->Id(), collage->Pages[0]->Look()->Id());
    EXPECT_TRUE(look->ShowBar);
    EXPECT_EQ(look->BarColor.value, 0x336699u);

    // A collage deleted from the set leaves the file with the next save.
    loaded->Pages.erase(loaded->Pages.begin());
    loaded->SetPageIndexProperties();
    loaded->Save(true);
    Collage again(PersistenceManager::Instance(), collage->Id());
    again.Load(true, nullptr);
    ASSERT_EQ(again.Pages.size(), 1u);
    EXPECT_EQ(again.Pages[0]->Id(), collage->Pages[1]->Id());
    EXPECT_EQ(again.Pages[0]->PageIndex(), 0);
}

} // namespace
