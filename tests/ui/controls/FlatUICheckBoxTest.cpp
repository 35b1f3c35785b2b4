// The check box: its size from the caption, the box and caption on either side, the inner square
// by state, and which changes report themselves.
#include "ui/controls/FlatUICheckBox.h"
#include "ControlTestSupport.h"
#include "core/extensions/TextPictures.h"

#include <gtest/gtest.h>

namespace {

using Placement = FlatUICheckBox::TextPlacementEnum;

// Opens the measuring and drawing steps to the tests.
class ProbeCheckBox : public FlatUICheckBox {
public:
    using FlatUICheckBox::Baseline;
    using FlatUICheckBox::FlatUICheckBox;
    using FlatUICheckBox::MeasureText;
};

class FlatUICheckBoxTest : public FlatUIFixture {
protected:
    std::shared_ptr<ProbeCheckBox> Make(const std::string& text, Placement placement, int size = 12) {
        auto box = std::make_shared<ProbeCheckBox>(text, size);
        box->SetTextPlacement(placement);
        box->SetCheckOutlineColor(0xEEEEEE);
        box->SetTextColor(0x111111);
        box->SelectedChanged().Add([this](FlatUICheckBox&) { ++changes; });
        return box;
    }
    int changes = 0;
};

TEST_F(FlatUICheckBoxTest, TheControlIsAsWideAsCaptionBoxAndTenPixelsAndAsHighAsTheBox) {
    const auto box = Make("Export guides", Placement::TextRight);
    EXPECT_EQ(box->Height(), 12);
    EXPECT_GT(box->MeasureText(), 0);
    EXPECT_EQ(box->Width(), box->MeasureText() + 12 + 10);
    box->SetText("");
    EXPECT_EQ(box->Width(), 22);
    box->SetTextSize(30);
    EXPECT_EQ(box->Width(), 22) << "an empty caption has no width at any size";
}

TEST_F(FlatUICheckBoxTest, TheBaselineLiesHalfTheCaptionAndAQuarterOfTheBoxDown) {
    const auto box = Make("Flatten", Placement::TextRight);
    const auto surface = Extensions::ToGraphicsContext(platform::Picture::Create(1, 1)->Graphics());
    surface->SetTextSize(12);
    EXPECT_EQ(box->Baseline(), surface->StringHeight("Flatten", 500) / 2 + 3);
    const auto g = PaintObject(*box);
    const auto text = g->CallsNamed("DrawString");
    ASSERT_EQ(text.size(), 1u);
    EXPECT_EQ(text[0].args, (std::vector<int>{17, box->Baseline(), 0, 0}));
    // A caption wrapped at 500 pixels when measured lies lower, though it is drawn on one line.
    const auto longBox = Make(std::string(200, 'W'), Placement::TextRight);
    EXPECT_GT(longBox->Baseline(), box->Baseline());
}

TEST_F(FlatUICheckBoxTest, TheBoxStandsAfterTheCaptionOrAtTheLeftEdge) {
    const auto right = PaintObject(*Make("Flatten", Placement::TextRight));
    EXPECT_EQ(right->CallsNamed("FillRect").at(0).args, (std::vector<int>{0, 0, 12, 12}));
    EXPECT_EQ(right->CallsNamed("FillRect").at(0).colour, 0xEEEEEEu);
    EXPECT_EQ(right->CallsNamed("DrawRect").at(0).args, (std::vector<int>{0, 0, 12, 12}));
    EXPECT_EQ(right->CallsNamed("DrawRect").at(0).colour, 0x111111u);
    EXPECT_EQ(right->calls.back().name, "DrawString") << "the caption after the box";

    const auto box = Make("Flatten", Placement::TextLeft);
    const int captionWidth = box->MeasureText();
    const auto left = PaintObject(*box);
    EXPECT_EQ(left->calls.front().name, "DrawString") << "the caption before the box";
    EXPECT_EQ(left->calls.front().args.at(0), 0);
    EXPECT_EQ(left->CallsNamed("FillRect").at(0).args, (std::vector<int>{captionWidth + 5, 0, 12, 12}));

    // Without a caption nothing is written; the left placement keeps its 5-pixel gap.
    const auto empty = PaintObject(*Make("", Placement::TextLeft));
    EXPECT_TRUE(empty->CallsNamed("DrawString").empty());
    EXPECT_EQ(empty->CallsNamed("FillRect").at(0).args, (std::vector<int>{5, 0, 12, 12}));
}

TEST_F(FlatUICheckBoxTest, TheInnerSquareShowsSelectedOverHoveredOverNeither) {
    struct Case {
        bool selected, hovered;
        int size;
        platform::Colour colour;
    };
    for (const auto& c :
         {Case{false, false, 12, 0xEEEEEE}, Case{false, true, 12, 0xB3B3B3}, Case{true, false, 12, 0x535353},
          Case{true, true, 12, 0x535353}, Case{true, false, 13, 0x535353}}) {
        const auto box = Make("", Placement::TextRight, c.size);
        const auto parent = ParentOf(box);
        if (c.selected)
            box->SilentSelect();
        if (c.hovered)
            parent->MouseMove({{2, 2}});
        const auto inner = PaintObject(*box)->CallsNamed("FillRect").at(1);
        EXPECT_EQ(inner.args, (std::vector<int>{3, 3, 6, 6})) << c.size;
        EXPECT_EQ(inner.colour, c.colour) << c.selected << c.hovered;
    }
}

TEST_F(FlatUICheckBoxTest, OnlyAChangeThroughTheSetterOrAPressReportsItself) {
    const auto box = Make("Flatten", Placement::TextRight);
    box->SetSelected(true);
    box->SetSelected(true);
    EXPECT_EQ(changes, 1);
    box->SilentDeselect();
    box->SilentSelect();
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(box->Selected());
    box->SetSelected(false);
    EXPECT_EQ(changes, 2);
}

TEST_F(FlatUICheckBoxTest, APressAnywhereOnTheControlTogglesItButNotWhenDisabledOrHidden) {
    const auto box = Make("Flatten", Placement::TextRight);
    box->Reposition({10, 10, 300, 20});
    const auto parent = ParentOf(box);
    Click(*parent, {250, 25});
    EXPECT_TRUE(box->Selected()) << "a press on the caption side of a widened control";
    parent->MouseDown({{12, 12}});
    EXPECT_FALSE(box->Selected()) << "the state changes on the press";
    EXPECT_EQ(changes, 2);
    box->SetEnabled(false);
    Click(*parent, {12, 12});
    box->SetEnabled(true);
    box->SetVisible(false);
    Click(*parent, {12, 12});
    EXPECT_EQ(changes, 2);
}

TEST_F(FlatUICheckBoxTest, ASubclassReplacingTheBoxDrawingChangesEveryPaint) {
    class RoundBox : public FlatUICheckBox {
    public:
        using FlatUICheckBox::FlatUICheckBox;

    protected:
        void DrawCheckBox(IGraphicsContext& g) override { g.FillOval(0, 0, CheckSize(), CheckSize()); }
    };
    auto box = std::make_shared<RoundBox>("Round", 12);
    box->SetTextPlacement(Placement::TextRight);
    const auto g = PaintObject(*box);
    EXPECT_TRUE(g->CallsNamed("FillRect").empty());
    EXPECT_EQ(g->CallsNamed("FillOval").size(), 1u);
}

} // namespace
