#include "images/browser/EmptyImageWellPanel.h"

#include "BrowserFixture.h"
#include "images/browser/BrowserPictures.h"
#include "support/RecordingGraphicsContext.h"
#include "ui/theme/UITheme.h"

namespace {

class PaintedWell : public EmptyImageWellPanel {
public:
    testsupport::RecordingGraphicsContext Painted() {
        testsupport::RecordingGraphicsContext g;
        Event_Paint(g, {});
        return g;
    }
};

using EmptyImageWellPanelTest = BrowserFixture;

TEST_F(EmptyImageWellPanelTest, PaintsWhiteWithBothPicturesAndTheWashOnlyWhileDropReady) {
    auto well = std::make_shared<PaintedWell>();
    well->Reposition({0, 0, 800, 200});
    EXPECT_EQ(well->BackColor(), 0xFFFFFFu);
    const auto drop = AssetLibrary::StartNewProject();
    const auto add = AssetLibrary::ClickToAddPhotos();
    auto g = well->Painted();
    ASSERT_EQ(g.draws.size(), 2u);
    EXPECT_EQ(g.draws[0].destX, 20);
    EXPECT_EQ(g.draws[0].destY, (200 - drop->Height()) / 2);
    EXPECT_EQ(g.draws[1].destX, 800 - add->Width() - 140);
    EXPECT_EQ(g.draws[1].destY, 5);
    EXPECT_TRUE(g.CallsNamed("FillRect").empty());
    well->IsDropReady = true;
    g = well->Painted();
    const auto fills = g.CallsNamed("FillRect");
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].args, (std::vector<int>{0, 0, 800, 200}));
    EXPECT_EQ(fills[0].colour, UITheme::TranslucentBlue());
}

TEST_F(EmptyImageWellPanelTest, ASmallWellCentresThePictureWithANegativeTop) {
    auto well = std::make_shared<PaintedWell>();
    well->Reposition({0, 0, 100, 20});
    const auto g = well->Painted();
    const auto drop = AssetLibrary::StartNewProject();
    EXPECT_EQ(g.draws[0].destY, static_cast<int>((20 - drop->Height()) / 2.0));
    EXPECT_LT(g.draws[0].destY, 0);
    EXPECT_LT(g.draws[1].destX, 0);
}

TEST_F(EmptyImageWellPanelTest, AnAssignedTextureShowsAndNoneBringsTheShippedOneBack) {
    auto well = std::make_shared<PaintedWell>();
    well->Reposition({0, 0, 400, 300});
    auto own = std::make_shared<testsupport::SizedTexture>(10, 40);
    well->SetDropTexture(own);
    EXPECT_EQ(well->Painted().draws[0].destY, 130);
    well->SetDropTexture(nullptr);
    EXPECT_NE(well->DropTexture(), own);
    EXPECT_NE(well->DropTexture(), nullptr);
}

} // namespace
