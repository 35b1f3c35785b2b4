#include "ui/assets/ShippedIcons.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/ResourcesFolder.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace AssetLibrary {

std::shared_ptr<platform::Picture> OpenShipped(const char* name) {
    const auto folder = platform::ResourcesFolder();
    if (!folder)
        return nullptr;
    const auto file = folder->Child(name);
    return file ? platform::Picture::Open(*file) : nullptr;
}

std::shared_ptr<platform::Picture> KeptShipped(const char* name) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<platform::Picture>> kept;
    // Held while the file is read, so two first calls open it once and share one picture.
    std::lock_guard hold(mutex);
    if (const auto found = kept.find(name); found != kept.end())
        return found->second;
    auto picture = OpenShipped(name);
    // A picture that could not be opened is not kept: the next call tries the file again.
    if (picture)
        kept.emplace(name, picture);
    return picture;
}

Sketch StartSketch(int width, int height, platform::Colour ink) {
    Sketch sketch{platform::Picture::Create(width, height), nullptr};
    sketch.g = sketch.picture->Graphics();
    sketch.g->SetAntiAlias(true);
    sketch.g->SetForeColor(ink);
    return sketch;
}

std::shared_ptr<platform::Picture> DownArrow() {
    return KeptShipped(kDownArrowFile);
}

std::shared_ptr<platform::Picture> MiniCheckIcon() {
    return KeptShipped(kMiniCheckIconFile);
}

std::shared_ptr<platform::Picture> AddImagesIcon() {
    return KeptShipped(kAddImagesIconFile);
}

std::shared_ptr<platform::Picture> DrawDownArrow() {
    // 14 x 8: each row two pixels narrower on both sides than the one above.
    constexpr int kWidth = 14;
    constexpr int kHeight = 8;
    auto picture = platform::Picture::Create(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = y; x < kWidth - y; ++x)
            picture->SetPixel(x, y, 0x000000);
    return picture;
}

std::shared_ptr<platform::Picture> DrawMiniCheckIcon() {
    constexpr int kSize = 12;
    auto picture = platform::Picture::Create(kSize, kSize);
    const auto g = picture->Graphics();
    g->SetAntiAlias(true);
    g->SetForeColor(0x333333);
    g->SetPenWidth(2);
    g->DrawLine(2, 6, 5, 9);
    g->DrawLine(5, 9, 10, 3);
    return picture;
}

std::shared_ptr<platform::Picture> DrawAddImagesIcon() {
    // 96 x 96: a frame with a mountain inside, and a plus in a disc over its lower right corner.
    constexpr int kSize = 96;
    auto picture = platform::Picture::Create(kSize, kSize);
    const auto g = picture->Graphics();
    g->SetAntiAlias(true);
    g->SetForeColor(0x333333);
    g->SetPenWidth(6);
    g->DrawRect(6, 14, 66, 54);
    g->DrawLine(14, 58, 32, 36);
    g->DrawLine(32, 36, 44, 50);
    g->DrawLine(44, 50, 52, 42);
    g->DrawLine(52, 42, 64, 58);
    g->FillOval(50, 50, 40, 40);
    g->SetForeColor(0xFFFFFF);
    g->FillRect(67, 58, 6, 24);
    g->FillRect(58, 67, 24, 6);
    return picture;
}

} // namespace AssetLibrary
