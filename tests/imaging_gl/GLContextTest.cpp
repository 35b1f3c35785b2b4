#include "GLTestSupport.h"

#include "core/drawing/Texture.h"
#include "core/extensions/PatternTiling.h"
#include "core/log/AppLog.h"
#include "imaging/drawing/GLContext.h"
#include "imaging/drawing/TextureManager.h"
#include "imaging/helpers/LargePictureObject.h"
#include "platform/Graphics.h"
#include "platform/gl/GL.h"
#include "support/Colours.h"
#include "support/TestFont.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using gltest::Compare;
using gltest::DrawWithGL;
using gltest::DrawWithSoftware;

namespace {

constexpr int kW = 320;
constexpr int kH = 220;
using testsupport::kBlack;
using testsupport::kRed;

class GLDrawing : public ::testing::Test {
protected:
    void SetUp() override { target = gltest::MakeTarget(kW, kH); }

    // Draws through both contexts and returns how far the frames are apart.
    gltest::Difference Both(const gltest::Drawing& draw, int tolerance) {
        gl = DrawWithGL(*target, draw);
        software = DrawWithSoftware(kW, kH, draw);
        return Compare(*gl, *software, tolerance);
    }

    std::unique_ptr<platform::gl::OffscreenTarget> target;
    std::shared_ptr<platform::Picture> gl;
    std::shared_ptr<platform::Picture> software;
};

// Four coloured quadrants over a gradient, so a misplaced or mirrored draw shows.
std::shared_ptr<platform::Picture> Quadrants(int w, int h, bool withAlpha = false) {
    auto picture = withAlpha ? platform::Picture::Create(w, h) : platform::Picture::Create(w, h, 32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const platform::Colour base = (x < w / 2) == (y < h / 2) ? 0xFF3020 : 0x20A0FF;
            const auto shade = static_cast<platform::Colour>(x * 255 / w);
            picture->SetPixel(x, y, (base & 0xFFFF00) | shade);
        }
    return picture;
}

} // namespace

TEST_F(GLDrawing, ClipOfARootTrimsToTheRootAndMovesTheOrigin) {
    std::shared_ptr<IGraphicsContext> child;
    const auto frame = DrawWithGL(*target, [&](IGraphicsContext&) {
        GLContext root(0, 0, 100, 100, 0);
        child = root.Clip(-10, -10, 50, 50);
        const auto& clip = static_cast<GLContext&>(*child).ClippingRect();
        EXPECT_EQ(clip.X, 10);
        EXPECT_EQ(clip.Y, 10);
        EXPECT_EQ(clip.Width, 40);
        EXPECT_EQ(clip.Height, 40);
        child->SetForeColor(kRed);
        child->FillRect(0, 0, 50, 50);
        // Wholly outside its parent: nothing.
        auto outside = root.Clip(150, 10, 20, 20);
        outside->SetForeColor(kRed);
        outside->FillRect(0, 0, 20, 20);
        // Nested clips keep every ancestor's bounds.
        auto inner = root.Clip(60, 60, 30, 30)->Clip(20, 20, 30, 30);
        inner->SetForeColor(kRed);
        inner->FillRect(0, 0, 30, 30);
    });
    EXPECT_EQ(frame->Pixel(0, 0), kRed);
    EXPECT_EQ(frame->Pixel(39, 39), kRed);
    EXPECT_EQ(frame->Pixel(40, 39), kBlack);
    EXPECT_EQ(frame->Pixel(39, 40), kBlack);
    EXPECT_EQ(frame->Pixel(160, 20), kBlack);
    EXPECT_EQ(frame->Pixel(80, 80), kRed);
    EXPECT_EQ(frame->Pixel(89, 89), kRed);
    EXPECT_EQ(frame->Pixel(90, 90), kBlack);
    EXPECT_EQ(frame->Pixel(79, 79), kBlack);
}

struct TrimCase {
    const char* name;
    Math::AABB dest, source;
    Math::AABB trimmedDest, trimmedSource;
};

