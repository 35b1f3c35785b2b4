#include "core/drawing/HostGraphicsContext.h"

#include "core/drawing/ClippedContext.h"
#include "core/drawing/Texture.h"
#include "core/types/FException.h"
#include "platform/Graphics.h"
#include "platform/GuiSession.h"
#include "platform/Picture.h"
#include "support/RedToBlueMapper.h"

#include <gtest/gtest.h>

namespace {

constexpr platform::Colour kWhite = 0xFFFFFF;
constexpr platform::Colour kRed = 0xFF0000;

class PictureTexture : public Texture {
public:
    explicit PictureTexture(std::shared_ptr<platform::Picture> picture) : mPicture(std::move(picture)) {}
    int Width() const override { return mPicture ? mPicture->Width() : 0; }
    int Height() const override { return mPicture ? mPicture->Height() : 0; }
    std::shared_ptr<platform::Picture> Picture() const override { return mPicture; }

private:
    std::shared_ptr<platform::Picture> mPicture;
};

// Which pixels of the picture are not white, row by row as '#' and '.'.
std::vector<std::string> Rows(const platform::Picture& picture) {
    std::vector<std::string> rows;
    for (int y = 0; y < picture.Height(); ++y) {
        std::string row;
        for (int x = 0; x < picture.Width(); ++x)
            row += picture.Pixel(x, y) == kWhite ? '.' : '#';
        rows.push_back(row);
    }
    return rows;
}

std::shared_ptr<platform::Picture> RedPicture(int w, int h) {
    auto picture = platform::Picture::Create(w, h, 32);
    picture->Graphics()->SetForeColor(kRed);
    picture->Graphics()->FillRect(0, 0, w, h);
    return picture;
}

} // namespace

TEST(HostGraphicsContext, ContextsOverOneGraphicsShareItsState) {
    platform::EnsureGuiApplication();
    auto picture = platform::Picture::Create(10, 10, 32);
    HostGraphicsContext first(picture->Graphics());
    HostGraphicsContext second(picture->Graphics());
    first.SetForeColor(kRed);
    first.SetTextFont("DejaVu Sans");
    first.SetTextSize(18);
    first.SetUnderline(true);
    first.SetPenSize(3);
    first.SetTransparency(0.25);
    EXPECT_EQ(second.ForeColor(), kRed);
    EXPECT_EQ(second.TextFont(), "DejaVu Sans");
    EXPECT_EQ(second.TextSize(), 18);
    EXPECT_TRUE(second.Underline());
    EXPECT_EQ(picture->Graphics()->PenWidth(), 3);
    EXPECT_EQ(picture->Graphics()->Transparency(), 25); // the graphics counts in percent
    EXPECT_DOUBLE_EQ(second.Transparency(), 0.25);
}

TEST(HostGraphicsContext, ClipStartsWithItsContextsWholeState) {
    auto picture = platform::Picture::Create(40, 40, 32);
    HostGraphicsContext g(picture->Graphics());
    g.SetForeColor(kRed);
    g.SetPenSize(3);
    g.SetTextFont("DejaVu Sans");
    g.SetTextSize(18);
    g.SetTextUnit(FontUnits::Pixel);
    g.SetBold(true);
    g.SetItalic(true);
    g.SetUnderline(true);
    g.SetTransparency(0.25);
    const auto clip = g.Clip(5, 5, 20, 20);
    EXPECT_EQ(clip->State(), g.State());
    // From then on each has its own.
    clip->SetForeColor(kWhite);
    EXPECT_EQ(g.ForeColor(), kRed);
}

TEST(HostGraphicsContext, ASavedStateRestoresEveryPropertyAsTheGraphicsHoldsIt) {
    auto picture = platform::Picture::Create(10, 10, 32);
    HostGraphicsContext g(picture->Graphics());
    g.SetTextSize(14);
    g.SetTextUnit(FontUnits::Pixel);
    const GraphicsState saved = g.State();
    GraphicsState other = saved;
    other.foreColor = kRed;
    other.penSize = 0; // the graphics keeps pens at least 1 pixel wide
    other.textFont = "DejaVu Sans";
    other.textSize = -4; // and sizes not below 0, the default
    other.textUnit = FontUnits::Point;
    other.bold = other.italic = other.underline = true;
    other.transparency = 0.5;
    g.SetState(other);
    EXPECT_EQ(g.PenSize(), 1);
    EXPECT_EQ(g.TextSize(), 0);
    EXPECT_EQ(g.TextUnit(), FontUnits::Point);
    EXPECT_EQ(picture->Graphics()->ForeColor(), kRed);
    EXPECT_EQ(picture->Graphics()->Transparency(), 50);
    g.SetState(saved);
    EXPECT_EQ(g.State(), saved);
    EXPECT_EQ(picture->Graphics()->TextSize(), 14);
    EXPECT_FALSE(picture->Graphics()->Bold());
}

TEST(HostGraphicsContext, RectangleOutlineLiesInsideWithThePenWidth) {
    auto picture = platform::Picture::Create(12, 8, 32);
    HostGraphicsContext g(picture->Graphics());
    g.SetForeColor(0x000000);
    g.SetPenSize(2);
    g.DrawRect(1, 1, 10, 6);
    EXPECT_EQ(Rows(*picture),
              (std::vector<std::string>{"............", ".##########.", ".##########.", ".##......##.",
                                        ".##......##.", ".##########.", ".##########.", "............"}));
}

