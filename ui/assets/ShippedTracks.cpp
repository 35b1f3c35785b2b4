#include "ui/assets/ShippedTracks.h"

#include "platform/ResourcesFolder.h"
#include "platform/Sound.h"

#include <cstdio>

namespace AssetLibrary {
namespace {

std::shared_ptr<platform::Sound> OpenTrack(int track) {
    const auto folder = platform::ResourcesFolder();
    const auto file = folder ? folder->Child(SlideshowTrackFile(track)) : std::nullopt;
    return file ? platform::Sound::Open(*file) : nullptr;
}

template <int Track> std::shared_ptr<platform::Sound> KeptTrack() {
    static const auto sound = OpenTrack(Track);
    return sound;
}

} // namespace

std::string SlideshowTrackKey(int track) {
    char key[32];
    std::snprintf(key, sizeof key, "slideshow_track_%02d", track);
    return key;
}

std::string SlideshowTrackFile(int track) {
    return SlideshowTrackKey(track) + ".wav";
}

std::shared_ptr<platform::Sound> SlideshowTrack1() {
    return KeptTrack<1>();
}
std::shared_ptr<platform::Sound> SlideshowTrack2() {
    return KeptTrack<2>();
}
std::shared_ptr<platform::Sound> SlideshowTrack3() {
    return KeptTrack<3>();
}
std::shared_ptr<platform::Sound> SlideshowTrack4() {
    return KeptTrack<4>();
}
std::shared_ptr<platform::Sound> SlideshowTrack5() {
    return KeptTrack<5>();
}
std::shared_ptr<platform::Sound> SlideshowTrack6() {
    return KeptTrack<6>();
}
std::shared_ptr<platform::Sound> SlideshowTrack7() {
    return KeptTrack<7>();
}
std::shared_ptr<platform::Sound> SlideshowTrack8() {
    return KeptTrack<8>();
}
std::shared_ptr<platform::Sound> SlideshowTrack9() {
    return KeptTrack<9>();
}
std::shared_ptr<platform::Sound> SlideshowTrack10() {
    return KeptTrack<10>();
}

} // namespace AssetLibrary
