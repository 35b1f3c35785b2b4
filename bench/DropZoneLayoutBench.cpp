// Layout of a drop zone with the automatic line count (a trial layout per candidate count), as
// the designer runs it on every change of a zone.
#include "model/dropzones/DropZone.h"
#include "model/dropzones/PlacedZone.h"
#include "model/page/CanvasContent.h"
#include "model/page/ImageFrame.h"
#include "model/page/PageWrite.h"
#include "model/project/Image.h"
#include "persistence/engine/PersistenceManager.h"
#include "tests/support/FakePageCanvas.h"

#include <benchmark/benchmark.h>

// state.range(0) frames of mixed landscape and portrait images in a 1000 x 600 zone of a 12 x 8 inch
// spread at 300 dpi, shown at a third of its size.
static void BM_GenerateLayoutAutoLineCount(benchmark::State& state) {
    auto page = std::make_shared<CanvasContent>(PersistenceManager::Instance());
    page->SetWidth(3600);
    page->SetHeight(2400);
    auto canvas = std::make_shared<testsupport::FakePageCanvas>(1200, 800);
    canvas->page = page;
    auto zone = DropZone::Create(page->Engine(), 0, 0, 1000.0 / 1200, 600.0 / 800, page->Id());
    zone->SetImageBuffer(0.01, {});
    for (int i = 0; i < state.range(0); ++i) {
        auto image = std::make_shared<Image>(PersistenceManager::Instance(), Guid());
        image->SetOriginalSize(i % 3 == 0 ? 2000 : 3000, i % 3 == 0 ? 3000 : 2000);
        zone->AddImageFrame(ImageFrame::Create(image, zone), {});
    }
    // The zone as the canvas places it.
    PlacedZone placed(zone);
    placed.PlaceOn(*canvas);
    for (auto _ : state) {
        placed.GenerateLayout();
        benchmark::DoNotOptimize(placed.LineCount());
    }
}
BENCHMARK(BM_GenerateLayoutAutoLineCount)
    ->Arg(1)
    ->Arg(5)
    ->Arg(10)
    ->Arg(20)
    ->Arg(35)
    ->Arg(50)
    ->Unit(benchmark::kMicrosecond);
