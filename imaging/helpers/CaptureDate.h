#pragma once
// When a photo was taken, as far as its file tells: the earliest EXIF-style date
// ("YYYY:MM:DD HH:MM:SS" followed by a NUL byte) in the file's first 65536 bytes.
//
// Such a date is the camera's wall clock, with no zone of its own. Where the EXIF block gives the
// zone of a date field (OffsetTime, OffsetTimeOriginal, OffsetTimeDigitized), the date is that
// moment exactly; otherwise it is taken as the wall-clock time of this computer's zone, so that it
// reads as the camera showed it and compares rightly with file dates, which are real moments.
#include "core/types/Date.h"
#include "imaging/helpers/ExifTags.h"
#include "platform/FolderItem.h"

#include <optional>
#include <string_view>
#include <vector>

namespace ImageHelper {

inline constexpr std::size_t kCaptureDateSearchBytes = 65536;

// Every well-formed date in the bytes, in the order found. Dates that name no real moment (the
// zero dates cameras write for an unset clock, month 13, 25 o'clock) are left out: they would
// otherwise always be the earliest. A date whose text starts where one of `zones` says (At
// counted from the start of the bytes) is in that zone; the others are local wall-clock times.
std::vector<Date> FindExifDates(std::string_view bytes, const std::vector<ExifDateOffset>& zones = {});

// The earliest date of the file's first 65536 bytes, else the file's modification date; nothing
// for a folder or a file that cannot be read.
std::optional<Date> ReadCaptureDate(const platform::FolderItem& file);
// The same from the file's bytes already read (only the first 65536 are searched, the zones of
// the EXIF block among them); only the modification date comes from the file itself.
std::optional<Date> CaptureDateIn(std::string_view bytes, const platform::FolderItem& file);

} // namespace ImageHelper
