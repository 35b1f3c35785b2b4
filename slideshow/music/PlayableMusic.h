#pragma once
// Whether a music file holds sound the slideshow can play, judged from its own bytes before it
// joins the music library, whatever its name says: an MP3 of MPEG audio frames (after any ID3
// tag), an MP4 or M4A whose movie has a sound track and whose media data is there, a WAV whose
// format chunk describes its sound and whose data chunk holds it. A file that is empty, of another
// kind (a text file named .wav) or cut off before a second of its sound is refused: a show would
// play silent with it. Reads the headers and at most the first second of sound, never the whole
// file. Any thread.
#include "platform/FolderItem.h"

#include <string>

namespace SlideshowMusic {

inline constexpr const char* kEmptyFile = "the file is empty";
inline constexpr const char* kUnreadableFile = "the file cannot be read";
inline constexpr const char* kNotMusic = "it is not an MP3, MP4 or WAV music file";
inline constexpr const char* kNoSound = "it holds no sound that can be played: it is cut off or damaged";
// Less than this much sound is no music a show can play.
inline constexpr double kLeastSeconds = 1;

// Why the file cannot be played, one of the texts above; empty when it can.
std::string WhyNotPlayable(const platform::FolderItem& file);

} // namespace SlideshowMusic
