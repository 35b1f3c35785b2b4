// Picture copies feed textures and large exports: the masked copy must move pixels directly
// rather than draw, and rotating or rendering text must stay fast enough for interactive editing.
#include "core/extensions/PictureExtensions.h"
#include "core/extensions/TextPictures.h"
#include "platform/Graphics.h"
#include "platform/GuiSession.h"

#include <benchmark/benchmark.h>

namespace {

std::shared_ptr<platform::Picture> Photo(int width, int height) {
    auto picture = platform::Picture::Create(width, height);
    auto graphics = picture->Graphics();
    graphics->SetForeColor(platform::RGB(120, 80, 40));
    graphics->FillOval(0, 0, width, height);
    return picture;
}

} // namespace

static void BM_CopyPixelsIntoOpaquePicture(benchmark::State& state) {
    platform::EnsureGuiApplication();
    auto source = Photo(2400, 1600);
    auto target = platform::Picture::Create(2400, 1600, 32);
    for (auto _ : state)
        benchmark::DoNotOptimize(target->CopyPixelsFrom(*source, 0, 0, 0, 0, 2400, 1600));
}
BENCHMARK(BM_CopyPixelsIntoOpaquePicture)->Unit(benchmark::kMillisecond);

static void BM_DrawIntoOpaquePicture(benchmark::State& state) {
    platform::EnsureGuiApplication();
    auto source = Photo(2400, 1600);
    auto target = platform::Picture::Create(2400, 1600, 32);
    for (auto _ : state)
        target->Graphics()->DrawPicture(*source, 0, 0);
}
BENCHMARK(BM_DrawIntoOpaquePicture)->Unit(benchmark::kMillisecond);

static void BM_CopyWithMask(benchmark::State& state) {
    platform::EnsureGuiApplication();
    auto source = Photo(2400, 1600);
    for (auto _ : state)
        benchmark::DoNotOptimize(Extensions::CopyWithMask(source));
}
BENCHMARK(BM_CopyWithMask)->Unit(benchmark::kMillisecond);

static void BM_RotateFreeAngle(benchmark::State& state) {
    platform::EnsureGuiApplication();
    auto source = Photo(1200, 800);
    for (auto _ : state)
        benchmark::DoNotOptimize(Extensions::Rotate(source, 12.5));
}
BENCHMARK(BM_RotateFreeAngle)->Unit(benchmark::kMillisecond);

static void BM_TextToPicture(benchmark::State& state) {
    platform::EnsureGuiApplication();
    auto graphics = platform::Picture::Create(1, 1)->Graphics();
    graphics->SetTextSize(36);
    const std::string text = "Emma & James, the fourteenth of June, a summer wedding by the lake";
    for (auto _ : state)
        benchmark::DoNotOptimize(Extensions::TextToPicture(graphics, text, 600, 0, 0));
}
BENCHMARK(BM_TextToPicture)->Unit(benchmark::kMillisecond);
