#pragma once
// The resolution a picture file says it is to be printed at, read from its own bytes: a JPEG's
// JFIF density (in dots per inch or per centimetre), else its EXIF XResolution; a PNG's pHYs
// chunk. The decoders give every picture they make the screen's 72 pixels per inch, so wherever
// a file's print resolution counts (a cover template's) it is read here. Any thread.
#include <optional>
#include <string_view>

namespace ImageHelper {

// Dots per inch, to the nearest whole one; nothing when the file does not say (a JFIF density of
// an aspect ratio only and no EXIF figure, no pHYs in metres) or is neither a JPEG nor a PNG.
std::optional<int> DeclaredResolution(std::string_view bytes);

} // namespace ImageHelper