TEST(GLClipping, PictureRectanglesAreCutInProportionOnEverySide) {
    const GLContext root(0, 0, 100, 100, 0);
    const std::vector<TrimCase> cases = {
        {"left and right", {-50, 10, 200, 20}, {0, 0, 100, 10}, {0, 10, 100, 20}, {25, 0, 50, 10}},
        {"right", {60, 0, 80, 40}, {0, 0, 40, 20}, {60, 0, 40, 40}, {0, 0, 20, 20}},
        {"top and bottom", {0, -20, 10, 160}, {0, 0, 10, 80}, {0, 0, 10, 100}, {0, 10, 10, 50}},
        {"inside", {10, 10, 20, 20}, {0, 0, 5, 5}, {10, 10, 20, 20}, {0, 0, 5, 5}},
        // Without width there is nothing to cut in proportion; the source stays as it was.
        {"no width, left of the clip", {-5, 0, 0, 10}, {0, 0, 10, 10}, {0, 0, -5, 10}, {0, 0, 10, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Math::AABB dest = c.dest;
        Math::AABB source = c.source;
        root.EnforceBounds(dest, source);
        for (const auto& [got, want] : {std::pair{dest, c.trimmedDest}, std::pair{source, c.trimmedSource}}) {
            EXPECT_DOUBLE_EQ(got.X, want.X);
            EXPECT_DOUBLE_EQ(got.Y, want.Y);
            EXPECT_DOUBLE_EQ(got.Width, want.Width);
            EXPECT_DOUBLE_EQ(got.Height, want.Height);
        }
    }
    Math::AABB box(-3, 5, 10, 200);
    root.EnforceBounds(box);
    EXPECT_EQ(box.X, 0);
    EXPECT_EQ(box.Width, 7);
    EXPECT_EQ(box.Y, 5);
    EXPECT_EQ(box.Height, 95);
}

TEST_F(GLDrawing, SubContextsStartWithTheirOwnState) {
    DrawWithGL(*target, [&](IGraphicsContext& root) {
        root.SetForeColor(kRed);
        root.SetPenSize(4);
        root.SetTextSize(30);
        auto child = root.Clip(0, 0, 10, 10);
        EXPECT_EQ(child->ForeColor(), kBlack);
        EXPECT_EQ(child->PenSize(), 1);
        EXPECT_NE(child->TextSize(), 30);
        EXPECT_FALSE(child->PatternDrawing());
        // Writing the size leaves the clip alone.
        auto& gl = static_cast<GLContext&>(*child);
        gl.SetWidth(500);
        EXPECT_EQ(gl.ClippingRect().Width, 10);
    });
}

struct FillCase {
    const char* name;
    platform::Colour colour;
    double transparency;
    int expectedRed; // over black
};

TEST_F(GLDrawing, FillsBlendByTheColoursAndTheContextsTransparency) {
    // A fill's opacity is the colour's own times the context's.
    const std::vector<FillCase> cases = {
        {"opaque", 0x00FF0000, 0, 255},
        {"translucent colour", 0x80FF0000, 0, 127},
        {"translucent context", 0x00FF0000, 0.5, 128},
        {"both", 0x80FF0000, 0.5, 64},
        {"invisible context", 0x00FF0000, 1.0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto difference = Both(
            [&](IGraphicsContext& g) {
                g.SetForeColor(0x204060);
                g.FillRect(0, 0, kW, kH);
                g.SetForeColor(c.colour);
                g.SetTransparency(c.transparency);
                g.FillRect(10, 10, 100, 50);
                g.FillRect(0, 0, 0, 50); // no area: nothing
                g.FillRect(200, 100, -20, 20);
            },
            3);
        EXPECT_EQ(difference.differing, 0) << "first at " << difference.firstAt;
        const auto over = DrawWithGL(*target, [&](IGraphicsContext& g) {
            g.SetForeColor(c.colour);
            g.SetTransparency(c.transparency);
            g.FillRect(0, 0, 10, 10);
        });
        EXPECT_NEAR(gltest::Red(over->Pixel(5, 5)), c.expectedRed, 2);
    }
}

TEST_F(GLDrawing, OutlinesAndStraightLinesCoverTheirPixels) {
    const auto difference = Both(
        [](IGraphicsContext& g) {
            g.SetForeColor(kRed);
            g.SetPenSize(2);
            g.DrawRect(0, 0, 10, 10);
            g.SetPenSize(3);
            g.DrawRect(40, 20, 60, 30);
        },
        2);
    EXPECT_EQ(difference.differing, 0) << "first at " << difference.firstAt;
    EXPECT_EQ(gl->Pixel(1, 1), kRed);
    EXPECT_EQ(gl->Pixel(2, 2), kBlack);
    EXPECT_EQ(gl->Pixel(7, 7), kBlack);

    for (const auto& ends : std::vector<std::vector<int>>{{5, 20, 5, 5}, {5, 5, 5, 20}}) {
        const auto frame = DrawWithGL(*target, [&](IGraphicsContext& g) {
            g.SetForeColor(kRed);
            g.DrawLine(ends[0], ends[1], ends[2], ends[3]);
            g.DrawLine(30, 7, 50, 7);
        });
        for (int y = 5; y <= 20; ++y)
            EXPECT_EQ(frame->Pixel(5, y), kRed) << y;
        EXPECT_EQ(frame->Pixel(5, 4), kBlack);
        EXPECT_EQ(frame->Pixel(5, 21), kBlack);
        EXPECT_EQ(frame->Pixel(4, 10), kBlack);
        EXPECT_EQ(frame->Pixel(6, 10), kBlack);
        EXPECT_EQ(frame->Pixel(30, 7), kRed);
        EXPECT_EQ(frame->Pixel(50, 7), kRed);
        EXPECT_EQ(frame->Pixel(51, 7), kBlack);
    }
}

// On a HiDPI screen the frame has two pixels per unit each way; the clip and the pen follow.
TEST(GLClipping, SlantedLinesStayInsideTheClipAtEveryDevicePixelRatio) {
    for (const int ratio : {1, 2}) {
        SCOPED_TRACE("device pixel ratio " + std::to_string(ratio));
        auto target = gltest::MakeTarget(kW, kH, ratio);
        const auto frame = DrawWithGL(*target, [](IGraphicsContext& root) {
            auto g = root.Clip(20, 20, 40, 40);
            g->SetForeColor(kRed);
            g->SetPenSize(3);
            g->DrawLine(-30, -30, 80, 75);
        });
        ASSERT_EQ(frame->Width(), kW * ratio);
        int inside = 0;
        int outside = 0;
        for (int y = 0; y < frame->Height(); ++y)
            for (int x = 0; x < frame->Width(); ++x) {
                if (gltest::Red(frame->Pixel(x, y)) < 40)
                    continue;
                const bool in = x >= 20 * ratio && x < 60 * ratio && y >= 20 * ratio && y < 60 * ratio;
                (in ? inside : outside)++;
            }
        // A pen of 3 units along the clip's diagonal of about 57 units.
        EXPECT_GT(inside, 100 * ratio * ratio);
        EXPECT_EQ(outside, 0);
    }
}

TEST_F(GLDrawing, ShapesDrawnThroughPicturesMatchTheSoftwareContext) {
    const auto difference = Both(
        [](IGraphicsContext& g) {
            g.SetForeColor(0x40C080);
            g.FillOval(10, 10, 60, 40);
            g.SetPenSize(2);
            g.DrawOval(100, 10, 50, 50);
            g.DrawRoundRect(170, 10, 80, 50, 16, 16);
            g.FillOval(300, 200, 60, 60); // clipped at the frame's edge
            g.FillOval(5, 100, 0, 20);    // nothing
        },
        24);
    EXPECT_LE(difference.differing, 20) << "first at " << difference.firstAt;
    EXPECT_EQ(gl->Pixel(40, 30), 0x40C080u);
}

struct PictureCase {
    const char* name;
    int dx, dy, dw, dh, sx, sy, sw, sh;
    double transparency;
    int tolerance;
    int allowedDiffering;
};

TEST_F(GLDrawing, PicturesMatchTheSoftwareContext) {
    const auto opaque = Quadrants(100, 50);
    const auto translucent = Quadrants(100, 50, true);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 50; ++x)
            translucent->SetPixel(x, y, 0x80000000 | (translucent->Pixel(x, y) & 0xFFFFFF));
    const auto big = Quadrants(200, 200);
    const std::vector<PictureCase> cases = {
        {"own size", 10, 20, -1, -1, 0, 0, -1, -1, 0, 2, 0},
        {"source columns from 30", 0, 0, -1, -1, 30, 0, -1, -1, 0, 2, 0},
        {"faded to a quarter", 10, 20, -1, -1, 0, 0, -1, -1, 0.75, 3, 0},
        {"reduced", 5, 5, 50, 25, 0, 0, -1, -1, 0, 12, 60},
        {"enlarged", 5, 5, 250, 125, 0, 0, -1, -1, 0, 16, 400},
    };
    for (const auto* picture : {&opaque, &translucent}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (picture == &opaque ? " opaque" : " with alpha"));
            const auto difference = Both(
                [&](IGraphicsContext& g) {
                    g.SetForeColor(0x808080);
                    g.FillRect(0, 0, kW, kH);
                    g.SetTransparency(c.transparency);
                    g.DrawPicture(**picture, c.dx, c.dy, c.dw, c.dh, c.sx, c.sy, c.sw, c.sh);
                },
                c.tolerance);
            EXPECT_LE(difference.differing, c.allowedDiffering)
                << "first at " << difference.firstAt << ", largest " << difference.largest;
        }
    }
    // Overhanging the clip on the left: the visible half of the source, reduced to fit.
    const auto difference =
        Both([&](IGraphicsContext& g) { g.DrawPicture(*big, -50, 0, 100, 100, 0, 0, -1, -1); }, 12);
    EXPECT_LE(difference.differing, 60) << "first at " << difference.firstAt;
    EXPECT_EQ(gl->Pixel(60, 50), kBlack);
}

