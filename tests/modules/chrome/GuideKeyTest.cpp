// The guide key: its left-to-right layout and size, the two swatches it paints, and the help page
// its button opens.
#include "modules/chrome/GuideKey.h"

#include "platform/GuiSession.h"
#include "platform/WebBrowser.h"
#include "support/RecordingGraphicsContext.h"
#include "ui/widgets/FlatUIImageButton.h"
#include "ui/widgets/FlatUILabel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

class PaintableKey : public GuideKey {
public:
    using GuideKey::Event_Paint;
};

class GuideKeyTest : public testing::Test {
protected:
    GuideKeyTest() {
        platform::EnsureGuiApplication();
        platform::SetURLHandlerForTesting([this](const std::string& url) { opened.push_back(url); });
    }
    ~GuideKeyTest() override { platform::SetURLHandlerForTesting(nullptr); }

    std::vector<std::string> opened;
};

TEST_F(GuideKeyTest, TheKeyIsAsWideAsItsEntriesWithTheirFixedGaps) {
    const auto key = std::make_shared<GuideKey>();
    const int cut = key->CutLabel()->GetTextWidth();
    const int safe = key->SafeLabel()->GetTextWidth();
    EXPECT_EQ(key->CutLabel()->Text(), "Cut Zone");
    EXPECT_EQ(key->SafeLabel()->Text(), "Safe Zone");
    EXPECT_EQ(key->CutLabel()->Left(), 18);
    EXPECT_EQ(key->SafeSwatch()->Bounds(), (platform::Rect{18 + cut + 20, 0, 14, 14}));
    EXPECT_EQ(key->SafeLabel()->Left(), key->SafeSwatch()->Right() + 4);
    EXPECT_EQ(key->HelpButton()->Bounds(), (platform::Rect{key->SafeLabel()->Right() + 8, -3, 20, 20}));
    EXPECT_EQ(key->Width(), 14 + 4 + cut + 20 + 14 + 4 + safe + 8 + 20);
    EXPECT_EQ(key->Height(), 16);
}

TEST_F(GuideKeyTest, PaintingFillsAndOutlinesTheTwoSwatchesOnly) {
    const auto key = std::make_shared<PaintableKey>();
    testsupport::RecordingGraphicsContext g;
    key->Event_Paint(g, {});
    // Outlines may be drawn as several bars: the colours in force, runs counted once, tell the
    // four shapes apart.
    std::vector<platform::Colour> shapes;
    for (const auto& call : g.calls)
        if (shapes.empty() || shapes.back() != call.colour)
            shapes.push_back(call.colour);
    EXPECT_EQ(shapes, (std::vector<platform::Colour>{GuideKey::kCutFill, GuideKey::kCutOutline,
                                                     GuideKey::kSafeFill, GuideKey::kSafeOutline}));
    const auto fills = g.CallsNamed("FillRect");
    ASSERT_FALSE(fills.empty());
    EXPECT_EQ(fills.front().args, (std::vector<int>{0, 0, 14, 14}));
    const auto safe = key->SafeSwatch()->Bounds();
    const auto safeFill = std::find_if(fills.begin(), fills.end(),
                                       [](const auto& call) { return call.colour == GuideKey::kSafeFill; });
    ASSERT_NE(safeFill, fills.end());
    EXPECT_EQ(safeFill->args, (std::vector<int>{safe.Left, safe.Top, 14, 14}));
}

TEST_F(GuideKeyTest, EachClickOnTheHelpButtonOpensTheHelpPageOnce) {
    const auto key = std::make_shared<GuideKey>();
    const auto width = key->Width();
    for (int i = 0; i < 2; ++i) {
        key->HelpButton()->MouseDown({{5, 5}});
        key->HelpButton()->MouseUp({{5, 5}});
    }
    EXPECT_EQ(opened, (std::vector<std::string>{GuideKey::HelpLink(), GuideKey::HelpLink()}));
    EXPECT_EQ(key->Width(), width);
}

} // namespace
