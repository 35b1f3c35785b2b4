#include "ui/widgets/ImageButton.h"

#include "platform/Graphics.h"
#include "platform/GuiSession.h"
#include "platform/Picture.h"
#include "support/FakeSurfaceHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class ImageButtonTest : public testing::Test {
protected:
    void SetUp() override {
        platform::EnsureGuiApplication();
        auto fake = std::make_unique<testsupport::FakeSurfaceHost>();
        fake->bounds = {10, 10, 32, 32};
        host = fake.get();
        button = ImageButton::Create(std::move(fake));
    }

    // A picture of w x h: the left half red, the right half blue; with alpha, the right half is
    // transparent instead.
    static std::shared_ptr<platform::Picture> Halves(int w, int h, bool alpha) {
        auto pic = alpha ? platform::Picture::Create(w, h) : platform::Picture::Create(w, h, 32);
        auto g = pic->Graphics();
        g->SetForeColor(0x00FF0000);
        g->FillRect(0, 0, w / 2, h);
        if (!alpha) {
            g->SetForeColor(0x000000FF);
            g->FillRect(w / 2, 0, w - w / 2, h);
        }
        return pic;
    }

    static platform::Colour Rgb(const platform::Picture& pic, int x, int y) {
        return pic.Pixel(x, y) & 0x00FFFFFF;
    }

    std::shared_ptr<const platform::Picture> Paint() { return button->Event_Paint({}, 1); }

    testsupport::FakeSurfaceHost* host = nullptr;
    std::shared_ptr<ImageButton> button;
};

TEST_F(ImageButtonTest, WithoutAPictureOnlyTheOverrideDraws) {
    EXPECT_EQ(Paint(), nullptr);
    int overrides = 0;
    button->OnPaintOverride = [&](platform::Graphics&) { ++overrides; };
    EXPECT_NE(Paint(), nullptr);
    EXPECT_EQ(overrides, 1);
}

TEST_F(ImageButtonTest, ThePictureIsStretchedToTheControl) {
    button->SetButtonImage(*Halves(16, 16, false));
    auto shown = Paint();
    ASSERT_EQ(shown->Width(), 32);
    EXPECT_EQ(Rgb(*shown, 14, 16), 0xFF0000u);
    EXPECT_EQ(Rgb(*shown, 18, 16), 0x0000FFu);

    button->SetButtonImage(*Halves(30, 20, false)); // 3 : 2 squeezed into the square
    shown = Paint();
    EXPECT_EQ(Rgb(*shown, 14, 30), 0xFF0000u);
    EXPECT_EQ(Rgb(*shown, 18, 30), 0x0000FFu);
}

TEST_F(ImageButtonTest, TheButtonKeepsAnAlphaCopyOfThePictureGiven) {
    auto given = Halves(16, 16, false);
    button->SetButtonImage(*given);
    ASSERT_NE(button->Original(), nullptr);
    EXPECT_NE(button->Original(), given);
    EXPECT_TRUE(button->Original()->HasAlphaChannel());
    EXPECT_EQ(host->wholeInvalidations, 1);
}

TEST_F(ImageButtonTest, TheSilhouetteKeepsExactlyTheOpaquePixels) {
    button->SetUseOverlay(true);
    button->SetOverlayColor(0x0000FF00);
    button->SetButtonImage(*Halves(16, 16, false));
    auto shown = Paint();
    EXPECT_EQ(Rgb(*shown, 4, 4), 0x00FF00u);
    EXPECT_EQ(Rgb(*shown, 28, 28), 0x00FF00u);

    button->SetButtonImage(*Halves(16, 16, true));
    shown = Paint();
    EXPECT_EQ(Rgb(*shown, 4, 4), 0x00FF00u);
    EXPECT_NE(Rgb(*shown, 28, 28), 0x00FF00u);
}

TEST_F(ImageButtonTest, ABackdropIsTakenOverAtTheFirstPaint) {
    button->SetBackdrop(Halves(16, 16, false));
    Paint();
    EXPECT_EQ(button->Backdrop(), nullptr);
    ASSERT_NE(button->Original(), nullptr);
    EXPECT_TRUE(button->Original()->HasAlphaChannel());
}

TEST_F(ImageButtonTest, AClickNeedsTheReleaseInside) {
    std::vector<std::string> events;
    button->OnMouseDown = [&](platform::Point) { events.push_back("down"); };
    button->OnClicked = [&] { events.push_back("clicked"); };
    button->OnMouseUp = [&](platform::Point) { events.push_back("up"); };

    EXPECT_TRUE(button->Event_MouseDown({5, 5}, false));
    button->Event_MouseUp({6, 6});
    EXPECT_EQ(events, (std::vector<std::string>{"down", "clicked", "up"}));

    events.clear();
    button->Event_MouseDown({5, 5}, false);
    button->Event_MouseUp({40, 6}); // released outside: the press is cancelled
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up"}));
}

} // namespace
