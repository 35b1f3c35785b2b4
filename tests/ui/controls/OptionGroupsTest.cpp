// The radio options group and the check-box options group: their rows and titled frames, the
// changes they report, and their rows built once however often they are added.
#include "ControlTestSupport.h"
#include "ui/controls/FlatUICheckBox.h"
#include "ui/controls/FlatUIRadioButton.h"
#include "ui/controls/OptionsControl.h"
#include "ui/controls/RadioOptionsGroupControl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Line = std::vector<int>;

// The frame's five lines as drawn.
std::vector<Line> FrameLines(FlatUIObject& control) {
    std::vector<Line> lines;
    for (const auto& call : PaintObject(control)->CallsNamed("DrawLine"))
        lines.push_back(call.args);
    return lines;
}

class RadioOptionsGroupTest : public FlatUIFixture {
protected:
    void SetUp() override {
        FlatUIFixture::SetUp();
        for (const char* name : {"Fade", "Slide", "Cut"})
            options.push_back(std::make_shared<FlatUIRadioButton>(name, 12, false, "", 0));
        group = std::make_shared<RadioOptionsGroupControl>("", options);
        group->Reposition({10, 10, 175, 150});
        group->SetForeColor(0x000000);
        group->OptionChanged().Add(
            [this](RadioOptionsGroupControl&, FlatUIRadioButton& button) { changed.push_back(&button); });
    }

    RadioOptionsGroupControl::OptionArray options;
    std::shared_ptr<RadioOptionsGroupControl> group;
    std::vector<FlatUIRadioButton*> changed;
};

TEST_F(RadioOptionsGroupTest, TheOptionsStandInRowsOf30InsideTheFrame) {
    const auto parent = ParentOf(group);
    ASSERT_EQ(group->Children().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(options[i]->Bounds(), (platform::Rect{15, 30 * (i + 1), 155, 30}));
        EXPECT_EQ(options[i]->ForeColor(), 0x000000u);
    }
    // An empty caption leaves a gap of 4 pixels in the top edge.
    EXPECT_EQ(
        FrameLines(*group),
        (std::vector<Line>{
            {5, 10, 9, 10}, {14, 10, 170, 10}, {5, 10, 5, 140}, {170, 10, 170, 140}, {5, 140, 170, 140}}));
}

TEST_F(RadioOptionsGroupTest, PressingAnOptionReportsItOnceAndRemembersIt) {
    const auto parent = ParentOf(group);
    Click(*parent, {30, 10 + 65});
    ASSERT_EQ(changed, (std::vector<FlatUIRadioButton*>{options[1].get()}));
    EXPECT_EQ(group->SelectedButton(), options[1]);
    Click(*parent, {30, 10 + 65});
    EXPECT_EQ(changed.size(), 1u);
}

TEST_F(RadioOptionsGroupTest, AnOptionSelectedBeforeTheGroupOpensIsNotReported) {
    options[2]->SetSelected(true);
    const auto parent = ParentOf(group);
    EXPECT_TRUE(options[2]->Selected());
    EXPECT_EQ(group->SelectedButton(), nullptr);
    options[0]->SetSelected(true);
    EXPECT_EQ(group->SelectedButton(), options[0]);
    EXPECT_FALSE(options[2]->Selected());
}

TEST_F(RadioOptionsGroupTest, AGroupAddedAgainKeepsItsRowsAndReportsEachChoiceOnce) {
    const auto first = ParentOf(group);
    first->AddChild(group); // added again: closed, losing its children, and opened
    EXPECT_EQ(group->Children().size(), 3u);
    const auto second = ParentOf(group); // moved: opened a third time
    EXPECT_EQ(group->Children().size(), 3u);
    options[1]->SetSelected(true);
    EXPECT_EQ(changed.size(), 1u);
}

class OptionsControlTest : public FlatUIFixture {
protected:
    void SetUp() override {
        FlatUIFixture::SetUp();
        list = std::make_shared<OptionsControl::OptionList>(OptionsControl::OptionList{
            {"Flatten PSD", true}, {"Export guides", false}, {"Cover template", true}});
        control = std::make_shared<OptionsControl>("Options", list);
        control->Reposition({0, 0, 300, 150});
        control->OptionChanged().Add(
            [this](OptionsControl&, const std::string& name) { changed.push_back(name); });
    }