TEST_F(GLDrawing, MaskedPicturesAreTransparentWhereTheMaskIsWhite) {
    auto picture = platform::Picture::Create(20, 20, 32);
    picture->Graphics()->SetForeColor(kRed);
    picture->Graphics()->FillRect(0, 0, 20, 20);
    auto mask = platform::Picture::Create(20, 20, 32);
    mask->Graphics()->SetForeColor(0x000000);
    mask->Graphics()->FillRect(0, 0, 10, 20);
    picture->SetMask(mask);
    const auto frame = DrawWithGL(
        *target, [&](IGraphicsContext& g) { g.DrawPicture(*picture, 0, 0, -1, -1, 0, 0, -1, -1); });
    EXPECT_EQ(frame->Pixel(5, 5), kRed);
    EXPECT_EQ(frame->Pixel(15, 5), kBlack);
}

TEST_F(GLDrawing, MipMappedAndFlatTexturesDrawLikeTheirPictures) {
    const auto picture = Quadrants(300, 200);
    for (const bool mipMapped : {false, true}) {
        SCOPED_TRACE(mipMapped ? "mip-mapped" : "flat");
        Texture texture(picture, mipMapped);
        const auto own =
            Both([&](IGraphicsContext& g) { g.DrawPicture(texture, 5, 10, -1, -1, 0, 0, -1, -1); }, 2);
        EXPECT_EQ(own.differing, 0) << "first at " << own.firstAt;
        ASSERT_TRUE(texture.IsLoaded());
        ASSERT_TRUE(texture.TexMapping().has_value());
        if (mipMapped) {
            EXPECT_DOUBLE_EQ(texture.TexMapping()->Width, 0.5859375);
            EXPECT_DOUBLE_EQ(texture.TexMapping()->Height, 0.78125);
            const std::vector<std::pair<int, int>> levels = {{512, 256}, {256, 128}, {128, 64}, {64, 32},
                                                             {32, 16},   {16, 8},    {8, 4},    {4, 2},
                                                             {2, 1},     {1, 1}};
            EXPECT_EQ(texture.LevelSizes(), levels);
        } else {
            EXPECT_DOUBLE_EQ(texture.TexMapping()->Width, 1);
            EXPECT_EQ(texture.LevelSizes(), (std::vector<std::pair<int, int>>{{300, 200}}));
        }
        // Reduced and from a source region: the filters differ a little at the colour edges.
        const auto reduced =
            Both([&](IGraphicsContext& g) { g.DrawPicture(texture, 0, 0, 150, 100, 0, 0, -1, -1); }, 24);
        EXPECT_LE(reduced.differing, 400) << "first at " << reduced.firstAt;
        const auto region =
            Both([&](IGraphicsContext& g) { g.DrawPicture(texture, 20, 20, -1, -1, 100, 50, 120, 100); }, 2);
        EXPECT_EQ(region.differing, 0) << "first at " << region.firstAt;

        const auto generated = platform::gl::TexturesGenerated();
        const auto levels = texture.LevelSizes().size();
        texture.LoadIntoTextureMemory();
        EXPECT_EQ(platform::gl::TexturesGenerated(), generated);
        EXPECT_EQ(texture.LevelSizes().size(), levels);
    }
}

