// What a frame of the OpenGL interface costs: solid fills are single quads, pictures drawn from
// cached textures upload once, while plain pictures and text upload on every draw (the reason the
// interface draws its repeated pictures from the texture cache). Run under an X server with
// OpenGL (xvfb-run); glFinish is included so that the driver's work is counted.
#include "core/drawing/Texture.h"
#include "imaging/drawing/GLContext.h"
#include "platform/Graphics.h"
#include "platform/GuiSession.h"
#include "platform/gl/GL.h"
#include "platform/gl/GLSurface.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kWidth = 1200;
constexpr int kHeight = 800;

platform::gl::OffscreenTarget& Target() {
    platform::EnsureGuiApplication();
    static platform::gl::OffscreenTarget target(kWidth, kHeight);
    target.MakeCurrent();
    return target;
}

std::shared_ptr<platform::Picture> Thumbnail() {
    auto picture = platform::Picture::Create(160, 120);
    picture->Graphics()->SetForeColor(0x336699);
    picture->Graphics()->FillOval(0, 0, 160, 120);
    return picture;
}

template <typename Draw> void Frames(benchmark::State& state, Draw draw) {
    Target();
    for (auto _ : state) {
        platform::gl::BeginFrame();
        GLContext context(0, 0, kWidth, kHeight, 0);
        draw(context);
        platform::gl::Finish();
    }
}

} // namespace

// A panel of 1000 solid rectangles and outlines.
static void BM_ThousandFills(benchmark::State& state) {
    Frames(state, [](GLContext& g) {
        for (int i = 0; i < 500; ++i) {
            g.SetForeColor(static_cast<platform::Colour>(i * 2654435761u) & 0xFFFFFF);
            g.FillRect(i % 40 * 30, i / 40 * 30, 28, 28);
            g.DrawRect(i % 40 * 30, i / 40 * 30, 28, 28);
        }
    });
}
BENCHMARK(BM_ThousandFills)->Unit(benchmark::kMillisecond);

// A grid of 48 thumbnails from cached textures versus from plain pictures.
static void BM_ThumbnailGridFromTextures(benchmark::State& state) {
    std::vector<std::unique_ptr<Texture>> textures;
    for (int i = 0; i < 48; ++i)
        textures.push_back(std::make_unique<Texture>(Thumbnail(), false));
    Frames(state, [&](GLContext& g) {
        for (int i = 0; i < 48; ++i)
            g.DrawPicture(*textures[i], i % 8 * 150, i / 8 * 130, 140, 105, 0, 0, -1, -1);
    });
}
BENCHMARK(BM_ThumbnailGridFromTextures)->Unit(benchmark::kMillisecond);

static void BM_ThumbnailGridFromPictures(benchmark::State& state) {
    std::vector<std::shared_ptr<platform::Picture>> pictures;
    for (int i = 0; i < 48; ++i)
        pictures.push_back(Thumbnail());
    Frames(state, [&](GLContext& g) {
        for (int i = 0; i < 48; ++i)
            g.DrawPicture(*pictures[i], i % 8 * 150, i / 8 * 130, 140, 105, 0, 0, -1, -1);
    });
}
BENCHMARK(BM_ThumbnailGridFromPictures)->Unit(benchmark::kMillisecond);

// Forty labels of text, each rendered and uploaded on every draw.
static void BM_FortyLabels(benchmark::State& state) {
    Frames(state, [](GLContext& g) {
        g.SetForeColor(0xFFFFFF);
        g.SetTextSize(13);
        for (int i = 0; i < 40; ++i)
            g.DrawString("Label number " + std::to_string(i), 10 + i % 4 * 300, 20 + i / 4 * 40);
    });
}
BENCHMARK(BM_FortyLabels)->Unit(benchmark::kMillisecond);
