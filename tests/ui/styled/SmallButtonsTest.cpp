// Circle, close, image and information buttons: their sizes, what their painters draw by state,
// the circle painter's refusal of an unknown direction, cloning, and the links the information
// button opens.
#include "core/types/FException.h"
#include "platform/Picture.h"
#include "platform/WebBrowser.h"
#include "support/FlatUIFixture.h"
#include "support/StyledTestSupport.h"
#include "support/WidgetTestSupport.h"
#include "ui/assets/StyledButtonPictures.h"
#include "ui/styled/CircleButton.h"
#include "ui/styled/CloseButton.h"
#include "ui/styled/ImageButtonStyle.h"
#include "ui/styled/InfoButton.h"

#include <gtest/gtest.h>

namespace {

using namespace v7Controls;
using State = Button::ButtonState;
using Direction = CircleButtonStyle::ArrowDirection;

class SmallButtonsTest : public FlatUIFixture {};

TEST_F(SmallButtonsTest, ACircleButtonIsTheDiscsSizeAndDarkensItsDiscAndRingWhenHoveredOrPressed) {
    const auto disc = AssetLibrary::ArrowBackgroundDeselected();
    struct Case {
        State state;
        platform::Colour disc, ring;
    };
    for (const auto direction : {Direction::Right, Direction::Left}) {
        const auto button = std::make_shared<CircleButton>(direction);
        EXPECT_EQ(button->Width(), disc->Width());
        EXPECT_EQ(button->Height(), disc->Height());
        const auto arrow = direction == Direction::Right ? AssetLibrary::ArrowLRightDeselected()
                                                         : AssetLibrary::ArrowLLeftDeselected();
        for (const Case c : {Case{State::Base, 0xF2F2F2, 0xE6E6E6}, Case{State::Hover, 0xCCCCCC, 0xB3B3B3},
                             Case{State::Down, 0xCCCCCC, 0xB3B3B3}}) {
            button->SetCurrentState(c.state);
            const auto drawn = PaintObject(*button)->CallsNamed("DrawTexture");
            ASSERT_EQ(drawn.size(), 3u);
            EXPECT_EQ(drawn[0].source, TintedTexture(disc, c.disc));
            EXPECT_EQ(drawn[0].args, (std::vector<int>{0, 0, -1, -1, 0, 0, -1, -1}));
            EXPECT_EQ(drawn[1].source,
                      TintedTexture(AssetLibrary::ArrowBackgroundDeselectedOutline(), c.ring));
            EXPECT_EQ(drawn[2].source, TintedTexture(arrow, 0x333333));
            EXPECT_EQ(drawn[2].args[0], (disc->Width() - arrow->Width()) / 2);
            EXPECT_EQ(drawn[2].args[1], (disc->Height() - arrow->Height()) / 2);
        }
    }
}

TEST_F(SmallButtonsTest, ACirclePainterWithAnUnknownDirectionRaisesAndDrawsNothing) {
    const auto style = std::make_shared<CircleButtonStyle>(static_cast<Direction>(2));
    CircleButton button(style);
    button.SetWidth(40);
    testsupport::RecordingGraphicsContext g;
    try {
        style->PaintButton(button, g);
        FAIL() << "no exception";
    } catch (const FException& e) {
        EXPECT_EQ(e.Message(), "Unimplemented arrow direction on round button style");
    }
    EXPECT_TRUE(g.calls.empty());
    EXPECT_EQ(style->Clone(), nullptr);
}

TEST_F(SmallButtonsTest, TheImagePainterStretchesItsTextureOverTheButtonAndClonesOverTheSameTexture) {
    const auto texture = std::make_shared<testsupport::SizedTexture>(16, 16);
    const auto style = std::make_shared<ImageButtonStyle>(texture);
    style->RenderCallback = [](Button&, ButtonStyle&, IGraphicsContext&) {};
    Button button;
    button.SetBaseStyle(style);
    button.Reposition({0, 0, 40, 20});
    button.SetBaseStyle(style->Clone());
    const auto drawn = PaintObject(button)->CallsNamed("DrawTexture");
    ASSERT_EQ(drawn.size(), 1u); // the clone drops the render callback
    EXPECT_EQ(drawn[0].source, texture.get());
    EXPECT_EQ(drawn[0].args, (std::vector<int>{0, 0, 40, 20, 0, 0, 16, 16}));
}

TEST_F(SmallButtonsTest, TheCloseButtonTakesTheCrossesSizeUntilResized) {
    CloseButton button;
    const auto cross = AssetLibrary::MainCloseWindow();
    EXPECT_EQ(button.Width(), cross->Width());
    EXPECT_EQ(button.Height(), cross->Height());
    button.Reposition({0, 0, 10, 10});
    EXPECT_EQ(button.Width(), 10);
}

class InfoButtonTest : public FlatUIFixture {
protected:
    void SetUp() override {
        FlatUIFixture::SetUp();
        root = MakeRoot();
        platform::SetURLHandlerForTesting([this](const std::string& url) { opened.push_back(url); });
    }
    void TearDown() override { platform::SetURLHandlerForTesting(nullptr); }
    void Click(const std::shared_ptr<InfoButton>& button) {
        root->AddChild(button);
        ASSERT_TRUE(root->Event_MouseDown({5, 5}, false));
        root->Event_MouseUp({5, 5});
        button->Close();
    }
    std::shared_ptr<FlatUIRoot::FlatUIRoot> root;
    std::vector<std::string> opened;
};

TEST_F(InfoButtonTest, AnInformationButtonIs20SquareUnderTheHandAndShowsItsIconInItsOwnColours) {
    const auto button = std::make_shared<InfoButton>(InfoButtonStyle::ColorSetting::White, "");
    EXPECT_EQ(button->Bounds(), (platform::Rect{0, 0, 20, 20}));
    EXPECT_EQ(button->MouseCursor(), platform::MouseCursor::FingerPointer);
    for (const State state : {State::Base, State::Down}) {
        button->SetCurrentState(state);
        const auto drawn = PaintObject(*button)->CallsNamed("DrawTexture");
        ASSERT_EQ(drawn.size(), 1u);
        const auto icon = AssetLibrary::InfoWhite();
        EXPECT_EQ(drawn[0].source, TintedTexture(icon, 0xFF000000));
        EXPECT_EQ(drawn[0].args, (std::vector<int>{0, 0, 20, 20, 0, 0, icon->Width(), icon->Height()}));
    }
    EXPECT_EQ(InfoButtonStyle(InfoButtonStyle::ColorSetting::Black).Clone(), nullptr);
}

TEST_F(InfoButtonTest, AClickOpensAWebLinkOnceAndNothingElse) {
    const std::pair<std::string, bool> cases[] = {
        {"https://help.example.com/albums", true},
        {"http://help.example.com/albums", true},
        {"HTTPS://help.example.com/albums", true},
        {"", false},
        {"file:///etc/passwd", false},
        {"/home/user/Documents/notes.txt", false},
        {"javascript:alert(1)", false},
        {"smb://server/share", false},
    };
    for (const auto& [link, opens] : cases) {
        SCOPED_TRACE(link);
        opened.clear();
        int actions = 0;
        const auto button = std::make_shared<InfoButton>(InfoButtonStyle::ColorSetting::Black, link);
        button->Action().Add([&](Button&) { ++actions; });
        Click(button);
        EXPECT_EQ(opened, opens ? std::vector<std::string>{link} : std::vector<std::string>{});
        EXPECT_EQ(actions, 1);
    }
}

} // namespace
