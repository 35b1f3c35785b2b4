// The message overlay: where the message and the picture go, the picture's square that only
// shrinks, and the picture's shape in one colour.
#include "ui/controls/FlatUIMessageOverlay.h"
#include "ControlTestSupport.h"
#include "core/extensions/TextPictures.h"
#include "platform/Graphics.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Paints straight onto a context the test configures.
class OpenOverlay : public FlatUIMessageOverlay {
public:
    using FlatUIMessageOverlay::Event_Paint;
    using FlatUIMessageOverlay::FlatUIMessageOverlay;
};

class FlatUIMessageOverlayTest : public FlatUIFixture {
protected:
    // A message of `width` pixels at the recording context's 10 pixels a character.
    static std::string Message(int width) { return std::string(width / 10, 'm'); }

    std::shared_ptr<OpenOverlay> Make(std::string text, std::shared_ptr<platform::Picture> image = nullptr) {
        auto overlay = image ? std::make_shared<OpenOverlay>(std::move(text), std::move(image))
                             : std::make_shared<OpenOverlay>(std::move(text));
        overlay->Reposition({0, 0, 400, 300});
        return overlay;
    }
    // The message's and the picture's draws of one paint, on a context whose lines are 20 high.
    struct Drawn {
        testsupport::DrawCall text;
        std::vector<testsupport::DrawCall> pictures;
    };
    static Drawn Paint(OpenOverlay& overlay) {
        testsupport::RecordingGraphicsContext g;
        g.lineHeight = 20;
        g.width = 400;
        g.height = 300;
        overlay.Event_Paint(g, {});
        return {g.CallsNamed("DrawString").at(0), g.CallsNamed("DrawPicture")};
    }
    static std::shared_ptr<platform::Picture> Picture(int width, int height) {
        auto picture = platform::Picture::Create(width, height);
        picture->Graphics()->SetForeColor(0xFF0000);
        picture->Graphics()->FillRect(0, 0, width / 2, height);
        return picture;
    }
};

// The context places text by its baseline, 12 pixels under the line's top.
constexpr int kAscent = 12;

TEST_F(FlatUIMessageOverlayTest, AShortMessageIsCentredAndALongOneWrapsFromTheMargin) {
    const auto overlay = Make(Message(120));
    auto drawn = Paint(*overlay);
    EXPECT_EQ(drawn.text.args, (std::vector<int>{140, 140 + kAscent, 360, 0}));
    EXPECT_EQ(drawn.text.colour, 0x000000u);
    EXPECT_TRUE(drawn.pictures.empty());
    overlay->SetText(Message(500));
    EXPECT_EQ(Paint(*overlay).text.args, (std::vector<int>{20, 140 + kAscent, 360, 0}));
    // A message from the top edge shows whole: its first line's baseline lies a line's ascent
    // below the top.
    overlay->SetTextTop(0);
    EXPECT_EQ(Paint(*overlay).text.args.at(1), kAscent);
    const auto frame = PaintObject(*overlay)->CallsNamed("DrawRect").at(0);
    EXPECT_EQ(frame.args, (std::vector<int>{0, 0, 400, 300}));
    EXPECT_EQ(frame.colour, 0xAAAAAAu);
}

TEST_F(FlatUIMessageOverlayTest, ThePicturesSquareShrinksUntilItFitsAndNeverGrowsBack) {
    const auto overlay = Make(Message(120), Picture(100, 50));
    struct Step {
        int textTop, squareLeft, squareTop, side;
    };
    // Centred with the whole square, the message would start 2 pixels from the top: it keeps 5, and
    // the square gives way.
    for (const auto& step : {Step{5, 75, 45, 250}, Step{5, 75, 45, 250}}) {
        const auto drawn = Paint(*overlay);
        EXPECT_EQ(drawn.text.args.at(1), step.textTop + kAscent);
        ASSERT_EQ(drawn.pictures.size(), 1u);
        // The whole picture, stretched into the square.
        EXPECT_EQ(drawn.pictures[0].args,
                  (std::vector<int>{step.squareLeft, step.squareTop, step.side, step.side, 0, 0, 100, 50}));
        EXPECT_EQ(overlay->ImageHeightAndWidth(), step.side);
    }
    overlay->SetHeight(600);
    Paint(*overlay);
    EXPECT_EQ(overlay->ImageHeightAndWidth(), 250);
}

TEST_F(FlatUIMessageOverlayTest, ThePictureShowsItsShapeInTheOverlayColour) {
    const auto overlay = Make("", Picture(256, 256));
    overlay->SetOverlayColor(0x00FF00);
    auto target = platform::Picture::Create(400, 300);
    const auto g = Extensions::ToGraphicsContext(target->Graphics());
    overlay->Paint({*g, {}, 1, {0, 0}, {0, 0}});
    const int side = overlay->ImageHeightAndWidth();
    const int left = (400 - side) / 2;
    const int bottom = 300 - 5 - side / 2;
    EXPECT_EQ(target->Pixel(left + side / 4, bottom), 0x0000FF00u) << "the red half, in the overlay colour";
    EXPECT_EQ(target->Pixel(left + 3 * side / 4, bottom) >> 24, 0xFFu) << "the transparent half stays clear";
}

TEST_F(FlatUIMessageOverlayTest, NoRoomUnderTheMessageDrawsNoPicture) {
    const auto overlay = Make(Message(120), Picture(10, 10));
    overlay->SetTextTop(270);
    EXPECT_TRUE(Paint(*overlay).pictures.empty());
}

} // namespace