// The frames' and text boxes' caches are textures that answer their own picture; they are
// uploaded from it, quietly, and no memory is freed for them.
TEST_F(GLDrawing, ATextureAnsweringItsOwnPictureIsUploadedFromIt) {
    class OwnPictureTexture : public Texture {
    public:
        explicit OwnPictureTexture(std::shared_ptr<platform::Picture> picture)
            : mPicture(std::move(picture)) {}
        int Width() const override { return mPicture->Width(); }
        int Height() const override { return mPicture->Height(); }
        std::shared_ptr<platform::Picture> Picture() const override { return mPicture; }

    private:
        std::shared_ptr<platform::Picture> mPicture;
    };
    int responses = 0;
    Texture::SetMemoryPressureResponder([&] { ++responses; });
    const auto linesBefore = AppLog::Lines().size();
    OwnPictureTexture texture(Quadrants(40, 30));
    const auto drawn =
        Both([&](IGraphicsContext& g) { g.DrawPicture(texture, 5, 10, -1, -1, 0, 0, -1, -1); }, 2);
    Texture::SetMemoryPressureResponder(nullptr);
    EXPECT_EQ(drawn.differing, 0) << "first at " << drawn.firstAt;
    EXPECT_TRUE(texture.IsLoaded());
    EXPECT_EQ(responses, 0);
    EXPECT_EQ(AppLog::Lines().size(), linesBefore);
}

