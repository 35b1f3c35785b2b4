// How fast the design canvas repaints an album spread of 30 framed photographs on the OpenGL
// surface while one of its drop zones is dragged: every frame moves the zone a step and paints
// the whole page, as the canvas does on every paint. The "fps" counter is frames per second.
// Run under an X server with OpenGL (xvfb-run); glFinish is included so that the driver's work
// is counted.
#include "GradientPhotograph.h"
#include "canvas/design/OrvixCanvas.h"
#include "imaging/drawing/GLContext.h"
#include "model/dropzones/DropZone.h"
#include "model/page/CanvasContent.h"
#include "model/page/ImageFrame.h"
#include "model/project/Image.h"
#include "model/project/ProjectManager.h"
#include "platform/GuiSession.h"
#include "platform/gl/GL.h"
#include "platform/gl/GLSurface.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kWidth = 1200;
constexpr int kHeight = 600;
constexpr int kZones = 3;
constexpr int kFramesPerZone = 10;

platform::gl::OffscreenTarget& Target() {
    platform::EnsureGuiApplication();
    static platform::gl::OffscreenTarget target(kWidth, kHeight);
    target.MakeCurrent();
    return target;
}

} // namespace

static void BM_PaintSpreadWhileDraggingAZone(benchmark::State& state) {
    Target();
    ProjectManager::Reset();
    auto page = std::make_shared<CanvasContent>();
    page->SetWidth(6000);
    page->SetHeight(3000);
    page->SetPageType("AlbumDouble");
    auto canvas = std::make_shared<OrvixCanvas>();
    canvas->SetPage(page);
    canvas->ScaleToFit(kWidth, kHeight);

    std::vector<std::shared_ptr<DropZone>> zones;
    for (int z = 0; z < kZones; ++z) {
        auto zone = DropZone::Create(0.02 + z * 0.33, 0.05, 0.3, 0.9, page->Id());
        page->AddChild(zone);
        zone->SetParentCanvas(canvas);
        std::vector<std::shared_ptr<Image>> images;
        for (int i = 0; i < kFramesPerZone; ++i)
            images.push_back(benchsupport::GradientPhotograph(z * kFramesPerZone + i));
        zone->BulkAddImages(images);
        zones.push_back(zone);
    }

    const auto dragged = zones[1];
    const int left = static_cast<int>(dragged->Left());
    const int top = static_cast<int>(dragged->Top());
    int step = 0;
    // The first frame uploads every photograph's texture: it is paid once when the spread opens,
    // not on every frame of a drag, and is left out.
    {
        platform::gl::BeginFrame();
        GLContext context(0, 0, kWidth, kHeight, 0);
        canvas->Draw(context, nullptr);
        platform::gl::Finish();
    }
    for (auto _ : state) {
        // A drag of 40 pixels to and fro.
        const int offset = step < 40 ? step : 80 - step;
        step = (step + 1) % 80;
        dragged->SetPosition(left + offset, top);
        platform::gl::BeginFrame();
        GLContext context(0, 0, kWidth, kHeight, 0);
        canvas->Draw(context, nullptr);
        platform::gl::Finish();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    canvas->SetPage(nullptr);
    page->SetChildren({});
    ProjectManager::Reset();
}
BENCHMARK(BM_PaintSpreadWhileDraggingAZone)->Unit(benchmark::kMillisecond)->UseRealTime();
