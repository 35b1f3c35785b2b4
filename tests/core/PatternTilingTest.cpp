#include "core/extensions/PatternTiling.h"
#include "core/drawing/HostGraphicsContext.h"
#include "core/log/AppLog.h"
#include "platform/Graphics.h"
#include "support/RecordingGraphicsContext.h"
#include "support/TempHome.h"
#include "support/TestFont.h"

#include <gtest/gtest.h>

using platform::Picture;
using platform::RGB;
using testsupport::RecordingGraphicsContext;

namespace {

class PatternTilingTest : public testing::Test {
protected:
    void SetUp() override { testsupport::TestFontFamily(); }

    int MissingPatternErrors() const {
        int count = 0;
        for (const auto& line : AppLog::Lines())
            count += line.find(std::string("ERROR: ") + Extensions::kDrawPatternMissing) != std::string::npos;
        return count;
    }

    testsupport::TempHome home;
};

// A gallery wall as the picture needs it: only its proportions.
struct FakeWall {
    double width = 0;
    double height = 0;
    double Width() const { return width; }
    double Height() const { return height; }
};

// An off-screen wall view: paints the room (brown) over the whole view when bound to a wall and
// asked for the room picture, else the plain grey background.
class FakeWallView {
public:
    void SetWall(const std::shared_ptr<FakeWall>& wall) { mWall = wall; }
    void SetWidth(int width) { mWidth = width; }
    void SetHeight(int height) { mHeight = height; }
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    void Draw(IGraphicsContext& context, bool plainBackground) {
        auto& host = dynamic_cast<HostGraphicsContext&>(context);
        host.Graphics()->SetForeColor(plainBackground || !mWall ? kPlain : kRoom);
        host.Graphics()->FillRect(0, 0, mWidth, mHeight);
    }

    static constexpr platform::Colour kPlain = 0xDDDDDD;
    static constexpr platform::Colour kRoom = 0x5A3C1E;

private:
    std::shared_ptr<FakeWall> mWall;
    int mWidth = 0;
    int mHeight = 0;
};

} // namespace

TEST_F(PatternTilingTest, TilesAreLaidColumnByColumnAndCutAtTheEdges) {
    auto pattern = Picture::Create(30, 20);
    RecordingGraphicsContext surface;
    Extensions::DrawPattern(&surface, pattern.get(), 5, 7, 100, 50);

    ASSERT_EQ(surface.VisibleDraws(), 12);
    std::vector<std::string> visible;
    for (const auto& d : surface.draws) {
        if (!d.Visible())
            continue;
        // Never scaled: the source is the destination's size, from the pattern's corner.
        EXPECT_EQ(d.sourceWidth, d.destWidth);
        EXPECT_EQ(d.sourceHeight, d.destHeight);
        EXPECT_EQ(d.sourceX, 0);
        EXPECT_EQ(d.sourceY, 0);
        visible.push_back(std::to_string(d.destX) + "," + std::to_string(d.destY) + " " +
                          std::to_string(d.destWidth) + "x" + std::to_string(d.destHeight));
    }
    const std::vector<std::string> expected = {
        "5,7 30x20",  "5,27 30x20",  "5,47 30x10",  "35,7 30x20", "35,27 30x20", "35,47 30x10",
        "65,7 30x20", "65,27 30x20", "65,47 30x10", "95,7 10x20", "95,27 10x20", "95,47 10x10",
    };
    EXPECT_EQ(visible, expected);
}

TEST_F(PatternTilingTest, ExactMultiplesEndWithEmptyTilesAndNegativeSizesDrawNothing) {
    auto pattern = Picture::Create(30, 20);
    RecordingGraphicsContext exact;
    Extensions::DrawPattern(&exact, pattern.get(), 0, 0, 60, 40);
    EXPECT_EQ(exact.VisibleDraws(), 4);
    EXPECT_EQ(exact.draws.size(), 9u); // offsets 60 and 40 give tiles without area

    RecordingGraphicsContext negative;
    Extensions::DrawPattern(&negative, pattern.get(), 0, 0, -1, 40);
    Extensions::DrawPattern(&negative, pattern.get(), 0, 0, 40, -1);
    EXPECT_TRUE(negative.draws.empty());
}

