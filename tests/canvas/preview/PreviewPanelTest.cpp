#include "canvas/preview/PreviewPanel.h"

#include "ProjectPreviewFixture.h"
#include "canvas/design/OrvixCanvas.h"
#include "core/types/FException.h"
#include "platform/Picture.h"
#include "support/FakeSurfaceHost.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/widgets/FlatUILabel.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

namespace {

class PreviewPanelTest : public ProjectPreviewTest {
protected:
    std::shared_ptr<PreviewPanel> Panel(int width, int height) {
        auto panel = std::make_shared<PreviewPanel>(preview);
        panel->Reposition({0, 0, width, height});
        return panel;
    }
};

TEST_F(PreviewPanelTest, ThePreviewIsThePanelLessTheMarginsOnAWhitePage) {
    const auto panel = Panel(400, 300);
    for (const auto& [margin, width, height] : {std::tuple{0, 400, 300}, std::tuple{20, 380, 280}}) {
        const auto pic = panel->DrawPreview(margin, margin);
        ASSERT_NE(pic, nullptr);
        EXPECT_EQ(pic->Width(), width);
        EXPECT_EQ(pic->Height(), height);
        EXPECT_EQ(pic->Pixel(width / 2, height / 2) & 0x00FFFFFF, 0x00FFFFFFu);
    }
    // Never opened: no card was built.
    EXPECT_EQ(panel->Canvas(), nullptr);
    EXPECT_EQ(panel->Page(), nullptr);
    EXPECT_EQ(panel->ColorBar(), nullptr);
    EXPECT_EQ(panel->ProjectNameLabel(), nullptr);
}

TEST_F(PreviewPanelTest, APreviewBelowOnePixelIsAnEmptyPicture) {
    for (const auto& [margin, width] : {std::tuple{300, 400}, std::tuple{0, 0}}) {
        const auto pic = Panel(width, 300)->DrawPreview(margin, margin);
        ASSERT_NE(pic, nullptr);
        EXPECT_EQ(pic->Width(), 1);
        EXPECT_EQ(pic->Pixel(0, 0) >> 24, 0xFFu);
    }
}

TEST_F(PreviewPanelTest, TheOpenedCardFollowsTheHostsSize) {
    auto fake = std::make_unique<testsupport::FakeSurfaceHost>();
    fake->bounds = {0, 0, 640, 480};
    auto* host = fake.get();
    auto root = FlatUIRoot::FlatUIRoot::Create(std::move(fake));
    const auto panel = std::make_shared<PreviewPanel>(preview);
    root->AddChild(panel);

    EXPECT_EQ(panel->Width(), 640);
    EXPECT_EQ(panel->Height(), 480);
    ASSERT_NE(panel->Canvas(), nullptr);
    EXPECT_EQ(panel->Canvas()->Bounds(), (platform::Rect{10, 10, 620, 460}));
    EXPECT_EQ(panel->Canvas()->Page(), panel->Page());
    EXPECT_TRUE(panel->Canvas()->ExportMode());
    EXPECT_EQ(panel->ColorBar()->Bounds(), (platform::Rect{10, 370, 620, 100}));
    // The name in large white letters over the bar.
    const auto name = panel->ProjectNameLabel();
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->Text(), "Smith wedding");
    EXPECT_EQ(name->FontSize(), 48);
    EXPECT_EQ(name->TextColor(), 0xFFFFFFu);
    EXPECT_EQ(name->Bounds(), (platform::Rect{30, 370, 600, 100}));
    EXPECT_EQ(panel->Children().back(), name);

    // Any resize of the panel fits it to the host again.
    host->Resize(800, 600);
    panel->SetHeight(10);
    EXPECT_EQ(panel->Bounds(), (platform::Rect{0, 0, 800, 600}));
    EXPECT_EQ(panel->Canvas()->Bounds(), (platform::Rect{10, 10, 780, 580}));
    EXPECT_EQ(panel->Height() - panel->ColorBar()->Top(), 110);
    EXPECT_EQ(panel->ColorBar()->Width(), 780);
    EXPECT_EQ(panel->Height() - name->Top(), 110);
    EXPECT_EQ(name->Width(), 760);
}

TEST_F(PreviewPanelTest, OpeningOutsideAHostedTreeFails) {
    const auto panel = std::make_shared<PreviewPanel>(preview);
    EXPECT_THROW(std::make_shared<FlatUIObject>()->AddChild(panel), FException);
}

} // namespace