TEST(HostGraphicsContext, ClipDrawsOnlyInsideItsRectangleFromItsOwnOrigin) {
    auto picture = platform::Picture::Create(80, 40, 32);
    HostGraphicsContext g(picture->Graphics());
    auto clip = g.Clip(10, 10, 50, 20);
    EXPECT_EQ(clip->Width(), 50);
    clip->SetForeColor(kRed);
    clip->FillRect(0, 0, 100, 100);
    EXPECT_EQ(picture->Pixel(10, 10), kRed);
    EXPECT_EQ(picture->Pixel(59, 29), kRed);
    EXPECT_EQ(picture->Pixel(60, 29), kWhite);
    EXPECT_EQ(picture->Pixel(59, 30), kWhite);
    EXPECT_EQ(picture->Pixel(9, 10), kWhite);
}

TEST(HostGraphicsContext, PictureSizesDefaultFromTheSource) {
    struct Case {
        int sourceX, sourceWidth, destWidth;
        int paintedWidth;
    };
    for (const auto& c :
         {Case{0, -1, -1, 20}, Case{10, -1, -1, 10}, Case{0, -1, 30, 30}, Case{5, 5, -1, 5}}) {
        auto picture = platform::Picture::Create(40, 10, 32);
        HostGraphicsContext g(picture->Graphics());
        g.DrawPicture(*RedPicture(20, 4), 0, 0, c.destWidth, -1, c.sourceX, 0, c.sourceWidth, -1);
        int painted = 0;
        while (painted < 40 && picture->Pixel(painted, 0) == kRed)
            ++painted;
        EXPECT_EQ(painted, c.paintedWidth) << c.sourceX << " " << c.sourceWidth << " " << c.destWidth;
        EXPECT_EQ(picture->Pixel(0, 4), kWhite);
    }
}

TEST(HostGraphicsContext, TextureDrawsThePictureItWasMadeFrom) {
    auto picture = platform::Picture::Create(10, 10, 32);
    HostGraphicsContext g(picture->Graphics());
    g.DrawPicture(PictureTexture(RedPicture(3, 2)), 4, 4, -1, -1, 0, 0, -1, -1);
    EXPECT_EQ(picture->Pixel(4, 4), kRed);
    EXPECT_EQ(picture->Pixel(6, 5), kRed);
    EXPECT_EQ(picture->Pixel(7, 5), kWhite);
    EXPECT_THROW(g.DrawPicture(PictureTexture(nullptr), 0, 0, -1, -1, 0, 0, -1, -1), FException);
}

TEST(HostGraphicsContext, NeedsAGraphics) {
    EXPECT_THROW(HostGraphicsContext(nullptr), FException);
}

TEST(HostGraphicsContext, TextHeightCountsWrappedLines) {
    platform::EnsureGuiApplication();
    auto picture = platform::Picture::Create(1, 1); // far narrower than any text
    HostGraphicsContext g(picture->Graphics());
    const int line = g.TextHeight();
    EXPECT_EQ(g.StringHeight("one two three", 0), line);
    EXPECT_EQ(g.StringHeight("one\ntwo", 0), 2 * line);
    EXPECT_EQ(g.StringHeight("one two three", static_cast<int>(g.StringWidth("one two"))), 2 * line);
}

// An export's translucent frames are drawn on pictures of their own through this context: with a
// mapping it draws every shape in the mapped colour, and its state (shared with the graphics)
// still reads the colour set, so a state saved and restored is not mapped twice.
TEST(HostGraphicsContext, AColourMappingColoursWhatIsDrawnWhileTheStateKeepsTheColourSet) {
    platform::EnsureGuiApplication();
    auto picture = platform::Picture::Create(20, 10, 32);
    HostGraphicsContext g(picture->Graphics());
    g.SetColourMapping(std::make_shared<testsupport::RedToBlueMapper>());
    g.SetForeColor(kRed);
    g.FillRect(0, 0, 4, 4);
    g.SetPenSize(2);
    g.DrawLine(6, 0, 6, 9);
    g.DrawRect(10, 0, 6, 6);
    EXPECT_EQ(picture->Pixel(1, 1), 0x0000FFu);
    EXPECT_EQ(picture->Pixel(6, 8), 0x0000FFu);
    EXPECT_EQ(picture->Pixel(10, 3), 0x0000FFu);
    EXPECT_EQ(picture->Pixel(12, 3), kWhite);
    EXPECT_EQ(g.ForeColor(), kRed);
    EXPECT_EQ(picture->Graphics()->ForeColor(), kRed);

    const auto clip = g.Clip(0, 5, 5, 5);
    clip->SetForeColor(kRed);
    clip->FillRect(0, 0, 2, 2);
    EXPECT_EQ(picture->Pixel(1, 6), 0x0000FFu);
    const ClippedContext part(g, 0, 0, 10, 10);
    EXPECT_EQ(part.MappedColour(kRed), 0x0000FFu);

    g.SetColourMapping(nullptr);
    g.FillRect(16, 8, 2, 2);
    EXPECT_EQ(picture->Pixel(17, 9), kRed);
}