TEST_F(GLDrawing, APictureAsLargeAsItsPowerOfTwoIsItsOwnFirstLevel) {
    const auto picture = platform::Picture::Create(256, 256);
    Texture texture(picture, true);
    DrawWithGL(*target, [&](IGraphicsContext& g) { g.DrawPicture(texture, 0, 0, -1, -1, 0, 0, -1, -1); });
    EXPECT_DOUBLE_EQ(texture.TexMapping()->Width, 1);
    EXPECT_DOUBLE_EQ(texture.TexMapping()->Height, 1);
    EXPECT_EQ(texture.LevelSizes().size(), 9u);
}

TEST_F(GLDrawing, ATextureThatCannotBeLoadedIsDrawnFromItsPicture) {
    // No side beyond 65536 has a power of two for its padded level.
    auto picture = platform::Picture::Create(70000, 2, 32);
    picture->Graphics()->SetForeColor(kRed);
    picture->Graphics()->FillRect(0, 0, 70000, 2);
    int responses = 0;
    Texture::SetMemoryPressureResponder([&] { ++responses; });
    Texture texture(picture, true);
    const auto frame =
        DrawWithGL(*target, [&](IGraphicsContext& g) { g.DrawPicture(texture, 0, 0, 100, 2, 0, 0, -1, -1); });
    Texture::SetMemoryPressureResponder(nullptr);
    EXPECT_FALSE(texture.IsLoaded());
    EXPECT_EQ(responses, 1);
    EXPECT_EQ(frame->Pixel(50, 1), kRed);
}

