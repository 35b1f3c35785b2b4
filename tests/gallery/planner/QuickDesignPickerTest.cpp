// The quick design picker offers the layout engine's twelve designs of a wall in the program's
// order, or one design per saved layout, without touching the wall until a design is picked; a
// picked design gives the wall its frames. Its tiles take their own presses.
#include "PlannerTestSupport.h"

#include "core/math/Random.h"
#include "gallery/layout/AutoDesign.h"
#include "gallery/layout/ShapeFitting.h"
#include "gallery/planner/QuickDesign.h"
#include "gallery/planner/QuickDesignPicker.h"
#include "gallery/wall/WallView.h"
#include "model/project/ProjectManager.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/gallery/LayoutFrameData.h"
#include "support/RecordingFlatObject.h"
#include "ui/styled/CapsuleButton.h"
#include "ui/styled/CapsuleButtonStyle.h"

namespace quick_design_picker_test {

using namespace galleryfixtures;
using namespace plannertestsupport;
using GD::UI::QuickDesign;
using GD::UI::QuickDesignPicker;

class QuickDesignPickerTest : public GalleryTest {
protected:
    QuickDesignPickerTest() {
        wall->SetAvailableSizes(
            {Size(8, 10), Size(10, 8), Size(16, 20), Size(20, 16), Size(20, 20), Size(30, 20)});
        Hang(wall, Size(16, 20), 20, 10);
        Hang(wall, Size(20, 16), 40, 10);
        Hang(wall, Size(8, 10), 65, 10);
        view->SetWall(wall);
        view->SetWidth(900);
        view->SetHeight(450);
        parent->SetWidth(1000);
        parent->SetHeight(700);
        picker->SetWidth(1000);
        picker->SetHeight(700);
        parent->AddChild(picker);
        picker->SetWallView(view);
    }

    static bool Filled(const v7Controls::CapsuleButton& button) {
        const auto style = std::dynamic_pointer_cast<v7Controls::CapsuleButtonStyle>(button.BaseStyle());
        return style && style->ButtonShape == v7Controls::CapsuleButtonStyle::MediumFill;
    }

    std::vector<Math::AABB> Bounds(GD::Data::WallData& of) {
        of.AttachFrames();
        std::vector<Math::AABB> bounds;
        for (const auto& frame : of.Children())
            bounds.push_back(frame->GetBounds());
        return bounds;
    }