TEST_F(PatternTilingTest, TilesCoverAPictureWithoutScaling) {
    auto pattern = Picture::Create(3, 2);
    pattern->SetPixel(0, 0, RGB(255, 0, 0));
    pattern->SetPixel(2, 1, RGB(0, 0, 255));
    auto target = Picture::Create(10, 5);
    HostGraphicsContext context(target->Graphics());
    Extensions::DrawPattern(&context, pattern.get(), 1, 0, 8, 5);
    for (int x : {1, 4, 7})
        for (int y : {0, 2, 4})
            EXPECT_EQ(target->Pixel(x, y), RGB(255, 0, 0)) << x << "," << y;
    EXPECT_EQ(target->Pixel(6, 3), RGB(0, 0, 255));
    EXPECT_EQ(platform::Transparency(target->Pixel(0, 0)), 255);
    EXPECT_EQ(platform::Transparency(target->Pixel(9, 3)), 255);
}

TEST_F(PatternTilingTest, SurfacesThatRepeatPatternsGetOneDraw) {
    auto pattern = Picture::Create(30, 20);
    RecordingGraphicsContext gl;
    gl.canDrawPatterns = true;
    Extensions::DrawPattern(&gl, pattern.get(), 5, 6, 100, 50);
    testsupport::SizedTexture texture(16, 8);
    Extensions::DrawPattern(&gl, &texture, 0, 0, 64, 64);

    ASSERT_EQ(gl.draws.size(), 2u);
    const auto& picture = gl.draws[0];
    EXPECT_TRUE(picture.patternDrawing);
    EXPECT_FALSE(picture.texture);
    EXPECT_EQ(picture.destX, 5);
    EXPECT_EQ(picture.destWidth, 100);
    EXPECT_EQ(picture.destHeight, 50);
    EXPECT_EQ(picture.sourceWidth, 30);
    EXPECT_EQ(picture.sourceHeight, 20);
    EXPECT_TRUE(gl.draws[1].texture);
    EXPECT_EQ(gl.draws[1].sourceWidth, 16);
    EXPECT_FALSE(gl.PatternDrawing());

    // Textures tile like pictures everywhere else.
    RecordingGraphicsContext software;
    Extensions::DrawPattern(&software, &texture, 0, 0, 32, 10);
    EXPECT_EQ(software.VisibleDraws(), 4);
}

TEST_F(PatternTilingTest, MissingOrEmptyPatternOrSurfaceLogsOnceAndDrawsNothing) {
    auto pattern = Picture::Create(4, 4);
    RecordingGraphicsContext surface;
    Extensions::DrawPattern(&surface, static_cast<const Picture*>(nullptr), 0, 0, 10, 10);
    EXPECT_EQ(MissingPatternErrors(), 1);
    Extensions::DrawPattern(nullptr, pattern.get(), 0, 0, 10, 10);
    EXPECT_EQ(MissingPatternErrors(), 2);
    // A pattern without width would never advance across the rectangle.
    testsupport::SizedTexture flat(0, 8);
    Extensions::DrawPattern(&surface, &flat, 0, 0, 10, 10);
    EXPECT_EQ(MissingPatternErrors(), 3);
    EXPECT_TRUE(surface.draws.empty());
}

TEST_F(PatternTilingTest, WallPictureGivesTheLongerSideAndKeepsTheProportions) {
    struct Case {
        double wallWidth, wallHeight;
        int longSide;
        int width, height;
    };
    const Case cases[] = {
        {120, 60, 2400, 2400, 1200}, // landscape
        {40, 60, 240, 160, 240},     // portrait
        {50, 50, 240, 240, 240},     // square
        {100, 33, 10, 10, 3},        // fraction dropped
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.wallWidth) + " x " + std::to_string(c.wallHeight));
        auto wall = std::make_shared<FakeWall>(FakeWall{c.wallWidth, c.wallHeight});
        auto picture = Extensions::WallPicture<FakeWallView>(wall, c.longSide, true);
        EXPECT_EQ(picture->Width(), c.width);
        EXPECT_EQ(picture->Height(), c.height);
        // Painted with the room photograph, whatever the flag says.
        EXPECT_EQ(picture->Pixel(c.width - 1, c.height - 1), FakeWallView::kRoom);
    }
}

TEST_F(PatternTilingTest, WallPictureNeedsAWall) {
    EXPECT_THROW(Extensions::WallPicture<FakeWallView>(std::shared_ptr<FakeWall>(), 240, false), FException);
    EXPECT_EQ(Extensions::WallPictureSizeFor(0, 60, 240).width, 0);
}
