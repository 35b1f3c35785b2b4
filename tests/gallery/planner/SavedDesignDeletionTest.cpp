// A saved design under the pointer shows a close button beside it that deletes the saved layout
// from the application database; the designs after it close up.
#include "../GalleryFixture.h"

#include "core/math/Random.h"
#include "gallery/data/SavedWallLayouts.h"
#include "gallery/planner/QuickDesign.h"
#include "gallery/planner/QuickDesignPicker.h"
#include "gallery/wall/WallView.h"
#include "persistence/engine/PersistenceManager.h"
#include "support/FakeSurfaceHost.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/styled/CloseButton.h"

namespace saved_design_deletion_test {

using namespace galleryfixtures;
using GD::UI::QuickDesignPicker;

class SavedDesignDeletionTest : public StoredGalleryTest {
protected:
    SavedDesignDeletionTest() {
        auto fake = std::make_unique<testsupport::FakeSurfaceHost>();
        host = fake.get();
        host->bounds = {0, 0, 1000, 700};
        root = FlatUIRoot::FlatUIRoot::Create(std::move(fake));
        wall->SetAvailableSizes({Size(16, 20), Size(20, 16)});
        Hang(wall, Size(16, 20), 20, 10);
        Hang(wall, Size(20, 16), 40, 10);
        for (int i = 0; i < 3; ++i) {
            if (i == 1)
                Hang(wall, Size(16, 20), 70, 10);
            GD::Data::SaveWallLayout(PersistenceManager::Instance(), *wall);
        }
        view->SetWall(wall);
        view->SetWidth(900);
        view->SetHeight(450);
        picker->SetWidth(1000);
        picker->SetHeight(700);
        root->AddChild(picker);
        picker->SetWallView(view);
        picker->ChangeToSavedDesigns();
    }

    void PointAt(int x, int y) {
        host->mouse = {x, y};
        picker->UpdateMouse();
    }

    testsupport::FakeSurfaceHost* host = nullptr;
    std::shared_ptr<FlatUIRoot::FlatUIRoot> root;
    Random random{2};
    std::shared_ptr<WallData> wall = WallIn(Room(120, 80));
    std::shared_ptr<GD::UI::WallView> view = std::make_shared<GD::UI::WallView>();
    std::shared_ptr<QuickDesignPicker> picker =
        std::make_shared<QuickDesignPicker>(ProjectManager::Instance(), SettingsManager::Instance(), &random);
};

TEST_F(SavedDesignDeletionTest, TheHoveredSavedDesignIsDeletedForGood) {
    ASSERT_EQ(picker->Designs().size(), 3u);
    const auto second = picker->Designs()[1];
    const auto third = picker->Designs()[2];
    const auto place = second->Bounds();
    const int panelTop = picker->ScrollPanel()->Top();

    PointAt(place.Left + 5, panelTop + place.Top + 5);
    ASSERT_EQ(picker->HoveredDesign(), second);
    const auto& close = picker->FloatingCloseButton();
    EXPECT_TRUE(close->Visible());
    EXPECT_EQ(close->Left(), place.Right() + 4);
    EXPECT_EQ(close->Top(), place.Top);
    // The pointer may travel from the tile to its button.
    PointAt(place.Right() + 2, panelTop + place.Top + 5);
    EXPECT_EQ(picker->HoveredDesign(), second);

    PointAt(place.Left + 5, panelTop + place.Top + 5);
    picker->KillHovered();
    ASSERT_EQ(picker->Designs().size(), 2u);
    EXPECT_EQ(picker->Designs()[1], third);
    EXPECT_EQ(third->Bounds(), place);
    // The design that moved under the pointer is hovered now.
    EXPECT_EQ(picker->HoveredDesign(), third);
    EXPECT_EQ(SettingsManager::Instance().GetGalleryLayoutTemplates().size(), 2u);
    picker->ChangeToSavedDesigns();
    EXPECT_EQ(picker->Designs().size(), 2u);

    PointAt(2, 2);
    EXPECT_EQ(picker->HoveredDesign(), nullptr);
    EXPECT_FALSE(close->Visible());
    picker->KillHovered();
    EXPECT_EQ(picker->Designs().size(), 2u);
}

TEST_F(SavedDesignDeletionTest, StandardDesignsAreNeverHovered) {
    picker->ChangeToStandardLayouts();
    const auto place = picker->Designs()[0]->Bounds();
    PointAt(place.Left + 5, picker->ScrollPanel()->Top() + place.Top + 5);
    EXPECT_EQ(picker->HoveredDesign(), nullptr);
    EXPECT_FALSE(picker->FloatingCloseButton()->Visible());
}

} // namespace saved_design_deletion_test
