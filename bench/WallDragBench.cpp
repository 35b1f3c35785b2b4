// How fast the wall view shows a canvas being dragged across a living-room wall of 16 framed
// photographs, 1200 x 600 pixels on the OpenGL surface: every frame moves the canvas a step as
// the selection's border drag does, prepares the view as the window does before a paint, and
// paints what the step asked to repaint. The "fps" counter is frames per second. Run under an X
// server with OpenGL (xvfb-run); glFinish is included so that the driver's work is counted.
#include "GradientPhotograph.h"
#include "core/events/EventManager.h"
#include "gallery/data/CanvasData.h"
#include "gallery/data/FrameData.h"
#include "gallery/data/WallData.h"
#include "gallery/wall/FrameControl.h"
#include "gallery/wall/WallSelectTool.h"
#include "gallery/wall/WallView.h"
#include "imaging/drawing/GLContext.h"
#include "model/dropzones/DropZone.h"
#include "model/project/Image.h"
#include "model/project/ProjectManager.h"
#include "persistence/gallery/CanvasSizeData.h"
#include "persistence/gallery/WallTemplateData.h"
#include "platform/GuiSession.h"
#include "platform/Picture.h"
#include "platform/gl/GL.h"
#include "platform/gl/GLSurface.h"
#include "ui/core/FlatUIRoot.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kWidth = 1200;
constexpr int kHeight = 600;
constexpr int kColumns = 8;
constexpr int kRows = 2;

platform::gl::OffscreenTarget& Target() {
    platform::EnsureGuiApplication();
    static platform::gl::OffscreenTarget target(kWidth, kHeight);
    target.MakeCurrent();
    return target;
}

// The window the view sits in: it keeps the areas its children ask to repaint.
class RepaintedAreas : public FlatUIObject {
public:
    using FlatUIObject::Invalidate;
    void Invalidate(const platform::Rect& area) override { areas.push_back(area); }
    std::vector<platform::Rect> areas;
};

std::shared_ptr<GD::Data::FrameData> HungCanvas(const std::shared_ptr<GD::Data::WallData>& wall, double x,
                                                double y, int seed) {
    auto page = std::make_shared<GD::Data::CanvasData>();
    auto size = std::make_shared<GD::Data::CanvasSizeData>();
    size->SetWidth(16);
    size->SetHeight(12);
    page->SetSize(size);
    auto zone = DropZone::Create(0, 0, 1, 1, page->Id());
    zone->AddImage(benchsupport::GradientPhotograph(seed));
    zone->SetFill(true);
    page->AddChild(zone);
    auto frame = std::make_shared<GD::Data::FrameData>();
    frame->SetContent(page);
    frame->SetWall(wall);
    frame->MoveTo(x, y);
    wall->AddChild(frame);
    return frame;
}

} // namespace

static void BM_WallDragStep(benchmark::State& state) {
    Target();
    ProjectManager::Reset();
    EventManager bus;
    auto wall = std::make_shared<GD::Data::WallData>();
    wall->SetWallTemplate(std::make_shared<GD::Data::WallTemplateData>(
        platform::Picture::Create(3000, 1500, 32), nullptr, 0, 0, 3000, 0, 200, 0.1, 0.9, 0.1, 0.9, ""));
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column)
            HungCanvas(wall, 10 + column * 22, 20 + row * 40, row * kColumns + column);
    const auto window = std::make_shared<RepaintedAreas>();
    window->SetWidth(kWidth);
    window->SetHeight(kHeight);
    const auto view = std::make_shared<GD::UI::WallView>();
    view->SetWall(wall);
    view->SetWidth(kWidth);
    view->SetHeight(kHeight);
    window->AddChild(view);
    const auto dragged = wall->Children()[1];
    const auto control = std::make_shared<GD::UI::FrameControl>(dragged);
    view->SetPrimaryControl(control);

    const auto frame = [&](const std::vector<Math::AABB>& areas) {
        window->PrepareToPaint();
        platform::gl::BeginFrame();
        GLContext context(0, 0, kWidth, kHeight, 0);
        window->Paint({context, areas, 0, {}, {}});
        platform::gl::Finish();
    };
    // The first frame renders every page and uploads its texture: it is paid once when the wall
    // opens, not on every frame of a drag, and is left out.
    const std::vector<Math::AABB> whole{Math::AABB(0, 0, kWidth, kHeight)};
    frame(whole);
    frame(whole);
    int step = 0;
    for (auto _ : state) {
        // A drag of 2 inches a step to and fro along its row, snapping to its neighbour at the far
        // end.
        const int dx = step < 4 ? 12 : -12;
        step = (step + 1) % 8;
        window->areas.clear();
        view->Selecting().DragCanvases(*control, 0, 0, dx, 0);
        frame(FlatUIRoot::FlatUIRoot::RectsToAABBs(window->areas));
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    view->SetWall(nullptr);
    window->ClearChildren();
    ProjectManager::Reset();
}
BENCHMARK(BM_WallDragStep)->Unit(benchmark::kMillisecond)->UseRealTime();
