// The collapsable side panel: docking to the right edge, collapsing to its tab and expanding to
// its former width on clicks of the tab, telling its owner once per change, and the tab's
// picture, arrow and turned label.
#include "ui/styled/CollapsablePanel.h"
#include "../controls/ControlTestSupport.h"
#include "core/drawing/Texture.h"
#include "core/types/FException.h"
#include "imaging/drawing/TextureManager.h"
#include "ui/assets/StyledControlIcons.h"

#include <gtest/gtest.h>

namespace {

using v7Controls::CollapsablePanel;

class CollapsablePanelTest : public FlatUIFixture {
protected:
    void SetUp() override {
        FlatUIFixture::SetUp();
        content = std::make_shared<FlatUIObject>();
        panel = std::make_shared<CollapsablePanel>(content);
        panel->Reposition({0, 0, 250, 400});
        panel->PanelResized().Add([this](CollapsablePanel&) { ++resizes; });
        parent = ParentOf(panel, 500, 400);
        resizes = 0;
    }
    // A click on the tab, pressed at its middle and released at `release` (parent coordinates).
    void ClickTab(std::optional<platform::Point> release = std::nullopt) {
        const platform::Point press{panel->Left() + 20, 80};
        Click(*parent, press, release.value_or(press));
    }

    std::shared_ptr<FlatUIObject> content;
    std::shared_ptr<CollapsablePanel> panel;
    std::shared_ptr<FlatUIObject> parent;
    int resizes = 0;
};

TEST_F(CollapsablePanelTest, ThePanelDocksRightWithTheTabLeftOfTheContent) {
    EXPECT_EQ(panel->Left(), 250);
    EXPECT_EQ(content->Bounds(), (platform::Rect{41, 0, 209, 400}));
    EXPECT_EQ(panel->CollapseToggleButton()->Bounds(), (platform::Rect{0, 0, 41, 155}));
    EXPECT_EQ(content->BackColor(), 0xE6E6E6u);
    EXPECT_EQ(panel->FlatUIObject::BackColor(), 0xFF000000u); // the panel itself fills nothing
    EXPECT_THROW(std::make_shared<CollapsablePanel>(nullptr), FException);
}

TEST_F(CollapsablePanelTest, TheTabCollapsesAndExpandsThePanelTellingTheOwnerOnceEachTime) {
    ClickTab();
    EXPECT_EQ(panel->Width(), 41);
    EXPECT_EQ(panel->Left(), 459);
    EXPECT_FALSE(content->Visible());
    EXPECT_EQ(content->Width(), 209); // hidden, it keeps its last width
    EXPECT_EQ(panel->PreCollapseWidth(), 250);
    EXPECT_FALSE(panel->CollapseToggleButton()->IsOpen());
    EXPECT_EQ(resizes, 1);

    ClickTab();
    EXPECT_EQ(panel->Width(), 250);
    EXPECT_EQ(panel->Left(), 250);
    EXPECT_TRUE(content->Visible());
    EXPECT_TRUE(panel->CollapseToggleButton()->IsOpen());
    EXPECT_EQ(resizes, 2);
}

TEST_F(CollapsablePanelTest, AReleaseOutsideTheTabCancelsThePress) {
    ClickTab(platform::Point{10, 390});
    EXPECT_EQ(panel->Width(), 250);
    EXPECT_TRUE(panel->CollapseToggleButton()->IsOpen());
    ClickTab(platform::Point{panel->Left() + 40, 154}); // the tab's last pixel is inside
    EXPECT_EQ(panel->Width(), 41);
}

TEST_F(CollapsablePanelTest, NoLayoutOrEventWithoutAWidthOrAWidthChange) {
    panel->SetWidth(41);
    resizes = 0;
    ClickTab();
    EXPECT_EQ(resizes, 0); // already 41 wide: nothing changes size
    panel->SetWidth(0);
    panel->SetHeight(300);
    EXPECT_EQ(resizes, 0);
}

TEST_F(CollapsablePanelTest, SeparatorLinesLieLeftOfTheContentInBothStates) {
    for (int state = 0; state < 2; ++state) {
        const auto g = PaintObject(*panel);
        const auto lines = g->CallsNamed("DrawLine");
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].args, (std::vector<int>{40, 152, 40, 400}));
        EXPECT_EQ(lines[0].colour, 0x33C6C6C6u);
        EXPECT_EQ(lines[1].args, (std::vector<int>{39, 152, 39, 400}));
        EXPECT_EQ(lines[1].colour, 0x33D6D6D6u);
        ClickTab();
    }
}

TEST_F(CollapsablePanelTest, BackColorReachesTheContentAndTheTabsOverlayWithoutRepainting) {
    panel->SetBackColor(0x112233);
    EXPECT_EQ(content->BackColor(), 0x112233u);
    EXPECT_EQ(panel->CollapseToggleButton()->BackColor(), 0x112233u);
    const auto g = PaintObject(*panel->CollapseToggleButton());
    const auto overlay = TextureManager::GetTexture(AssetLibrary::TagOptionsTabRecolor(), 0x112233, -1, -1);
    ASSERT_GE(g->calls.size(), 2u);
    EXPECT_EQ(g->calls[1].source, overlay.get());
}

TEST_F(CollapsablePanelTest, TheTabShowsTheArrowOfItsStateCentredAboveItsBottom) {
    const auto tab = panel->CollapseToggleButton();
    panel->SetLabelColor(0x123456);
    const auto openArrow = TextureManager::GetTexture(AssetLibrary::ArrowSRight(), 0x123456, -1, -1);
    const auto closedArrow = TextureManager::GetTexture(AssetLibrary::ArrowSLeft(), 0x123456, -1, -1);
    auto g = PaintObject(*tab);
    ASSERT_EQ(g->calls.size(), 3u); // tab, overlay, arrow; no label
    EXPECT_EQ(g->calls[2].source, openArrow.get());
    EXPECT_EQ(g->calls[2].args[0], 41 / 2 - openArrow->Width() / 2);
    EXPECT_EQ(g->calls[2].args[1], 155 - openArrow->Height() - 20);
    ClickTab();
    g = PaintObject(*tab);
    EXPECT_EQ(g->calls[2].source, closedArrow.get());
    ClickTab();
    panel->SetOpenIcon(nullptr); // a missing open arrow falls back to the closed one
    g = PaintObject(*tab);
    EXPECT_EQ(g->calls[2].source, closedArrow.get());
}

TEST_F(CollapsablePanelTest, TheLabelIsDrawnOnceTurnedAlongTheTabAndAgainOnlyWhenSet) {
    const auto tab = panel->CollapseToggleButton();
    panel->SetLabel("TAG OPTIONS");
    PaintObject(*tab);
    const auto label = tab->LabelTexture();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Width(), 41);
    EXPECT_EQ(label->Height(), 125);
    auto g = PaintObject(*tab);
    EXPECT_EQ(tab->LabelTexture(), label);
    ASSERT_EQ(g->calls.size(), 4u);
    EXPECT_EQ(g->calls[3].source, label.get());
    EXPECT_EQ((std::vector<int>{g->calls[3].args[0], g->calls[3].args[1]}), (std::vector<int>{0, 0}));

    panel->SetLabel("TAG OPTIONS"); // the same text is drawn again, in the colour of now
    EXPECT_EQ(tab->LabelTexture(), nullptr);
    panel->SetLabel("");
    g = PaintObject(*tab);
    EXPECT_EQ(tab->LabelTexture(), nullptr);
    EXPECT_EQ(g->calls.size(), 3u);
}

} // namespace
