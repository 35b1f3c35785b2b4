// The popup layer a window lays over its flat interface: it covers the window whatever its size,
// keeps its panel centred, and nothing beneath it takes a press.
#include "ui/popups/OrvixPopupLayer.h"
#include "support/FakeSurfaceHost.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/popups/OrvixPopup.h"

#include <gtest/gtest.h>

namespace {

class PressCounter : public FlatUIObject {
public:
    int presses = 0;

protected:
    bool Event_MouseDown(const MouseEvent&) override {
        ++presses;
        return true;
    }
};

TEST(OrvixPopupLayer, CoversItsWindowKeepsItsPanelCentredAndTakesEveryPress) {
    auto fake = std::make_unique<testsupport::FakeSurfaceHost>();
    fake->bounds = {0, 0, 600, 400};
    auto* host = fake.get();
    const auto root = FlatUIRoot::FlatUIRoot::Create(std::move(fake));
    const auto beneath = std::make_shared<PressCounter>();
    beneath->Reposition({0, 0, 600, 400});
    root->AddChild(beneath);

    const auto first = std::make_shared<OrvixPopup>();
    const auto layer = OrvixPopupLayer::Create(first);
    root->AddChild(layer);
    EXPECT_EQ(layer->Bounds(), (platform::Rect{0, 0, 600, 400}));
    EXPECT_EQ(first->Bounds(), (platform::Rect{77, 30, 446, 340}));

    // Outside the panel and on its empty area alike.
    EXPECT_TRUE(root->FlatUI()->MouseDown({{5, 5}}));
    EXPECT_TRUE(root->FlatUI()->MouseDown({{300, 200}}));
    EXPECT_EQ(beneath->presses, 0);

    host->Resize(801, 500);
    EXPECT_EQ(layer->Bounds(), (platform::Rect{0, 0, 801, 500}));
    EXPECT_EQ(first->Bounds(), (platform::Rect{177, 80, 446, 340}));

    // A panel hands over to the next, and the layer goes back to its first.
    const auto next = std::make_shared<OrvixPopup>();
    next->SetWidth(200);
    next->SetHeight(100);
    first->ChangeState(next);
    EXPECT_EQ(layer->CurrentPanel(), next);
    EXPECT_TRUE(first->Closed());
    EXPECT_EQ(next->Bounds(), (platform::Rect{300, 200, 200, 100}));
    next->Reset();
    EXPECT_EQ(layer->CurrentPanel(), first);
    EXPECT_TRUE(next->Closed());
    EXPECT_EQ(layer->Children().back(), first);

    layer->Close();
    EXPECT_TRUE(root->FlatUI()->MouseDown({{5, 5}}));
    EXPECT_EQ(beneath->presses, 1);
}

} // namespace
