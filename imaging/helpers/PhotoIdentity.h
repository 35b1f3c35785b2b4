#pragma once
// What tells one photograph from another that bears the same file name (two camera bodies both
// write IMG_0001.JPG): the camera body's serial number with the capture time to the sub-second,
// or the document id of the original that the file's XMP carries. A copy of a photograph, or an
// edit of it exported again under its name, keeps them; another photograph does not.
#include "platform/FolderItem.h"

#include <string>
#include <string_view>

namespace ImageHelper {

struct PhotoIdentity {
    std::string CameraSerial; // the body's serial number
    std::string CaptureTime;  // when the shutter fired: the EXIF date with its fraction of a second
    std::string DocumentId;   // the original's XMP document id
};

// From a file's EXIF block and XMP packet as its markers hold them; empty fields where they have
// none.
PhotoIdentity ReadPhotoIdentity(std::string_view exif, std::string_view xmpPacket);
// From the file's leading marker segments; empty fields when it cannot be read.
PhotoIdentity ReadPhotoIdentity(const platform::FolderItem& file);

enum class ShotMatch { Same, Different, Unknown };
// By the camera (serial and capture time) when both photographs carry them, else by the
// original's document id when both carry one; Unknown when they carry nothing to compare.
ShotMatch CompareShots(const PhotoIdentity& a, const PhotoIdentity& b);

} // namespace ImageHelper