TEST_F(GLDrawing, TextureNamesAreFreedOnlyWithTheirContextCurrent) {
    const auto picture = Quadrants(16, 16);
    auto texture = std::make_unique<Texture>(picture, false);
    DrawWithGL(*target, [&](IGraphicsContext& g) { g.DrawPicture(*texture, 0, 0, -1, -1, 0, 0, -1, -1); });
    ASSERT_TRUE(texture->IsLoaded());

    const auto deleted = platform::gl::TexturesDeleted();
    target->DoneCurrent();
    texture.reset();
    EXPECT_EQ(platform::gl::TexturesDeleted(), deleted);
    target->MakeCurrent();
    platform::gl::BeginFrame();
    EXPECT_EQ(platform::gl::TexturesDeleted(), deleted + 1);

    auto current = std::make_unique<Texture>(picture, false);
    DrawWithGL(*target, [&](IGraphicsContext& g) { g.DrawPicture(*current, 0, 0, -1, -1, 0, 0, -1, -1); });
    current.reset();
    EXPECT_EQ(platform::gl::TexturesDeleted(), deleted + 2);
    // Temporary textures of picture draws are freed within the draw.
    const auto before = platform::gl::TexturesGenerated() - platform::gl::TexturesDeleted();
    DrawWithGL(*target, [&](IGraphicsContext& g) { g.DrawPicture(*picture, 0, 0, -1, -1, 0, 0, -1, -1); });
    EXPECT_EQ(platform::gl::TexturesGenerated() - platform::gl::TexturesDeleted(), before);
}

TEST_F(GLDrawing, PatternsRepeatLikeTheSoftwareTiling) {
    const auto tile = Quadrants(60, 40);
    Texture texture(tile, false);
    const auto fromTexture =
        Both([&](IGraphicsContext& g) { Extensions::DrawPattern(&g, &texture, 10, 10, 150, 100); }, 2);
    EXPECT_EQ(fromTexture.differing, 0) << "first at " << fromTexture.firstAt;
    EXPECT_EQ(gl->Pixel(10 + 60 + 5, 10 + 5), tile->Pixel(5, 5));
    EXPECT_EQ(gl->Pixel(10 + 120 + 5, 10 + 80 + 5), tile->Pixel(5, 5));
    const auto fromPicture =
        Both([&](IGraphicsContext& g) { Extensions::DrawPattern(&g, tile.get(), 10, 10, 150, 100); }, 2);
    EXPECT_EQ(fromPicture.differing, 0) << "first at " << fromPicture.firstAt;
}

TEST_F(GLDrawing, TintedCachedTexturesDrawTheirSilhouette) {
    auto icon = platform::Picture::Create(40, 40);
    icon->Graphics()->SetForeColor(0x3366AA);
    icon->Graphics()->FillRect(0, 0, 40, 40);
    auto mask = platform::Picture::Create(40, 40, 32);
    mask->Graphics()->SetForeColor(0x000000);
    mask->Graphics()->FillOval(0, 0, 40, 40);
    icon->ApplyMask(*mask);
    const auto white = TextureManager::GetTexture(icon, 0x00FFFFFF, -1, -1);
    const auto small = TextureManager::GetTexture(icon, 0x00FF0000, 20, 20);
    const auto difference = Both(
        [&](IGraphicsContext& g) {
            g.DrawPicture(*white, 10, 10, -1, -1, 0, 0, -1, -1);
            g.DrawPicture(*small, 100, 10, -1, -1, 0, 0, -1, -1);
        },
        3);
    EXPECT_EQ(difference.differing, 0) << "first at " << difference.firstAt;
    EXPECT_EQ(gl->Pixel(30, 30), 0xFFFFFFu);
    EXPECT_EQ(gl->Pixel(11, 11), kBlack);
    EXPECT_EQ(gl->Pixel(110, 20), kRed);
}

