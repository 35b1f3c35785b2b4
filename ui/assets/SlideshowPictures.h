#pragma once
// The pictures of the slideshow's options: the import button, the marks of an imported and of a
// built-in track (the latter also the music-licensing footer's picture, a JPEG), and the
// playback and stop buttons of a track row, each with the picture it shows while the mouse is
// over it. The accessors open the files the build drew (MakeShippedIcons) on first use and keep
// them for the run; a missing file gives nothing and is tried again at the next call.
#include "ui/assets/StyledButtonPictures.h"

#include <memory>
#include <vector>

namespace platform {
class Picture;
}

namespace AssetLibrary {

std::shared_ptr<platform::Picture> ImportIcon();
std::shared_ptr<platform::Picture> MP3Icon();
std::shared_ptr<platform::Picture> MusicLicensingIcon();
std::shared_ptr<platform::Picture> PlaybackIcon();
std::shared_ptr<platform::Picture> PlaybackHoverIcon();
std::shared_ptr<platform::Picture> StopPlaybackIcon();
std::shared_ptr<platform::Picture> StopPlaybackHoverIcon();

// The file name of each picture above with its drawing, for the build's drawing program.
const std::vector<DrawnPicture>& SlideshowPictureFiles();

} // namespace AssetLibrary
