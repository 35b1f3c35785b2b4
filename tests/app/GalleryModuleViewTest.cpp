// The wall gallery module of the main window: the gallery's room between the top bar and the film
// strip, in its own proportions, with its frames; and photographs dropped on an empty room hung
// as canvases of the lab's sizes (the built-in lab's on a fresh installation) in an automatic
// design on the room's preferred area.
#include "GalleryWindowFixture.h"
#include "app/mainwindow/MainFrame.h"
#include "gallery/data/FrameData.h"
#include "gallery/data/GalleryData.h"
#include "gallery/data/WallData.h"
#include "gallery/data/WallSummary.h"
#include "gallery/ui/MainView.h"
#include "gallery/wall/WallView.h"
#include "images/browser/FilmStrip.h"
#include "model/project/Image.h"
#include "model/project/ModuleManager.h"
#include "model/project/ProjectManager.h"
#include "modules/chrome/ZudodaduTopBar.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/gallery/CanvasSizeData.h"
#include "persistence/settings/CatalogueRecords.h"
#include "persistence/settings/SettingsManager.h"
#include "ui/core/DragPayload.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace {

using GlobalDefs::EnumModuleView;

class GalleryModuleViewTest : public GalleryWindowTest {
protected:
    // A lab of the catalogue with canvas wraps of the material, as a catalogue sync brings them.
    static void CatalogueLab(const std::string& material) {
        Company lab(PersistenceManager::Instance());
        lab.Name = "Canvas lab";
        lab.Active = true;
        lab.Save(SaveFlags::None);
        for (const auto& [width, height] : std::vector<std::pair<int, int>>{
                 {8, 8}, {11, 14}, {14, 11}, {16, 20}, {20, 16}, {20, 20}, {24, 36}, {36, 24}}) {
            GD::Data::CanvasSizeData size(PersistenceManager::Instance(), width, height);
            size.ProductType = "CANVAS";
            size.Active = true;
            size.VendorId = lab.Id();
            size.GroupTag = material;
            size.Save(SaveFlags::None);
        }
    }

    // The photographs dragged from the film strip over the wall view's corner and dropped there.
    static bool DropPhotos(GD::UI::WallView& shown, const std::vector<std::shared_ptr<Image>>& photos) {
        platform::DragItem item;
        DragPayload payload(DragPayload::Kind::Images, photos);
        shown.DragOver({{10, 10}, item, platform::DragAction::Copy, &payload});
        item.SetDropPosition({shown.AbsoluteLeft() + 10, shown.AbsoluteTop() + 10});
        return shown.DropObject({item, platform::DragAction::Copy, &payload}, {-1, -1});
    }

    std::shared_ptr<Image> Photo(const std::string& name, int width, int height) {
        auto image =
            std::make_shared<Image>(PersistenceManager::Instance(), nullptr, name, "/photos", std::nullopt);
        image->SetOriginalWidth(width);
        image->SetOriginalHeight(height);
        ProjectManager::Instance().ImageRecords().AddImage(image);
        return image;
    }
};

TEST_F(GalleryModuleViewTest, TheModuleShowsTheGallerysRoomInItsProportionsBetweenTheBars) {
    ASSERT_TRUE(view) << "the wall gallery has its own view";
    ASSERT_TRUE(gallery);
    const auto wall = gallery->Walls.front();
    ModuleManager::Instance().IsolateModule(EnumModuleView::GalleryZudodadu);
    const auto& shown = view->WallViewControl();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->Visible());
    EXPECT_EQ(shown->Wall(), wall);
    ASSERT_GT(wall->Width(), 0) << "the built-in room with its photograph";
    EXPECT_NEAR(shown->Width() / static_cast<double>(shown->Height()), wall->Width() / wall->Height(), 0.01);
    EXPECT_GE(shown->Top(), view->TopBar()->Bottom());
    EXPECT_LE(shown->Bottom(), view->ImageWell()->Top());
    EXPECT_NEAR(shown->Left() + shown->Width() / 2.0, view->Width() / 2.0, 1);
}

