#pragma once
// The few EXIF fields the program reads or corrects, found in the TIFF block of a JPEG's APP1
// "Exif" segment. Blocks may come with or without their "Exif\0\0" header. A damaged block, a
// field of an unexpected type or one pointing outside the block counts as absent: nothing here
// reads or writes outside the block.
#include "imaging/helpers/JPEGSegments.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ImageHelper {

// How the stored pixels are to be turned to show the photograph as the camera saw it: the TIFF
// Orientation, 1 (as stored) to 8. 1 when the block has none or an invalid one.
int ReadExifOrientation(std::string_view exif);

// The picture's horizontal density in dots per inch, from XResolution and ResolutionUnit (2 inches,
// the default, or 3 centimetres); nothing when the block has none, a zero one, or no unit.
std::optional<double> ReadExifResolution(std::string_view exif);

// True for the orientations that turn the picture a quarter (5 to 8): the photograph as shown is
// as wide as the stored picture is high.
bool OrientationSwapsSides(int orientation);

// A date field of the block that the block also gives a time zone for (DateTime with
// OffsetTime, DateTimeOriginal with OffsetTimeOriginal, DateTimeDigitized with
// OffsetTimeDigitized).
struct ExifDateOffset {
    std::size_t At = 0; // where the date's text starts, counted from the start of `exif`
    int UtcMinutes = 0; // the offset from UTC of the camera's clock: +02:00 gives 120
};
std::vector<ExifDateOffset> ReadExifDateOffsets(std::string_view exif);

// The fields of the Exif directory that tell one camera's shot from another's.
struct ExifShotFields {
    std::string BodySerialNumber;   // 0xA431
    std::string DateTimeOriginal;   // 0x9003, "YYYY:MM:DD HH:MM:SS"
    std::string SubSecTimeOriginal; // 0x9291, the fraction of its second as digits
};
// Each ASCII field as its text, trailing NULs and blanks cut; empty when absent.
ExifShotFields ReadExifShotFields(std::string_view exif);

// The block as it must stand in a file written from the picture, upright, at width x height
// pixels and the given density: Orientation 1, XResolution and YResolution the density
// (ResolutionUnit following the writer's unit: 1 dots per inch, 2 dots per centimetre, 0 none),
// ImageWidth/ImageLength and PixelXDimension/PixelYDimension the written size; the thumbnail
// directory is let go, since its small picture shows the photograph as it was. Fields the block
// lacks stay absent; a block that cannot be parsed comes back unchanged.
std::string ExifForWrittenPicture(std::string exif, int width, int height, int resolutionUnit, int xDensity,
                                  int yDensity);

} // namespace ImageHelper
