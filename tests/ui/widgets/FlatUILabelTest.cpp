// The text label: measuring and sizing to its text, wrapping, the texture it draws from and when
// it is rebuilt, hovering; and the separator line.
#include "ui/widgets/FlatUILabel.h"
#include "core/drawing/Texture.h"
#include "core/log/AppLog.h"
#include "platform/Graphics.h"
#include "support/FlatUIFixture.h"
#include "support/TestFont.h"
#include "support/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class LabelTest : public FlatUIFixture {
protected:
    // The test font at size 12, as the label measures.
    std::shared_ptr<platform::Picture> scratch = platform::Picture::Create(1, 1);
    platform::Graphics& Metrics() {
        auto& g = *scratch->Graphics();
        g.SetTextFont(testsupport::TestFontFamily());
        g.SetTextSize(12);
        return g;
    }
    int LineHeight() { return Metrics().TextHeight(); }
    int WidthOf(const std::string& text) { return static_cast<int>(Metrics().StringWidth(text) + 5); }
    std::shared_ptr<FlatUILabel> Make(const std::string& text) {
        return std::make_shared<FlatUILabel>(text, 12, testsupport::TestFontFamily());
    }
    // The rows of the cache with any visible pixel.
    static std::pair<int, int> InkRows(const FlatUILabel& label) {
        const auto& picture = *label.Cache()->Picture();
        int first = -1, last = -1;
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x)
                if ((picture.Pixel(x, y) >> 24) != 0xFF) {
                    first = first < 0 ? y : first;
                    last = y;
                }
        return {first, last};
    }
};

TEST_F(LabelTest, AnEmptyLabelMeasuresFivePixelsWideAndOneLineHigh) {
    const auto label = Make("");
    EXPECT_EQ(label->Width(), 5);
    EXPECT_EQ(label->Height(), LineHeight());
    label->SetItalic(true);
    EXPECT_EQ(label->GetTextWidth(), 15);
    EXPECT_TRUE(label->ConstrainChildren());
    EXPECT_FALSE(FlatUILabel().ConstrainChildren());
}

TEST_F(LabelTest, GrowingToFitGivesBothSidesTheTextsSizeOnlyWhenOneIsTooSmall) {
    const auto label = std::make_shared<FlatUILabel>();
    label->SetFont(testsupport::TestFontFamily());
    label->Reposition({0, 0, 200, 3}); // too low, wide enough
    label->SetText("Hi");
    EXPECT_EQ(label->Height(), LineHeight());
    EXPECT_EQ(label->Width(), WidthOf("Hi")); // shrinks although only the height was short
    label->Reposition({0, 0, 300, 60});
    label->GrowToFitText();
    EXPECT_EQ(label->Bounds(), (platform::Rect{0, 0, 300, 60}));
    label->ResizeToText();
    EXPECT_EQ(label->Bounds(), (platform::Rect{0, 0, WidthOf("Hi"), LineHeight()}));
}

TEST_F(LabelTest, LineEndingsAreStoredAsOneSequenceSoTheSameTextInAnotherFormChangesNothing) {
    const auto label = Make("a\r\nb\rc");
    EXPECT_EQ(label->Text(), "a\nb\nc");
    label->Reposition({0, 0, 40, 40});
    PaintObject(*label);
    const auto cache = label->Cache();
    label->SetText("a\nb\nc");
    EXPECT_EQ(label->Cache(), cache);
    EXPECT_EQ(label->Bounds(), (platform::Rect{0, 0, 40, 40}));
}

TEST_F(LabelTest, AMultiLineLabelWrapsAtItsWidthAndGrowsOnlyInHeight) {
    const auto label = Make("");
    label->SetMultiline(true);
    label->Reposition({0, 0, 100, 5});
    label->SetText("one two three four five six seven");
    const auto lines = label->SplitIntoLines(Metrics(), label->Text());
    ASSERT_GT(lines.size(), 1u);
    for (const auto& line : lines)
        EXPECT_LE(Metrics().StringWidth(line), 100);
    EXPECT_EQ(label->Width(), 100);
    EXPECT_EQ(label->Height(), LineHeight() * static_cast<int>(lines.size()));
}