TEST_F(GLDrawing, StringsMatchTheSoftwareContext) {
    const auto& font = testsupport::TestFontFamily();
    const auto difference = Both(
        [&](IGraphicsContext& g) {
            g.SetTextFont(font);
            g.SetTextSize(20);
            g.SetForeColor(0xFFEE00);
            g.DrawString("Hello, world", 10, 40);
            g.SetBold(true);
            g.DrawString("a longer line that wraps in its box", 10, 80, 150);
        },
        16);
    EXPECT_LE(difference.differing, 30)
        << "first at " << difference.firstAt << ", largest " << difference.largest;
    int lit = 0;
    for (int x = 0; x < kW; ++x)
        lit += gltest::Red(gl->Pixel(x, 35)) > 128 ? 1 : 0;
    EXPECT_GT(lit, 10);
    // Empty text, and condensing into no width, draw nothing.
    const auto nothing = DrawWithGL(*target, [&](IGraphicsContext& g) {
        g.SetTextFont(font);
        g.SetTextSize(20);
        g.SetForeColor(0xFFEE00);
        g.DrawString("", 10, 100);
        g.DrawString("condensed to nothing", 10, 150, 0, true);
    });
    EXPECT_EQ(Compare(*nothing, *DrawWithSoftware(kW, kH, [](IGraphicsContext&) {}), 0).differing, 0);
}

// A text wrapped into a box as wide as itself, in whole pixels, is measured and drawn on one line:
// never measured as one line and drawn as two, its last line cut off at the bottom of the block (a
// long message's last line over its picture).
TEST_F(GLDrawing, AWrappedTextIsMeasuredAsItIsDrawnAndDrawnWhole) {
    const auto& font = testsupport::TestFontFamily();
    const std::string text = "Please open Photoshop now";
    const auto prepare = [&](IGraphicsContext& g) {
        g.SetTextFont(font);
        g.SetTextSize(20);
        g.SetForeColor(0xFFEE00);
    };
    int wrap = 0;
    int lineHeight = 0;
    DrawWithSoftware(kW, kH, [&](IGraphicsContext& g) {
        prepare(g);
        wrap = static_cast<int>(g.StringWidth(text));
        lineHeight = g.TextHeight();
    });
    ASSERT_LT(wrap, kW - 20);
    int measured = 0;
    const auto difference = Both(
        [&](IGraphicsContext& g) {
            prepare(g);
            measured = g.StringHeight(text, wrap);
            g.DrawString(text, 10, 40, wrap);
        },
        16);
    EXPECT_EQ(measured, lineHeight);
    EXPECT_LE(difference.differing, 30)
        << "first at " << difference.firstAt << ", largest " << difference.largest;
}

TEST_F(GLDrawing, LargePicturesDrawThemselvesThroughTheContext) {
    auto large = ImageHelper::CreateLargePicture(*Quadrants(120, 80));
    const auto difference =
        Both([&](IGraphicsContext& g) { g.DrawPicture(*large, 30, 40, -1, -1, 0, 0, -1, -1); }, 2);
    EXPECT_EQ(difference.differing, 0) << "first at " << difference.firstAt;
    EXPECT_NE(gl->Pixel(40, 50), kBlack);
}

