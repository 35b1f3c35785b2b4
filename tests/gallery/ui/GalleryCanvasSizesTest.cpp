// The gallery's print choices: a frame keeps its size by Id or takes the first size with exactly
// its front; a wall of the shown room whose frame matches none is re-fitted around the units' old
// centres; the lab's materials are matched ignoring case and copied into the project; and a wall
// whose lab has no wall-art sizes is offered common canvas sizes that
// its frames find again after a reload.
#include "../GalleryFixture.h"

#include "gallery/data/GalleryData.h"
#include "gallery/ui/GalleryCanvasSizes.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/CatalogueRecords.h"

namespace gallerycanvassizes_test {

using namespace galleryfixtures;
using GD::UI::GalleryCanvasSizes;

class GalleryCanvasSizesTest : public StoredGalleryTest {
protected:
    // A lab of the catalogue with active canvas wraps of the material.
    static std::shared_ptr<Company> CatalogueLab(const std::string& material,
                                                 const std::vector<std::pair<int, int>>& sizes) {
        auto lab = std::make_shared<Company>(PersistenceManager::Instance());
        lab->Name = "Canvas lab";
        lab->Active = true;
        lab->Save(SaveFlags::None);
        for (const auto& [width, height] : sizes) {
            CanvasSizeData size(PersistenceManager::Instance(), width, height);
            size.ProductType = "CANVAS";
            size.Active = true;
            size.VendorId = lab->Id();
            size.GroupTag = material;
            size.Save(SaveFlags::None);
        }
        return lab;
    }

    std::shared_ptr<GD::Data::GalleryData> Gallery(int walls) {
        auto gallery = std::make_shared<GD::Data::GalleryData>(PersistenceManager::Instance());
        for (int i = 0; i < walls; ++i)
            gallery->Walls.push_back(WallIn(Room(200, 100)));
        return gallery;
    }

