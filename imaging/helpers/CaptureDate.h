#pragma once
// When a photo was taken, as far as its file tells: the earliest EXIF-style date
// ("YYYY:MM:DD HH:MM:SS" followed by a NUL byte) in the file's first 65536 bytes.
#include "core/types/Date.h"
#include "platform/FolderItem.h"

#include <optional>
#include <string_view>
#include <vector>

namespace ImageHelper {

inline constexpr std::size_t kCaptureDateSearchBytes = 65536;

// Every well-formed date in the bytes, in the order found. Dates that name no real moment (the
// zero dates cameras write for an unset clock, month 13, 25 o'clock) are left out: they would
// otherwise always be the earliest.
std::vector<Date> FindExifDates(std::string_view bytes);

// The earliest date of the file's first 65536 bytes, else the file's modification date; nothing
// for a folder or a file that cannot be read.
std::optional<Date> ReadCaptureDate(const platform::FolderItem& file);
// The same from the file's bytes already read (only the first 65536 are searched); only the
// modification date comes from the file itself.
std::optional<Date> CaptureDateIn(std::string_view bytes, const platform::FolderItem& file);

// EXIF (a TIFF block, with or without its "Exif\0\0" header) with its Orientation set to 1: a
// picture written upright must not be turned again by the reader. Blocks without an orientation,
// or that cannot be parsed, come back unchanged.
std::string WithUprightOrientation(std::string exif);

} // namespace ImageHelper