TEST_F(GalleryModuleViewTest, PhotographsDroppedOnAnEmptyRoomTakeADesignOnItsPreferredArea) {
    CatalogueLab("Gallery Wrap");
    const auto wall = gallery->Walls.front();
    wall->SetSelectedMaterial("gallery wrap");
    ModuleManager::Instance().IsolateModule(EnumModuleView::GalleryZudodadu);
    ASSERT_FALSE(wall->AvailableSizes().empty()) << "the material matched ignoring case";
    ASSERT_TRUE(gallery->Company(SettingsManager::Instance()));

    const std::vector<std::shared_ptr<Image>> photos = {Photo("IMG_0001.JPG", 6000, 4000),
                                                        Photo("IMG_0002.JPG", 4000, 6000),
                                                        Photo("IMG_0003.JPG", 4000, 4000)};
    ASSERT_TRUE(DropPhotos(*view->WallViewControl(), photos));
    ASSERT_EQ(wall->Children().size(), 3u);
    std::vector<Math::AABB> placed;
    for (const auto& frame : wall->Children())
        placed.push_back(frame->GetBounds());
    EXPECT_TRUE(wall->GetExcludedRects(placed).empty()) << "every canvas on the preferred area";
    for (const auto& rect : placed) {
        const bool offered =
            std::any_of(wall->AvailableSizes().begin(), wall->AvailableSizes().end(), [&](const auto& s) {
                return s->FrontWidthInches() == rect.Width && s->FrontHeightInches() == rect.Height;
            });
        EXPECT_TRUE(offered) << rect.Width << " x " << rect.Height;
    }

    // A room without the lab's sizes takes them at the default size of their shape.
    wall->SetAvailableSizes({});
    EXPECT_TRUE(DropPhotos(*view->WallViewControl(), photos));
    ASSERT_EQ(wall->Children().size(), 6u);
    EXPECT_EQ(wall->Children()[5]->GetBounds().Width, 20);
    EXPECT_EQ(wall->Children()[5]->GetBounds().Height, 15);
}

// A fresh installation has not reached the catalogue sync: the built-in lab's canvas wraps stand
// in for it, so photographs hang as products the wall's pricing and the gallery export find in the
// catalogue (not the common sizes the gallery falls back on, which they list as "Not Found").
TEST_F(GalleryModuleViewTest, OnAFreshInstallationDroppedPhotographsHangOnTheBuiltInLabsCanvases) {
    const auto labs = SettingsManager::Instance().GetCanvasPrintCompanies(false);
    ASSERT_EQ(labs.size(), 1u) << "the built-in catalogue has a lab with wall-art sizes";
    const auto wall = gallery->Walls.front();
    ModuleManager::Instance().IsolateModule(EnumModuleView::GalleryZudodadu);
    ASSERT_TRUE(gallery->Company(SettingsManager::Instance()));
    EXPECT_EQ(gallery->Company(SettingsManager::Instance())->Id(), labs[0]->Id());
    ASSERT_FALSE(wall->AvailableSizes().empty()) << "the room offers the lab's canvases";
    const std::vector<std::shared_ptr<Image>> photos = {Photo("IMG_0001.JPG", 6000, 4000),
                                                        Photo("IMG_0001.JPG", 4000, 6000)};
    ASSERT_TRUE(DropPhotos(*view->WallViewControl(), photos));
    ASSERT_EQ(wall->Children().size(), 2u);
    std::vector<Math::AABB> placed;
    for (const auto& frame : wall->Children())
        placed.push_back(frame->GetBounds());
    EXPECT_TRUE(wall->GetExcludedRects(placed).empty()) << "every canvas on the preferred area";
    GD::Data::WallSummary summary(wall, false, SettingsManager::Instance());
    summary.Refresh();
    EXPECT_TRUE(summary.MissingProducts().empty()) << "a canvas is no product of the catalogue";
    for (const auto& frame : wall->Children()) {
        const auto product = SettingsManager::Instance().GetCanvasSize(frame->SizeId(), false);
        ASSERT_NE(product, nullptr);
        EXPECT_EQ(product->VendorId, labs[0]->Id());
    }
}

} // namespace