    GalleryCanvasSizes sizes{SettingsManager::Instance()};
};

TEST_F(GalleryCanvasSizesTest, AFrameKeepsItsSizeByIdOrTakesTheFirstSizeWithExactlyItsFront) {
    const auto own = Size(16, 20);
    const auto earlierTwin = Size(16, 20);
    struct Case {
        const char* what;
        std::vector<std::shared_ptr<CanvasSizeData>> offered;
        std::shared_ptr<CanvasSizeData> expected; // nullptr: no match
    };
    const auto other = Size(20, 20);
    const auto near = Size(16.001, 20);
    const std::vector<Case> cases = {
        {"its own size", {other, own}, own},
        {"an equal size before its own", {earlierTwin, own}, earlierTwin},
        {"only an equal size", {other, earlierTwin}, earlierTwin},
        {"a size a thousandth larger", {other, near}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto wall = WallIn(Room(200, 100));
        const auto frame = Hang(wall, own, 50, 20);
        wall->SetAvailableSizes(c.offered);
        EXPECT_EQ(GalleryCanvasSizes::MatchFrames(*wall), c.expected != nullptr);
        EXPECT_EQ(frame->Content()->Size(), c.expected ? c.expected : own);
        EXPECT_EQ(frame->SizeId(), (c.expected ? c.expected : own)->Id());
    }
}

TEST_F(GalleryCanvasSizesTest, ARefitSortsTheSizesAndResizesEachUnitAroundItsOldCentre) {
    const auto wall = WallIn(Room(200, 100));
    // A row of two 21 x 17 canvases 2 inches apart and a lone 9 x 9.
    const auto left = Hang(wall, Size(21, 17), 40, 20);
    const auto right = Hang(wall, Size(21, 17), 63, 20);
    const auto lone = Hang(wall, Size(9, 9), 150, 60);
    wall->SetAvailableSizes({Size(20, 16), Size(8, 8)});
    ASSERT_FALSE(GalleryCanvasSizes::MatchFrames(*wall));
    GalleryCanvasSizes::RefitFrames(*wall);

    EXPECT_EQ(wall->AvailableSizes().front()->Width(), 8) << "smallest area first";
    for (const auto& frame : {left, right})
        EXPECT_EQ(std::make_pair(frame->Width(), frame->Height()), std::make_pair(20.0, 16.0));
    const auto a = left->GetBounds();
    const auto b = right->GetBounds();
    EXPECT_NEAR((a.X + b.X + b.Width) / 2, (40 + 63 + 21) / 2.0, 1e-9) << "the row keeps its centre";
    EXPECT_NEAR(a.Y + a.Height / 2, 20 + 17 / 2.0, 1e-9);
    const auto c = lone->GetBounds();
    EXPECT_EQ(c.Width, 8);
    EXPECT_NEAR(c.X + c.Width / 2, 154.5, 1e-9);
    EXPECT_NEAR(c.Y + c.Height / 2, 64.5, 1e-9);
}

TEST_F(GalleryCanvasSizesTest, TheLabsMaterialsMatchIgnoringCaseAndOnlyTheShownWallIsRefitted) {
    const auto lab = CatalogueLab("Gallery Wrap", {{8, 8}, {16, 20}, {20, 16}, {20, 20}});
    const auto gallery = Gallery(3);
    gallery->Walls[0]->SetSelectedMaterial("gallery wrap");
    gallery->Walls[1]->SetSelectedMaterial("Metal");
    const auto shownFrame = Hang(gallery->Walls[0], Size(21, 17), 60, 20);
    const auto hiddenFrame = Hang(gallery->Walls[1], Size(21, 17), 60, 20);

    ASSERT_TRUE(sizes.EnsureLab(*gallery));
    EXPECT_EQ(gallery->Company(SettingsManager::Instance())->Id(), lab->Id());
    EXPECT_EQ(sizes.UpdateMaterials(*gallery), std::vector<std::string>{"Gallery Wrap"})
        << "the lab's sizes are copied into the project";
    EXPECT_EQ(gallery->Walls[0]->SelectedMaterial(), "gallery wrap") << "offered in another letter case";
    EXPECT_EQ(gallery->Walls[1]->SelectedMaterial(), "Gallery Wrap");

    EXPECT_FALSE(sizes.UpdateSizes(*gallery, gallery->Walls[0]));
    for (const auto& wall : gallery->Walls)
        EXPECT_EQ(wall->AvailableSizes().size(), 4u);
    EXPECT_EQ(shownFrame->Width(), 20);
    EXPECT_EQ(hiddenFrame->Width(), 21) << "a wall not shown keeps its frames until it is shown";
}

TEST_F(GalleryCanvasSizesTest, WithoutWallArtSizesAWallIsOfferedCommonCanvasesItsFramesFindAgain) {
    WithoutWallArtSizes();
    const auto gallery = Gallery(2);
    EXPECT_FALSE(sizes.EnsureLab(*gallery)) << "the catalogue offers no lab with wall-art sizes";
    EXPECT_EQ(sizes.UpdateMaterials(*gallery),
              std::vector<std::string>{GalleryCanvasSizes::kDefaultMaterial});
    const auto kept = Size(30, 30);
    gallery->Walls[1]->SetAvailableSizes({kept});
    EXPECT_TRUE(sizes.UpdateSizes(*gallery, gallery->Walls[0]));
    const auto& common = GalleryCanvasSizes::DefaultCanvasSizes(PersistenceManager::Instance());
    EXPECT_EQ(gallery->Walls[0]->AvailableSizes(), common);
    EXPECT_EQ(gallery->Walls[1]->AvailableSizes(), std::vector{kept}) << "a wall with sizes keeps them";
    ASSERT_TRUE(gallery->Walls[0]->BestSize(20, 15, 0, 0));

    // A frame saved on a common size comes back with only the size's Id: it finds the size again.
    const auto wall = gallery->Walls[0];
    auto frame = std::make_shared<FrameData>(PersistenceManager::Instance());
    frame->SetSizeId(common[7]->Id());
    frame->SetContent(std::make_shared<CanvasData>(PersistenceManager::Instance()));
    frame->SetWall(wall);
    wall->AddChild(frame);
    wall->SetAvailableSizes({});
    sizes.UpdateSizes(*gallery, wall);
    EXPECT_EQ(frame->Content()->Size(), common[7]);
    EXPECT_EQ(frame->Width(), common[7]->FrontWidthInches());
}

TEST_F(GalleryCanvasSizesTest, FramesOnCommonSizesComeBackOnThemFromTheProjectFile) {
    Manager().AddSubProject(GlobalDefs::EnumSubProjects::Gallery, "Living room");
    const auto gallery = std::dynamic_pointer_cast<GD::Data::GalleryData>(Manager().CurrentGallery());
    ASSERT_TRUE(gallery && !gallery->Walls.empty());
    const auto wall = gallery->Walls.front();
    ASSERT_TRUE(sizes.UpdateSizes(*gallery, wall));
    const auto& common = GalleryCanvasSizes::DefaultCanvasSizes(PersistenceManager::Instance());
    const auto frame = Hang(wall, common[12], 70, 10);
    const auto placed = frame->GetBounds();
    gallery->Save(true);

    auto loaded = std::make_shared<GD::Data::GalleryData>(PersistenceManager::Instance(), gallery->Id(), "");
    loaded->Load(true, nullptr);
    ASSERT_EQ(loaded->Walls.size(), 1u);
    const auto& reloaded = loaded->Walls.front();
    ASSERT_EQ(reloaded->Children().size(), 1u);
    sizes.UpdateSizes(*loaded, reloaded);
    const auto& back = reloaded->Children().front();
    EXPECT_EQ(back->Content()->Size(), common[12]);
    const auto bounds = back->GetBounds();
    EXPECT_EQ(std::vector({bounds.X, bounds.Y, bounds.Width, bounds.Height}),
              std::vector({placed.X, placed.Y, placed.Width, placed.Height}));
}

} // namespace gallerycanvassizes_test
