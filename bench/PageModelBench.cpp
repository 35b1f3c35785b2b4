// A frame's rendered crop is rebuilt on every edit (a drag step invalidates it), and a text box
// on every change of its text or the canvas width: both must stay well inside a frame's time at
// screen sizes, and the frame pipeline must scale to export sizes.
#include "model/dropzones/DropZone.h"
#include "model/page/CanvasContent.h"
#include "model/page/CanvasText.h"
#include "model/page/ImageFrame.h"
#include "model/page/PageWrite.h"
#include "model/page/PlacedFrame.h"
#include "model/page/PlacedText.h"
#include "model/project/Image.h"
#include "model/project/ProjectManager.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/Graphics.h"
#include "platform/GuiSession.h"
#include "tests/support/FakePageCanvas.h"

#include <benchmark/benchmark.h>

namespace {

std::shared_ptr<platform::Picture> Photo(int width, int height) {
    auto picture = platform::Picture::Create(width, height, 32);
    auto graphics = picture->Graphics();
    graphics->SetForeColor(0x00785028);
    graphics->FillOval(0, 0, width, height);
    return picture;
}

} // namespace

// Frame of state.range(0) x two thirds of it, sepia, contrast, mirrored and half transparent.
static void BM_RebuildFrameCache(benchmark::State& state) {
    platform::EnsureGuiApplication();
    const int width = static_cast<int>(state.range(0));
    auto image = std::make_shared<Image>(PersistenceManager::Instance(), Guid());
    image->SetOriginalSize(6000, 4000);
    image->SetProxyPicture(Photo(width * 2, width * 4 / 3));
    auto zone = DropZone::Create(PersistenceManager::Instance(), 0, 0, 1, 1, Guid());
    zone->AddImage(image, {});
    auto frame = zone->ImageFrames()[0];
    frame->SetRecolorType(GlobalDefs::EnumRecolorType::Sepia15, {});
    frame->SetContrast(20, {});
    frame->SetFlipHorizontally(true, {});
    frame->SetOpacity(0.5, {});
    // The frame as a view places it.
    PlacedFrame placed(frame);
    placed.SetSize(width, width * 2 / 3);
    for (auto _ : state) {
        placed.SetImageCache(nullptr);
        placed.DrawAlgorithm(nullptr, nullptr, nullptr, false, nullptr, GlobalDefs::EnumRecolorType::None);
        benchmark::DoNotOptimize(placed.ImageCache());
    }
}
BENCHMARK(BM_RebuildFrameCache)->Arg(600)->Arg(2400)->Unit(benchmark::kMillisecond);

// A three-line text box fitted to half of a 3000 x 2400 page shown 1200 pixels wide.
static void BM_RenderTextBox(benchmark::State& state) {
    platform::EnsureGuiApplication();
    auto page = std::make_shared<CanvasContent>(PersistenceManager::Instance());
    page->SetWidth(3000);
    page->SetHeight(2400);
    auto canvas = std::make_shared<testsupport::FakePageCanvas>(1200, 960);
    canvas->page = page;
    auto box = std::make_shared<CanvasText>(PersistenceManager::Instance(), page->Id());
    box->SetText("A wedding in June\nThe garden, the guests\nand the long evening", {});
    box->SetWidthPercent(0.5, {});
    box->SetCentre(0.5, 0.5, {});
    // The box as the canvas places it.
    PlacedText placed(box);
    for (auto _ : state) {
        box->SetTextSizeRatio(0, {});
        box->SetHeightPercent(0, {});
        placed.RenderCache(*canvas);
        benchmark::DoNotOptimize(placed.Cache());
    }
}
BENCHMARK(BM_RenderTextBox)->Unit(benchmark::kMillisecond);