TEST_F(LabelTest, WrappingKeepsSpacesAndWordsWhole) {
    const auto label = Make("");
    label->Reposition({0, 0, 60, 20});
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"a  b", {"a  b"}},
        {"unbreakablewordthatislong x", {"unbreakablewordthatislong", "x"}},
        {"a\n\nb", {"a", "", "b"}},
        {"", {""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(label->SplitIntoLines(Metrics(), c.text), c.lines);
    }
}

TEST_F(LabelTest, EveryChangeThatDropsTheTextureAlsoRepaintsTheLabel) {
    auto root = MakeRoot();
    const auto label = Make("Caption");
    root->AddChild(label);
    label->Reposition({10, 10, 120, 30});
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"text", [&] { label->SetText("Other"); }},
        {"font size", [&] { label->SetFontSize(12); }},
        {"alignment", [&] { label->SetTextAlign(FlatUILabel::Alignment::Right); }},
        {"vertical alignment", [&] { label->SetVerticalAlign(FlatUILabel::VerticalAlignment::Top); }},
        {"size", [&] { label->SetWidth(150); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        PaintRoot(*root);
        ASSERT_NE(label->Cache(), nullptr);
        host->invalidated.clear();
        change();
        EXPECT_EQ(label->Cache(), nullptr);
        EXPECT_FALSE(host->invalidated.empty());
    }
    PaintRoot(*root);
    EXPECT_EQ(label->Cache()->Width(), 150); // rebuilt at the new size
}

TEST_F(LabelTest, BottomAlignmentEndsTheLastLineAtTheBottomEdge) {
    const auto label = Make("");
    label->SetMultiline(true);
    label->Reposition({0, 0, 200, 100});
    label->SetText("one\ntwo\nthree");
    label->SetVerticalAlign(FlatUILabel::VerticalAlignment::Bottom);
    PaintObject(*label);
    const auto [first, last] = InkRows(*label);
    EXPECT_GE(first, 100 - 3 * LineHeight());
    EXPECT_LT(last, 100);
    EXPECT_GT(last, 100 - LineHeight());
}

TEST_F(LabelTest, AnUnknownAlignmentDrawsNoTextAndLogsEachLine) {
    const auto label = Make("");
    label->SetMultiline(true);
    label->Reposition({0, 0, 200, 100});
    label->SetText("one\ntwo");
    label->SetTextAlign(static_cast<FlatUILabel::Alignment>(5));
    const auto before = AppLog::Lines().size();
    PaintObject(*label);
    EXPECT_EQ(InkRows(*label).first, -1);
    const auto lines = AppLog::Lines();
    ASSERT_EQ(lines.size(), before + 2);
    EXPECT_NE(lines.back().find("Unknown text alignment (TextAlign=5)"), std::string::npos);
}

TEST_F(LabelTest, OnlyALabelWithAHoverColourRerendersWhenThePointerCrossesIt) {
    const auto label = Make("Link");
    label->Reposition({0, 0, 80, 20});
    PaintObject(*label);
    label->MouseMove({{5, 5}});
    label->MouseExit();
    EXPECT_NE(label->Cache(), nullptr);
    EXPECT_FALSE(label->Hovering());

    label->SetHoverColor(0xFF0000);
    for (const bool hovering : {true, false, true}) {
        PaintObject(*label);
        hovering ? label->MouseMove({{5, 5}}) : label->MouseExit();
        EXPECT_EQ(label->Hovering(), hovering);
        EXPECT_EQ(label->Cache(), nullptr);
    }
}

TEST_F(LabelTest, ALineIsASolidBarOfItsColourAndInvisibleWithoutOne) {
    const auto line = std::make_shared<FlatUILineControl>();
    line->Reposition({0, 0, 100, 5});
    const auto clear = PaintObject(*line)->CallsNamed("FillRect");
    ASSERT_EQ(clear.size(), 1u);
    EXPECT_EQ(clear[0].colour >> 24, 0xFFu);
    line->SetBackColor(0x336699);
    const auto fills = PaintObject(*line)->CallsNamed("FillRect");
    ASSERT_FALSE(fills.empty());
    EXPECT_EQ(fills.back().args, (std::vector<int>{0, 0, 100, 5}));
    EXPECT_EQ(fills.back().colour, 0x336699u);
}

} // namespace
