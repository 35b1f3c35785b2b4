// The floating drop-down content and its shadow: the shadow surrounds the content and follows
// it, paints its translucent rim, and both let go of each other when the content closes.
#include "ui/styled/DropDownContent.h"
#include "../controls/ControlTestSupport.h"
#include "core/types/FException.h"

#include <gtest/gtest.h>

namespace {

using v7Controls::DropDown::Content;

class DropDownContentTest : public FlatUIFixture {};

TEST_F(DropDownContentTest, TheShadowSurroundsTheContentAndFollowsItsMovesAndResizes) {
    const auto content = std::make_shared<Content>();
    content->Reposition({100, 200, 130, 50});
    EXPECT_EQ(content->Shadow()->Bounds(), (platform::Rect{98, 198, 134, 56}));
    content->Reposition({10, 20, 60, 30});
    EXPECT_EQ(content->Shadow()->Bounds(), (platform::Rect{8, 18, 64, 36}));
}

TEST_F(DropDownContentTest, UsersSeeTheContentsMovesAfterTheShadowHasFollowed) {
    const auto content = std::make_shared<Content>();
    std::vector<platform::Rect> shadowSeen;
    content->Moved().Add([&](FlatUIObject&) { shadowSeen.push_back(content->Shadow()->Bounds()); });
    content->Resized().Add([&](FlatUIObject&) { shadowSeen.push_back(content->Shadow()->Bounds()); });
    content->Reposition({5, 5, 20, 10});
    ASSERT_EQ(shadowSeen.size(), 4u);
    EXPECT_EQ(shadowSeen.back(), (platform::Rect{3, 3, 24, 16}));
}

TEST_F(DropDownContentTest, JoiningATreeLinksTheShadowWhichThenResyncsOnRequest) {
    const auto content = std::make_shared<Content>();
    EXPECT_THROW(content->Shadow()->ResyncToContent(), FException);
    const auto parent = ParentOf(content);
    EXPECT_EQ(content->Shadow()->GetContent(), content);
    content->Shadow()->Reposition({0, 0, 1, 1});
    content->Shadow()->ResyncToContent();
    EXPECT_EQ(content->Shadow()->Bounds(), (platform::Rect{-2, -2, 4, 6}));
}

TEST_F(DropDownContentTest, TheShadowPaintsATranslucentBodyRimAndLowerBand) {
    const auto content = std::make_shared<Content>();
    content->Reposition({100, 200, 130, 50});
    const auto g = PaintObject(*content->Shadow());
    using testsupport::DrawCall;
    const std::vector<std::pair<std::string, std::vector<int>>> expected = {
        {"FillRect", {1, 1, 132, 52}}, {"DrawLine", {0, 1, 0, 52}},    {"DrawLine", {133, 1, 133, 52}},
        {"DrawLine", {1, 0, 132, 0}},  {"DrawLine", {1, 53, 132, 53}}, {"FillRect", {1, 52, 132, 3}}};
    ASSERT_EQ(g->calls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(g->calls[i].name, expected[i].first);
        EXPECT_EQ(g->calls[i].args, expected[i].second);
    }
    EXPECT_EQ(g->calls[0].colour, 0xD0000000u);
    EXPECT_EQ(g->calls[1].colour, 0xF0000000u);
    EXPECT_EQ(g->calls[5].colour, 0xE8000000u);
}

TEST_F(DropDownContentTest, ClosingTheContentClosesItsShadowAndBreaksTheirLinks) {
    const auto content = std::make_shared<Content>();
    const auto top = std::make_shared<FlatUIObject>();
    top->AddChild(content->Shadow());
    top->AddChild(content);
    const auto shadow = content->Shadow();
    content->Close();
    EXPECT_EQ(content->Shadow(), nullptr);
    EXPECT_EQ(shadow->GetContent(), nullptr);
    EXPECT_TRUE(top->Children().empty());
}

} // namespace