    MemoryCatalogue catalogue;
    Random random{5};
    std::shared_ptr<GD::Data::WallData> wall = WallIn(Room(120, 80));
    std::shared_ptr<GD::UI::WallView> view = std::make_shared<GD::UI::WallView>();
    std::shared_ptr<FlatUIObject> parent = std::make_shared<FlatUIObject>();
    std::shared_ptr<QuickDesignPicker> picker =
        std::make_shared<QuickDesignPicker>(ProjectManager::Instance(), catalogue, &random);
};

TEST_F(QuickDesignPickerTest, TheStandardDesignsComeInTheProgramsOrderAndLeaveTheWallAlone) {
    std::vector<int> order;
    for (const auto kind : GD::Layout::kStandardOrder)
        order.push_back(static_cast<int>(kind));
    EXPECT_EQ(order, (std::vector{3, 6, 4, 1, 2, 0, 10, 11, 9, 8, 7, 5}));

    const auto before = Bounds(*wall);
    const auto pages = wall->Canvases();
    picker->GenerateDesigns(false);
    ASSERT_EQ(picker->Designs().size(), 12u);
    EXPECT_TRUE(Filled(*picker->StandardLayoutsButton()));
    EXPECT_FALSE(Filled(*picker->MyDesignsButton()));

    std::vector<Math::AABB> rects;
    for (const auto& frame : wall->Children())
        rects.push_back(frame->GetBounds());
    for (std::size_t i = 0; i < 12; ++i) {
        const auto& design = picker->Designs()[i];
        EXPECT_EQ(design->Parent(), picker->ScrollPanel());
        EXPECT_EQ(design->SavedDesign(), nullptr);
        // Each frame takes the design's place nearest its shape.
        const auto expected = GD::Layout::FitPlacesToShapes(
            rects, GD::Layout::RunAutoDesign(rects, *design->Wall(), GD::Layout::kStandardOrder[i], random));
        const auto shown = Bounds(*design->Wall());
        ASSERT_EQ(shown.size(), 3u) << "design " << i;
        for (std::size_t f = 0; f < 3; ++f) {
            EXPECT_DOUBLE_EQ(shown[f].X, expected[f].X) << "design " << i << " frame " << f;
            EXPECT_DOUBLE_EQ(shown[f].Y, expected[f].Y) << "design " << i << " frame " << f;
            EXPECT_NE(design->Wall()->Children()[f]->Content(), pages[f]);
        }
    }
    const auto after = Bounds(*wall);
    for (std::size_t f = 0; f < 3; ++f) {
        EXPECT_EQ(after[f].X, before[f].X);
        EXPECT_EQ(wall->Children()[f]->Content(), pages[f]);
    }
    // The tiles stand in the grid of the scroll panel, four to a row.
    EXPECT_EQ(picker->Designs()[4]->Left(), picker->Designs()[0]->Left());
    EXPECT_GT(picker->Designs()[4]->Top(), picker->Designs()[0]->Top());
}

TEST_F(QuickDesignPickerTest, PickingADesignGivesTheWallItsFramesAndHidesThePicker) {
    picker->GenerateDesigns(false);
    const auto& design = picker->Designs()[5];
    const auto frames = design->Wall()->Children();
    design->Clicked().Raise(*design);
    EXPECT_EQ(wall->Children(), frames);
    EXPECT_TRUE(design->Wall()->Children().empty());
    EXPECT_EQ(wall->Children()[0]->Wall(), wall);
    EXPECT_FALSE(picker->Visible());
}

TEST_F(QuickDesignPickerTest, SavedLayoutsGiveOneDesignEachWithTheirFramesPlacesAndNearestSizes) {
    auto layout = std::make_shared<GD::Data::LayoutTemplateData>(PersistenceManager::Instance());
    for (const auto& [x, w, h] : {std::tuple{2.0, 16.0, 20.0}, std::tuple{30.0, 30.0, 20.0}}) {
        auto frame = std::make_shared<GD::Data::LayoutFrameData>(PersistenceManager::Instance());
        frame->Left = x;
        frame->Top = 5;
        frame->Width = w;
        frame->Height = h;
        layout->Frames.push_back(frame);
    }
    catalogue.layouts = {layout,
                         std::make_shared<GD::Data::LayoutTemplateData>(PersistenceManager::Instance())};
    picker->ChangeToSavedDesigns();
    EXPECT_TRUE(Filled(*picker->MyDesignsButton()));
    ASSERT_EQ(picker->Designs().size(), 2u);
    const auto& design = picker->Designs()[0];
    EXPECT_EQ(design->SavedDesign(), layout);
    const auto shown = Bounds(*design->Wall());
    ASSERT_EQ(shown.size(), 2u);
    // The largest slot first, filled by the landscape frame; each frame keeps its slot's corner.
    EXPECT_DOUBLE_EQ(shown[0].X, 30);
    EXPECT_DOUBLE_EQ(shown[0].Width, 30);
    EXPECT_DOUBLE_EQ(shown[1].X, 2);
    EXPECT_DOUBLE_EQ(shown[1].Height, 20);
    EXPECT_TRUE(picker->Designs()[1]->Wall()->Children().empty());

    catalogue.layouts.clear();
    picker->GenerateDesigns(false);
    EXPECT_TRUE(picker->Designs().empty());
    EXPECT_FALSE(picker->ScrollPanel()->Visible());
    EXPECT_EQ(picker->CurrentCategory(), QuickDesignPicker::Category::SavedDesigns);
}

TEST_F(QuickDesignPickerTest, AWallWithoutSizesKeepsEachCopysOwnSize) {
    wall->SetAvailableSizes({});
    picker->GenerateDesigns(true);
    ASSERT_EQ(picker->Designs().size(), 12u);
    for (const auto& design : picker->Designs()) {
        for (const auto& frame : design->Wall()->Children())
            EXPECT_GT(frame->Width(), 0);
    }
}

TEST_F(QuickDesignPickerTest, DesignsMadeBeforeThePickerOpensAreArrangedWhenItDoes) {
    auto early = std::make_shared<QuickDesignPicker>(ProjectManager::Instance(), catalogue, &random);
    early->SetWallView(view);
    early->GenerateDesigns(false);
    ASSERT_EQ(early->Designs().size(), 12u);
    early->Reposition({0, 0, 1000, 700});
    parent->AddChild(early);
    EXPECT_EQ(early->Designs()[0]->Parent(), early->ScrollPanel());
    EXPECT_GT(early->Designs()[0]->Width(), 0);
    EXPECT_TRUE(early->ScrollPanel()->Visible());
    EXPECT_TRUE(Filled(*early->StandardLayoutsButton()));
    EXPECT_FALSE(Filled(*early->MyDesignsButton()));
}

TEST(QuickDesignTile, CaptionsCountThePiecesOutsideThePreferredArea) {
    EXPECT_EQ(QuickDesign::ExcludedCaption(0), "");
    EXPECT_EQ(QuickDesign::ExcludedCaption(1), "1 Image Excluded");
    EXPECT_EQ(QuickDesign::ExcludedCaption(3), "3 Images Excluded");
}

TEST_F(QuickDesignPickerTest, ATileTakesItsPressAndActsOnAReleaseInsideIt) {
    auto log = std::make_shared<testsupport::EventLog>();
    auto host = std::make_shared<FlatUIObject>();
    host->SetWidth(400);
    host->SetHeight(400);
    parent->AddChild(host);
    const auto below = testsupport::RecordingFlatObject::AddTo(host, "below", {0, 0, 400, 400}, log);
    below->takeMouseDown = true;
    auto tile = std::make_shared<QuickDesign>(wall);
    host->AddChild(tile);
    tile->Reposition({10, 10, 200, 150});
    int clicks = 0;
    tile->Clicked().Add([&](QuickDesign&) { ++clicks; });

    EXPECT_TRUE(host->MouseDown(MouseEvent{{50, 50}}));
    EXPECT_EQ(clicks, 0);
    host->MouseUp(MouseEvent{{50, 50}});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(below->Count("MouseDown"), 0);

    host->MouseDown(MouseEvent{{50, 50}});
    host->MouseUp(MouseEvent{{390, 390}});
    EXPECT_EQ(clicks, 1);
}

} // namespace quick_design_picker_test
