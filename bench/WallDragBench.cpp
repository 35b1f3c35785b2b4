// How fast the wall view shows a canvas being dragged across a living-room wall of 16 framed
// photographs, 1200 x 600 pixels on the OpenGL surface: every frame moves the canvas a step as
// the selection's border drag does, prepares the view as the window does before a paint, and
// paints what the step asked to repaint. Beside each frame, the same frame drawn by the drawing
// context alone: over each area the step asked to repaint, the room's photograph and the part of
// each canvas's rendered picture (as the view holds it) that reaches into it, the least any wall
// showing those canvases draws. "fps" is ours in frames per second, "drawing_fps" the drawing's and
// "to_drawing" our frame's time against the drawing's. The goal is a frame of a 60 Hz screen,
// 16 ms, put as a ratio so that a loaded machine slows both sides: on a quiet machine the drawing
// alone takes about 0.45 ms, so "to_drawing" at most 35 (ours prepares the view and draws the
// shadows and the selection too, about twice the drawing). Run under an X server with OpenGL
// (xvfb-run); glFinish is included in both so that the driver's work is counted.
#include "GradientPhotograph.h"
#include "ScratchHome.h"
#include "app/StorageWiring.h"
#include "core/drawing/Texture.h"
#include "core/events/EventManager.h"
#include "gallery/data/CanvasData.h"
#include "gallery/data/FrameData.h"
#include "gallery/data/WallData.h"
#include "gallery/wall/FrameControl.h"
#include "gallery/wall/WallSelectTool.h"
#include "gallery/wall/WallView.h"
#include "imaging/drawing/GLContext.h"
#include "model/dropzones/DropZone.h"
#include "model/page/PageWrite.h"
#include "model/project/Image.h"
#include "model/project/ProjectManager.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/gallery/CanvasSizeData.h"
#include "persistence/gallery/WallTemplateData.h"
#include "platform/GuiSession.h"
#include "platform/Picture.h"
#include "platform/gl/GL.h"
#include "platform/gl/GLSurface.h"
#include "ui/core/FlatUIRoot.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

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
    auto page = std::make_shared<GD::Data::CanvasData>(PersistenceManager::Instance());
    auto size = std::make_shared<GD::Data::CanvasSizeData>(PersistenceManager::Instance());
    size->SetWidth(16);
    size->SetHeight(12);
    page->SetSize(size);
    auto zone = DropZone::Create(page->Engine(), 0, 0, 1, 1, page->Id());
    zone->AddImage(benchsupport::GradientPhotograph(seed), {});
    zone->SetFill(true, {});
    page->AddChild(zone, PageWrite{});
    auto frame = std::make_shared<GD::Data::FrameData>(PersistenceManager::Instance());
    frame->SetContent(page);
    frame->SetWall(wall);
    frame->MoveTo(x, y);
    wall->AddChild(frame);
    return frame;
}

// The anchor's frame: over each repainted area of the view, the room's photograph and the parts of
// the canvases' rendered pictures that reach into it.
void DrawAlone(GD::UI::WallView& view, const GD::Data::WallData& wall, const Texture& room,
               const std::vector<platform::Rect>& areas) {
    platform::gl::BeginFrame();
    GLContext context(0, 0, kWidth, kHeight, 0);
    const double roomX = static_cast<double>(room.Width()) / kWidth;
    const double roomY = static_cast<double>(room.Height()) / kHeight;
    for (const auto& area : areas) {
        context.DrawPicture(room, area.Left, area.Top, area.Width, area.Height,
                            static_cast<int>(area.Left * roomX), static_cast<int>(area.Top * roomY),
                            static_cast<int>(area.Width * roomX), static_cast<int>(area.Height * roomY));
        for (const auto& frame : wall.Children()) {
            const auto picture = frame ? frame->CacheTexture() : nullptr;
            if (!picture)
                continue;
            const auto at = view.InchToPixel(frame->GetBounds());
            const int left = std::max(area.Left, static_cast<int>(at.X));
            const int top = std::max(area.Top, static_cast<int>(at.Y));
            const int right = std::min(area.Left + area.Width, static_cast<int>(at.X + at.Width));
            const int bottom = std::min(area.Top + area.Height, static_cast<int>(at.Y + at.Height));
            if (right <= left || bottom <= top || at.Width <= 0 || at.Height <= 0)
                continue;
            const double sx = picture->Width() / at.Width;
            const double sy = picture->Height() / at.Height;
            context.DrawPicture(*picture, left, top, right - left, bottom - top,
                                static_cast<int>((left - at.X) * sx), static_cast<int>((top - at.Y) * sy),
                                static_cast<int>((right - left) * sx), static_cast<int>((bottom - top) * sy));
        }
    }
    platform::gl::Finish();
}

} // namespace

static void BM_WallDragStep(benchmark::State& state) {
    Target();
    // The project manager is made of the storage the program makes at start-up.
    MakeStorageEngine(benchsupport::Connections());
    ProjectManager::Reset();
    EventManager bus;
    auto wall = std::make_shared<GD::Data::WallData>(PersistenceManager::Instance());
    const auto roomPicture = platform::Picture::Create(3000, 1500, 32);
    wall->SetWallTemplate(std::make_shared<GD::Data::WallTemplateData>(
        PersistenceManager::Instance(), roomPicture, nullptr, 0, 0, 3000, 0, 200, 0.1, 0.9, 0.1, 0.9, ""));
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
    // The drawing's room, made once as the view makes its own.
    const Texture room(roomPicture, kWidth, kHeight);
    // Its first frame uploads its textures, as the view's first frames did.
    DrawAlone(*view, *wall, room, {platform::Rect{0, 0, kWidth, kHeight}});
    using Clock = std::chrono::steady_clock;
    double ours = 0;
    double drawing = 0;
    int step = 0;
    for (auto _ : state) {
        // A drag of 2 inches a step to and fro along its row, snapping to its neighbour at the far
        // end.
        const int dx = step < 4 ? 12 : -12;
        step = (step + 1) % 8;
        const auto start = Clock::now();
        window->areas.clear();
        view->Selecting().DragCanvases(*control, 0, 0, dx, 0);
        frame(FlatUIRoot::FlatUIRoot::RectsToAABBs(window->areas));
        const auto drawn = Clock::now();
        DrawAlone(*view, *wall, room, window->areas);
        const std::chrono::duration<double> ourFrame = drawn - start;
        const std::chrono::duration<double> alone = Clock::now() - drawn;
        state.SetIterationTime(ourFrame.count());
        ours += ourFrame.count();
        drawing += alone.count();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["fps"] = frames / ours;
    state.counters["drawing_fps"] = frames / drawing;
    state.counters["to_drawing"] = ours / drawing;
    view->SetWall(nullptr);
    window->ClearChildren();
    ProjectManager::Reset();
}
BENCHMARK(BM_WallDragStep)->Unit(benchmark::kMillisecond)->UseManualTime();
