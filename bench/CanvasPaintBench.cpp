// How fast the design canvas repaints an album spread of 30 framed photographs on the OpenGL
// surface while one of its drop zones is dragged: every frame moves the zone a step and paints
// the whole page, as the canvas does on every paint. Beside each frame, the same frame drawn by
// the drawing context alone: the page's ground filled and each frame's picture, as the canvas
// holds it for the view, drawn into the frame's rectangle (no crop, shadow or border), the least
// any canvas showing those photographs draws. "fps" is ours in frames per second,
// "drawing_fps" the drawing's and "to_drawing" our frame's time against the drawing's, for
// reading where the time goes. The goal is a drag at 120 frames a second or more ("goal_fps",
// "fps_to_goal"), on four cores beside 15 busy loops as well as on a quiet machine. Ours and the
// drawing take turns: the drawing after ours in one frame, before it in the next. Run under an X
// server with OpenGL (xvfb-run); glFinish is included in both so that the driver's work is counted.
#include "GradientPhotograph.h"
#include "ScratchHome.h"
#include "app/StorageWiring.h"
#include "canvas/design/OrvixCanvas.h"
#include "imaging/drawing/GLContext.h"
#include "model/dropzones/DropZone.h"
#include "model/dropzones/PlacedZone.h"
#include "model/page/CanvasContent.h"
#include "model/page/ImageFrame.h"
#include "model/page/PageWrite.h"
#include "model/page/PlacedFrame.h"
#include "model/project/Image.h"
#include "model/project/ProjectManager.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/GuiSession.h"
#include "platform/gl/GL.h"
#include "platform/gl/GLSurface.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 1200;
constexpr int kHeight = 600;
constexpr int kZones = 3;
constexpr int kFramesPerZone = 10;
constexpr double kGoalFps = 120;

// The anchor's frame: the drawing context alone draws the page's ground and each frame's picture
// into the frame's rectangle.
void DrawAlone(const CanvasContent& page, const std::vector<std::shared_ptr<PlacedZone>>& zones, int width,
               int height) {
    platform::gl::BeginFrame();
    GLContext context(0, 0, width, height, 0);
    context.SetForeColor(page.GetBackgroundColor().value);
    context.FillRect(0, 0, width, height);
    for (const auto& zone : zones)
        for (const auto& frame : zone->ImageFrames())
            if (const auto& picture = frame->ImageCache())
                context.DrawPicture(*picture, static_cast<int>(zone->Left() + frame->Left()),
                                    static_cast<int>(zone->Top() + frame->Top()),
                                    static_cast<int>(frame->Width()), static_cast<int>(frame->Height()), 0, 0,
                                    picture->Width(), picture->Height());
    platform::gl::Finish();
}

platform::gl::OffscreenTarget& Target() {
    platform::EnsureGuiApplication();
    static platform::gl::OffscreenTarget target(kWidth, kHeight);
    target.MakeCurrent();
    return target;
}

} // namespace

static void BM_PaintSpreadWhileDraggingAZone(benchmark::State& state) {
    Target();
    MakeStorageEngine(benchsupport::Connections());
    ProjectManager::Reset();
    auto page = std::make_shared<CanvasContent>(PersistenceManager::Instance());
    page->SetWidth(6000);
    page->SetHeight(3000);
    page->SetPageType("AlbumDouble");
    auto canvas = std::make_shared<OrvixCanvas>();
    canvas->SetPage(page);
    canvas->ScaleToFit(kWidth, kHeight);

    std::vector<std::shared_ptr<DropZone>> zones;
    for (int z = 0; z < kZones; ++z) {
        auto zone = DropZone::Create(page->Engine(), 0.02 + z * 0.33, 0.05, 0.3, 0.9, page->Id());
        page->AddChild(zone, PageWrite{});
        std::vector<std::shared_ptr<Image>> images;
        for (int i = 0; i < kFramesPerZone; ++i)
            images.push_back(benchsupport::GradientPhotograph(z * kFramesPerZone + i));
        zone->BulkAddImages(images, {});
        zones.push_back(zone);
    }

    // The zones as the canvas places them, which its paints keep up to date.
    std::vector<std::shared_ptr<PlacedZone>> placed;
    for (const auto& zone : zones)
        placed.push_back(canvas->Items().Placing(zone));
    const auto dragged = placed[1];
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
    // The drawing's first frame uploads its textures too.
    DrawAlone(*page, placed, kWidth, kHeight);
    double ours = 0;
    double drawing = 0;
    using Clock = std::chrono::steady_clock;
    const auto drawAlone = [&] {
        const auto start = Clock::now();
        DrawAlone(*page, placed, kWidth, kHeight);
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    std::size_t frameNumber = 0;
    for (auto _ : state) {
        const bool drawingFirst = frameNumber++ % 2 == 1;
        if (drawingFirst)
            drawing += drawAlone();
        // A drag of 40 pixels to and fro.
        const int offset = step < 40 ? step : 80 - step;
        step = (step + 1) % 80;
        const auto start = Clock::now();
        dragged->SetPosition(canvas->View(), left + offset, top, {});
        platform::gl::BeginFrame();
        GLContext context(0, 0, kWidth, kHeight, 0);
        canvas->Draw(context, nullptr);
        platform::gl::Finish();
        const std::chrono::duration<double> frame = Clock::now() - start;
        if (!drawingFirst)
            drawing += drawAlone();
        state.SetIterationTime(frame.count());
        ours += frame.count();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["fps"] = frames / ours;
    state.counters["drawing_fps"] = frames / drawing;
    state.counters["to_drawing"] = ours / drawing;
    state.counters["goal_fps"] = kGoalFps;
    state.counters["fps_to_goal"] = frames / ours / kGoalFps;
    canvas->SetPage(nullptr);
    page->SetChildren({}, PageWrite{});
    ProjectManager::Reset();
}
BENCHMARK(BM_PaintSpreadWhileDraggingAZone)->Unit(benchmark::kMillisecond)->UseManualTime();