TEST_F(GLDrawing, PicturesWiderThanOpenGLTakesShowTheirVisiblePart) {
    const int wide = platform::gl::MaxTextureSize() + 100;
    auto picture = platform::Picture::Create(wide, 4, 32);
    picture->Graphics()->SetForeColor(kRed);
    picture->Graphics()->FillRect(0, 0, wide, 4);
    picture->Graphics()->SetForeColor(0x0000FF);
    picture->Graphics()->FillRect(wide - 50, 0, 50, 4);
    Texture texture(picture, false);
    const auto frame = DrawWithGL(*target, [&](IGraphicsContext& g) {
        g.DrawPicture(*picture, 0, 0, -1, -1, 0, 0, -1, -1);
        g.DrawPicture(*picture, 0, 10, -1, -1, wide - 60, 0, -1, -1);
        g.DrawPicture(texture, 0, 20, -1, -1, 0, 0, -1, -1);
    });
    EXPECT_EQ(frame->Pixel(100, 2), kRed);
    EXPECT_EQ(frame->Pixel(5, 12), kRed);
    EXPECT_EQ(frame->Pixel(30, 12), 0x0000FFu);
    EXPECT_FALSE(texture.IsLoaded());
    EXPECT_EQ(frame->Pixel(100, 22), kRed);
}

// A repaint of a few pixels (a caret's blink) through a sub-context clipped to them: every shape
// and text meeting them gives the very pixels the whole drawing gives there, nothing lands
// outside, and an outline whose hollow holds them (the focus ring round the field) is not drawn.
TEST_F(GLDrawing, AFewPixelsRepaintedShowTheWholeDrawingsPixelsThere) {
    const auto& font = testsupport::TestFontFamily();
    // A focused field: its ring, its text, beside it a ringed and a filled badge.
    const auto scene = [&font](IGraphicsContext& g, int dx, int dy) {
        g.SetForeColor(0x3070D0);
        g.SetPenSize(2);
        g.DrawRoundRect(10 + dx, 30 + dy, 200, 44, 16, 16);
        g.SetTextFont(font);
        g.SetTextSize(18);
        g.SetForeColor(0xF0E0C0);
        g.DrawString("Smith", 40 + dx, 58 + dy);
        g.SetPenSize(3);
        g.DrawOval(230 + dx, 20 + dy, 70, 90);
        g.FillOval(240 + dx, 140 + dy, 50, 40);
    };
    const auto whole = DrawWithGL(*target, [&](IGraphicsContext& g) { scene(g, 0, 0); });
    struct Case {
        const char* name;
        platform::Rect area;
        int textures; // uploaded for the area: one per shape drawn there
    };
    const std::vector<Case> cases{
        {"a caret in the text", {60, 37, 3, 30}, 1},
        {"a caret after the text, in the ring", {190, 37, 3, 30}, 0},
        {"across the ring's left edge", {6, 40, 10, 20}, 1},
        {"the ring's rounded corner", {10, 30, 9, 9}, 1},
        {"in the badge's hollow", {255, 55, 20, 20}, 0},
        {"across the badge's outline", {225, 60, 12, 8}, 1},
        {"in the filled badge", {260, 155, 6, 6}, 1},
        {"nothing there", {150, 150, 20, 20}, 0},
    };
    for (const auto& [name, shown, textures] : cases) {
        SCOPED_TRACE(name);
        const platform::Rect area = shown;
        const auto generated = platform::gl::TexturesGenerated();
        const auto part = DrawWithGL(*target, [&](IGraphicsContext& g) {
            const auto clipped = g.Clip(area.Left, area.Top, area.Width, area.Height);
            scene(*clipped, -area.Left, -area.Top);
        });
        EXPECT_EQ(platform::gl::TexturesGenerated() - generated, static_cast<std::uint64_t>(textures));
        int differing = 0;
        int outside = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                if (area.Contains({x, y}))
                    differing += part->Pixel(x, y) != whole->Pixel(x, y) ? 1 : 0;
                else
                    outside += part->Pixel(x, y) != kBlack ? 1 : 0;
            }
        EXPECT_EQ(differing, 0);
        EXPECT_EQ(outside, 0);
    }
}