    std::shared_ptr<OptionsControl::OptionList> list;
    std::shared_ptr<OptionsControl> control;
    std::vector<std::string> changed;
};

TEST_F(OptionsControlTest, BeforeOpeningThereAreNoBoxesAndNothingChanges) {
    EXPECT_TRUE(control->Options().empty());
    EXPECT_FALSE(control->GetValue("Flatten PSD"));
    control->SetOption("Export guides", true);
    control->DisableOption("Export guides");
    EXPECT_TRUE(changed.empty());
}

TEST_F(OptionsControlTest, OpeningMakesABoxPerOptionInItsStateWithoutReporting) {
    const auto parent = ParentOf(control);
    ASSERT_EQ(control->Children().size(), 3u);
    const auto& boxes = control->Children();
    for (int i = 0; i < 3; ++i) {
        const auto box = std::dynamic_pointer_cast<FlatUICheckBox>(boxes[i]);
        ASSERT_TRUE(box);
        EXPECT_EQ(box->Text(), (*list)[i].first);
        EXPECT_EQ(box->Bounds(), (platform::Rect{15, 30 * (i + 1), 280, 30}));
        EXPECT_EQ(box->TextPlacement(), FlatUICheckBox::TextPlacementEnum::TextRight);
        EXPECT_EQ(box->Selected(), (*list)[i].second);
    }
    EXPECT_TRUE(changed.empty());
    EXPECT_TRUE(control->GetValue("flatten psd")) << "names ignore letter case";
    EXPECT_FALSE(control->GetValue("No such option"));
}

TEST_F(OptionsControlTest, AChangeByCodeOrClickReportsTheOptionsNameOnce) {
    const auto parent = ParentOf(control);
    control->SetOption("Flatten PSD", true);
    EXPECT_TRUE(changed.empty());
    control->SetOption("Export guides", true);
    Click(*parent, {200, 95}); // the third row, right of its caption
    EXPECT_EQ(changed, (std::vector<std::string>{"Export guides", "Cover template"}));
    EXPECT_FALSE(control->GetValue("Cover template"));
    control->SetOption("No such option", true);
    EXPECT_EQ(changed.size(), 2u);
}

TEST_F(OptionsControlTest, ADisabledOptionIgnoresClicksButStillChangesByCode) {
    const auto parent = ParentOf(control);
    control->DisableOption("Export guides");
    Click(*parent, {20, 65});
    EXPECT_TRUE(changed.empty());
    control->SetOption("Export guides", true);
    EXPECT_EQ(changed, (std::vector<std::string>{"Export guides"}));
    EXPECT_TRUE(control->GetValue("Export guides"));
    control->EnableOption("Export guides");
    Click(*parent, {20, 65});
    EXPECT_FALSE(control->GetValue("Export guides"));
}

TEST_F(OptionsControlTest, TheFrameIsGreyWithItsTitleInAGapAndItsBottomTenAboveTheEdge) {
    const auto parent = ParentOf(control);
    const auto g = PaintObject(*control);
    const auto title = g->CallsNamed("DrawString").at(0);
    EXPECT_EQ(title.text, "Options");
    EXPECT_EQ(title.args, (std::vector<int>{12, 15, 0, 0}));
    const auto lines = g->CallsNamed("DrawLine");
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1].args, (std::vector<int>{70 + 14, 10, 295, 10})) << "7 characters of 10 pixels";
    EXPECT_EQ(lines[4].args, (std::vector<int>{5, 140, 295, 140}));
    EXPECT_EQ(lines[4].colour, 0x9B9B9Bu);
}

TEST_F(OptionsControlTest, AnEmptyListGivesTheFrameAloneAndAControlAddedAgainKeepsItsBoxes) {
    const auto none =
        std::make_shared<OptionsControl>("Nothing", std::make_shared<OptionsControl::OptionList>());
    none->Reposition({0, 0, 200, 60});
    const auto parent = ParentOf(none);
    EXPECT_TRUE(none->Children().empty());
    EXPECT_EQ(PaintObject(*none)->CallsNamed("DrawLine").size(), 5u);

    const auto first = ParentOf(control);
    first->AddChild(control);
    EXPECT_EQ(control->Children().size(), 3u);
    const auto second = ParentOf(control);
    EXPECT_EQ(control->Children().size(), 3u);
    control->SetOption("Export guides", true);
    EXPECT_EQ(changed.size(), 1u);
}

} // namespace
