#pragma once
// Bringing photographs in from their files: decoding, what an imported photograph keeps of its
// file (proxy, capture date, metadata), full-resolution large pictures in a working profile and
// print lengths in pixels.
#include "core/types/Date.h"
#include "imaging/helpers/JPEGImporterMBS.h"
#include "imaging/helpers/LargePictureObject.h"
#include "platform/FolderItem.h"
#include "platform/Picture.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ImageHelper {

inline constexpr int kProxySize = 1500;

// Decodes the file (reduced in the decoder to a long side of at least targetLongSide when it is
// above 0); on failure logs the reason and, with retry, tries once more. Nothing when it
// cannot be decoded. A file that decodes with damage, or whose colour profile cannot be used,
// is decoded all the same, with the reason logged.
//
// With `bytes`, the decoding works on the file's content in memory: what the caller read into
// it already, else the file read into it here; a retry reads the file into it afresh (a file
// still being written may be whole by then). The caller then holds the bytes that decoded, from
// which it can take the header, dates and XMP without opening the file again.
std::unique_ptr<JPEGImporterMBS> ImportPictureAux(const platform::FolderItem& file, bool retry,
                                                  int targetLongSide = 0, std::string* bytes = nullptr);

// What an imported photograph keeps of its file, all taken from one read of it.
struct PhotoFile {
    // Upright, at most kProxySize pixels on its long side (ProxySize), in the working profile.
    std::shared_ptr<platform::Picture> Proxy;
    int OriginalWidth = 0; // the photograph's full size, upright
    int OriginalHeight = 0;
    // The earliest EXIF-style date of the first 65536 bytes, else the file's modification date.
    std::optional<Date> CaptureDate;
    // The blocks as the file's markers hold them: ICC profile, EXIF and XMP packet.
    std::string ProfileData;
    std::string ExifData;
    std::string XMPData;
    // From the XMP packet: the rating and the dc:subject keyword names. A file without XMP has
    // none; when the packet cannot be read they are empty and MetadataError says why.
    std::int32_t Rating = 0;
    std::vector<std::string> Keywords;
    std::string MetadataError;
    // The decoder's warning when the compressed data is damaged (the file cut short, say) and
    // part of the picture was made up; empty for a sound file.
    std::string Damage;
};

// The proxy's size for a photograph of width x height: the long side made kProxySize (the other
// in proportion, truncated), or the photograph's own size when it is no larger.
std::pair<int, int> ProxySize(int width, int height);

// The photograph in the file, decoded as ImportPictureAux does with a retry. `bytes` is the
// file's content when the caller has read it already (empty to have it read here). Nothing when
// the file cannot be decoded or its colours cannot be brought into the working profile (the
// reason is logged, and given in `failure` when it is the decoder's). `beforeHolding`, when set,
// is told what the decoding will hold beside the file's bytes before it takes that memory (see
// JPEGImporterMBS::BeforeHolding).
std::optional<PhotoFile> ReadPhotoFile(const platform::FolderItem& file, std::string bytes = {},
                                       std::string* failure = nullptr,
                                       const std::function<void(std::int64_t)>& beforeHolding = {});

// The file in the output profile at full resolution, or, when minWidth and minHeight are both
// above 0, at the smallest of the decoder's reductions (1/8 to 1) that still covers
// minWidth x minHeight, enlarged when even the full size does not. Nothing when the file cannot
// be decoded or converted.
std::shared_ptr<LargePictureObject> LoadLargePicture(const platform::FolderItem& file,
                                                     const std::string& outputProfileData, int minWidth,
                                                     int minHeight);
// The same as a platform picture; a picture that needs no enlarging is the decoder's own,
// converted where it lies, never copied.
std::shared_ptr<platform::Picture> LoadFullPicture(const platform::FolderItem& file,
                                                   const std::string& outputProfileData, int minWidth,
                                                   int minHeight);
// The file in the output profile at the smallest of the decoder's reductions that covers
// minWidth x minHeight, or at full size when even that does not: never enlarged, for callers that
// resample the picture to what they draw in one pass (an enlarged copy in between would cost more
// than the draw and blur the picture twice). The decoder's own picture, converted where it lies.
std::shared_ptr<platform::Picture> LoadDecodedPicture(const platform::FolderItem& file,
                                                      const std::string& outputProfileData, int minWidth,
                                                      int minHeight);

// A length in "Pixels", "Inches", "Millimeters" or "MM" (any case) at dpi, in whole pixels;
// 0 and an error line for other units.
int ConvertToPixels(double value, int dpi, const std::string& units);

} // namespace ImageHelper
