#include "ui/assets/SlideshowPictures.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/assets/ShippedIcons.h"

namespace AssetLibrary {
namespace {

constexpr int kSlideshowSize = 24;
constexpr platform::Colour kSlideshowNormal = 0x777777;
constexpr platform::Colour kSlideshowHover = 0x63A7C1;

// An arrow into an open tray.
std::shared_ptr<platform::Picture> DrawImport() {
    const auto [picture, g] = StartSketch(kSlideshowSize, kSlideshowSize, 0x333333);
    g->SetPenWidth(2);
    g->DrawLine(12, 2, 12, 14);
    g->DrawLine(7, 9, 12, 14);
    g->DrawLine(12, 14, 17, 9);
    g->DrawLine(3, 15, 3, 21);
    g->DrawLine(3, 21, 21, 21);
    g->DrawLine(21, 21, 21, 15);
    return picture;
}

// A musical note: two heads joined by a beam.
void Note(platform::Graphics& g, int x, int y) {
    g.FillOval(x, y + 12, 7, 5);
    g.FillOval(x + 10, y + 10, 7, 5);
    g.FillRect(x + 5, y, 2, 15);
    g.FillRect(x + 15, y - 2, 2, 15);
    g.FillRect(x + 5, y - 2, 12, 3);
}

std::shared_ptr<platform::Picture> DrawMP3() {
    const auto [picture, g] = StartSketch(kSlideshowSize, kSlideshowSize, 0x333333);
    Note(*g, 3, 4);
    return picture;
}

// A note on the theme blue: the built-in tracks' mark and the licensing footer's picture.
std::shared_ptr<platform::Picture> DrawMusicLicensing() {
    auto picture = platform::Picture::Create(48, 48, 32);
    const auto g = picture->Graphics();
    g->SetAntiAlias(true);
    g->SetForeColor(0x63A7C1);
    g->FillRect(0, 0, 48, 48);
    g->SetForeColor(0xFFFFFF);
    Note(*g, 14, 14);
    return picture;
}

std::shared_ptr<platform::Picture> DrawPlayback(platform::Colour ink) {
    const auto [picture, g] = StartSketch(kSlideshowSize, kSlideshowSize, ink);
    for (int x = 6; x <= 20; ++x) {
        const int half = (20 - x) / 2;
        g->DrawLine(x, 12 - half, x, 12 + half);
    }
    return picture;
}
std::shared_ptr<platform::Picture> DrawPlaybackNormal() {
    return DrawPlayback(kSlideshowNormal);
}
std::shared_ptr<platform::Picture> DrawPlaybackHover() {
    return DrawPlayback(kSlideshowHover);
}

std::shared_ptr<platform::Picture> DrawStop(platform::Colour ink) {
    const auto [picture, g] = StartSketch(kSlideshowSize, kSlideshowSize, ink);
    g->FillRoundRect(6, 6, 12, 12, 3, 3);
    return picture;
}
std::shared_ptr<platform::Picture> DrawStopNormal() {
    return DrawStop(kSlideshowNormal);
}
std::shared_ptr<platform::Picture> DrawStopHover() {
    return DrawStop(kSlideshowHover);
}

const std::vector<DrawnPicture> kSlideshowPictures = {
    {"ImportIcon.png", DrawImport},
    {"MP3Icon.png", DrawMP3},
    {"MusicLicensingIcon.jpg", DrawMusicLicensing},
    {"Playback.png", DrawPlaybackNormal},
    {"PlaybackHover.png", DrawPlaybackHover},
    {"StopPlayback.png", DrawStopNormal},
    {"StopPlaybackHover.png", DrawStopHover},
};

} // namespace

const std::vector<DrawnPicture>& SlideshowPictureFiles() {
    return kSlideshowPictures;
}

// clang-format off
std::shared_ptr<platform::Picture> ImportIcon() { return KeptShipped("ImportIcon.png"); }
std::shared_ptr<platform::Picture> MP3Icon() { return KeptShipped("MP3Icon.png"); }
std::shared_ptr<platform::Picture> MusicLicensingIcon() { return KeptShipped("MusicLicensingIcon.jpg"); }
std::shared_ptr<platform::Picture> PlaybackIcon() { return KeptShipped("Playback.png"); }
std::shared_ptr<platform::Picture> PlaybackHoverIcon() { return KeptShipped("PlaybackHover.png"); }
std::shared_ptr<platform::Picture> StopPlaybackIcon() { return KeptShipped("StopPlayback.png"); }
std::shared_ptr<platform::Picture> StopPlaybackHoverIcon() { return KeptShipped("StopPlaybackHover.png"); }
// clang-format on

} // namespace AssetLibrary
