#include "imaging/helpers/PhotoIdentity.h"

#include "imaging/helpers/ExifTags.h"
#include "imaging/helpers/JPEGImporterMBS.h"
#include "imaging/helpers/XMPData.h"

#include <exception>

namespace ImageHelper {

PhotoIdentity ReadPhotoIdentity(std::string_view exif, std::string_view xmpPacket) {
    PhotoIdentity identity;
    const auto shot = ReadExifShotFields(exif);
    identity.CameraSerial = shot.BodySerialNumber;
    if (!shot.DateTimeOriginal.empty())
        identity.CaptureTime =
            shot.DateTimeOriginal + (shot.SubSecTimeOriginal.empty() ? "" : "." + shot.SubSecTimeOriginal);
    if (!xmpPacket.empty()) {
        try {
            XMPData xmp{std::filesystem::path()};
            xmp.ReadPacket(xmpPacket);
            identity.DocumentId = xmp.OriginalDocumentId();
        } catch (const std::exception&) {
            // A packet that cannot be read carries no id; the camera's fields may still tell.
        }
    }
    return identity;
}

PhotoIdentity ReadPhotoIdentity(const platform::FolderItem& file) {
    const auto header = ReadJPEGHeader(file.NativePath());
    return header ? ReadPhotoIdentity(header->EXIFData, header->XMPData) : PhotoIdentity{};
}

ShotMatch CompareShots(const PhotoIdentity& a, const PhotoIdentity& b) {
    const auto camera = [](const PhotoIdentity& id) {
        return !id.CameraSerial.empty() && !id.CaptureTime.empty();
    };
    if (camera(a) && camera(b))
        return a.CameraSerial == b.CameraSerial && a.CaptureTime == b.CaptureTime ? ShotMatch::Same
                                                                                  : ShotMatch::Different;
    if (!a.DocumentId.empty() && !b.DocumentId.empty())
        return a.DocumentId == b.DocumentId ? ShotMatch::Same : ShotMatch::Different;
    return ShotMatch::Unknown;
}

} // namespace ImageHelper
