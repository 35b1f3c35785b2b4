// The capsule drop button: it puts its content and shadow on the tree's top object, opens the
// content above itself on a press, closes it on the next press or when a press elsewhere takes
// the content's focus, keeps it beside itself and takes it away when it closes.
#include "ui/styled/DropDownCapsuleButton.h"
#include "../controls/ControlTestSupport.h"
#include "DropDownTestSupport.h"
#include "platform/SurfaceHost.h"
#include "ui/assets/StyledControlIcons.h"
#include "ui/widgets/FlatUITextField.h"

#include <gtest/gtest.h>

namespace {

using v7Controls::DropDown::CapsuleButton;
using v7Controls::DropDown::Content;

class DropDownCapsuleButtonTest : public FlatUIFixture {
protected:
    void SetUp() override {
        FlatUIFixture::SetUp();
        top->Reposition({0, 0, 800, 600});
        panel->Reposition({200, 400, 400, 150});
        other->Reposition({10, 10, 50, 50});
        content->Reposition({0, 0, 130, 50});
        item->Reposition({10, 10, 40, 20});
        content->AddChild(item);
        top->AddChild(other);
        top->AddChild(panel);
        button->Reposition({100, 100, 100, 30});
        button->Action().Add([this](v7Controls::Button&) { ++actions; });
        panel->AddChild(button);
    }
    // Moves the pointer onto the button, presses and releases there.
    void ClickButton() {
        top->MouseMove({{350, 510}});
        Click(*top, {350, 510});
    }

    std::shared_ptr<FlatUIObject> top = std::make_shared<FlatUIObject>();
    std::shared_ptr<FlatUIObject> panel = std::make_shared<FlatUIObject>();
    std::shared_ptr<PressTaker> other = std::make_shared<PressTaker>();
    std::shared_ptr<Content> content = std::make_shared<Content>();
    std::shared_ptr<PressTaker> item = std::make_shared<PressTaker>();
    std::shared_ptr<CapsuleButton> button = std::make_shared<CapsuleButton>("Sort", content);
    int actions = 0;
};

TEST_F(DropDownCapsuleButtonTest, JoiningATreePutsTheHiddenContentAboveTheButtonOnTheTopObject) {
    const auto& children = top->Children();
    ASSERT_EQ(children.size(), 4u);
    EXPECT_EQ(children[2], content->Shadow());
    EXPECT_EQ(children[3], content);
    EXPECT_FALSE(content->Visible());
    EXPECT_FALSE(content->Shadow()->Visible());
    EXPECT_EQ(content->Bounds(), (platform::Rect{285, 420, 130, 50})); // bottom 30 above the button
    EXPECT_EQ(content->Shadow()->Bounds(), (platform::Rect{283, 418, 134, 56}));
    EXPECT_EQ(button->Icon(), AssetLibrary::ArrowSLeft());
    EXPECT_EQ(button->Label(), "Sort");
}

TEST_F(DropDownCapsuleButtonTest, APressOpensTheContentAndTheNextPressClosesIt) {
    ClickButton();
    EXPECT_TRUE(content->Visible());
    EXPECT_TRUE(content->Shadow()->Visible());
    EXPECT_TRUE(content->HasFocus());
    EXPECT_EQ(button->Icon(), AssetLibrary::ArrowSUp());
    ClickButton();
    EXPECT_FALSE(content->Visible());
    EXPECT_FALSE(content->Shadow()->Visible());
    EXPECT_EQ(button->Icon(), AssetLibrary::ArrowSLeft());
    EXPECT_EQ(actions, 2);
    ClickButton();
    EXPECT_TRUE(content->Visible());
}

// Opened by the pointer as by the keys, a content that takes typing (the page counts of AUTO
// DESIGN) has its first field take the keys at once.
TEST_F(DropDownCapsuleButtonTest, OpenedByAPressTheContentsFirstFieldTakesTheKeys) {
    platform::EnsureGuiApplication();
    const auto field = std::make_shared<FlatUITextField>(false);
    field->Reposition({60, 10, 60, 20});
    content->AddChild(field);
    ClickButton();
    ASSERT_TRUE(content->Visible());
    EXPECT_TRUE(field->HasFocus());
    EXPECT_EQ(top->FocusedObject(), field);
}

TEST_F(DropDownCapsuleButtonTest, APressElsewhereClosesTheContentAndOneInsideItDoesNot) {
    ClickButton();
    Click(*top, {300, 440}); // the content's own item
    EXPECT_TRUE(content->Visible());
    Click(*top, {20, 20});
    EXPECT_FALSE(content->Visible());
    EXPECT_FALSE(button->WantsTicks()) << "closed, it no longer follows the button";
    EXPECT_EQ(button->Icon(), AssetLibrary::ArrowSLeft());
    ClickButton(); // the next press opens it again
    EXPECT_TRUE(content->Visible());
}

TEST_F(DropDownCapsuleButtonTest, TheContentFollowsTheButtonAndItsAlignment) {
    panel->SetLeft(250); // moved while closed: the content takes its place when it opens
    EXPECT_FALSE(button->WantsTicks()) << "a closed content needs no following";
    ClickButton();
    EXPECT_EQ(content->Left(), 335);
    ASSERT_TRUE(button->WantsTicks());
    content->SetHeight(80);
    button->Tick(15);
    EXPECT_EQ(content->Top(), 390);
    panel->SetTop(300);
    button->Tick(15);
    EXPECT_EQ(content->Top(), 290);
    panel->SetTop(400);
    button->SetContentAlignment(CapsuleButton::LeftEdges);
    button->SetContentOffset(10);
    button->SyncContent();
    EXPECT_EQ(content->Left(), 350);
    EXPECT_EQ(content->Top(), 410);
    EXPECT_EQ(content->Shadow()->Bounds(), (platform::Rect{348, 408, 134, 86}));
    content->SetHeight(700); // taller than the room above: placed off the top, unclamped
    button->SyncContent();
    EXPECT_EQ(content->Top(), 500 - 10 - 700);
}

TEST_F(DropDownCapsuleButtonTest, ClosingTheButtonTakesItsContentAndShadowAway) {
    const auto shadow = content->Shadow();
    button->Close();
    EXPECT_EQ(top->Children().size(), 2u);
    EXPECT_TRUE(content->Closed());
    EXPECT_TRUE(shadow->Closed());
}

TEST_F(DropDownCapsuleButtonTest, WithoutContentItIsAPlainCapsuleButton) {
    const auto plain = std::make_shared<CapsuleButton>("Plain", nullptr);
    plain->Reposition({0, 0, 100, 30});
    panel->AddChild(plain);
    Click(*panel, {10, 10});
    EXPECT_EQ(top->Children().size(), 4u);
    plain->SyncContent();
    plain->Close();
}

} // namespace
