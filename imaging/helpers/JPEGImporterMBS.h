#pragma once
// Reading JPEG files: the header alone (size, colour model, embedded profile, EXIF and XMP) and
// the decoded picture, at full size or reduced in the decoder itself when a smaller picture is
// all the caller needs (proxies, thumbnails), which costs a fraction of a full decode. Both read
// either the file or its bytes already in memory, so one read of a file can serve them all.
//
// Cameras store a photograph taken upright as a turned picture and say so in the EXIF
// Orientation. The decoded picture is the photograph as it is shown: turned (and mirrored) as
// the orientation says, so a portrait is taller than wide everywhere the program looks at it.
#include "platform/FolderItem.h"
#include "platform/Picture.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ImageHelper {

struct JPEGHeader {
    int Width = 0; // as the picture is stored
    int Height = 0;
    int Components = 0;      // 1 gray, 3 colour, 4 CMYK or YCCK
    int Orientation = 1;     // the EXIF orientation, 1 (as stored) to 8
    std::string ProfileData; // the embedded ICC profile, empty when there is none
    std::string EXIFData;    // the APP1 Exif block without its "Exif\0\0" header
    std::string XMPData;     // the XMP packet without its namespace header

    // The photograph's size as shown: the stored size, its sides swapped by a quarter turn.
    int UprightWidth() const;
    int UprightHeight() const;
};

// The whole of a regular file that starts as a JPEG does (with the start-of-image marker).
// Nothing, with the reason in `error`, for a folder, a FIFO or device (which would block or
// never end), a file that cannot be read, or one of another kind, of which only the first bytes
// are read.
std::optional<std::string> ReadJPEGFile(const std::filesystem::path& file, std::string* error = nullptr);
// The same into `bytes`, whose memory is used again (false, with `bytes` empty, when the file
// cannot be read): a caller reading file after file gives its pages once, and they are filled
// with zeros first only where a file is longer than the one before.
bool ReadJPEGFile(const std::filesystem::path& file, std::string& bytes, std::string* error = nullptr);

// The header of a JPEG file, read from its first bytes without decoding any pixels, its blocks
// (profile, EXIF, XMP) taken from the program's own walk of its segments, as every decoding takes
// them. Nothing, with the reason in `error`, for a file that cannot be read or is not a JPEG, or
// that every reader refuses for its segments (JpegHeadRefusal).
std::optional<JPEGHeader> ReadJPEGHeader(const std::filesystem::path& file, std::string* error = nullptr);
// The same from a JPEG file's bytes.
std::optional<JPEGHeader> ParseJPEGHeader(std::string_view bytes, std::string* error = nullptr);

// One decoding of one file. Set File (and, to decode smaller, TargetWidth/TargetHeight), call
// Import, then read Picture or ErrorMessage.
class JPEGImporterMBS {
public:
    // Pictures whose header promises more pixels than the picture limits' PhotoPixels are refused
    // before any memory is taken for them (a damaged or hostile header can claim 65535 x 65535).

    std::optional<platform::FolderItem> File;
    bool ReadProfileData = false;
    // When both are above 0, the decoder reduces by the largest of its factors (1/8 to 1) that
    // still gives a picture covering TargetWidth x TargetHeight (the upright picture's box).
    int TargetWidth = 0;
    int TargetHeight = 0;
    // When above 0 (and no target box is set), the largest reduction whose long side is still at
    // least this long.
    int TargetLongSide = 0;
    // When set, told what the decoding will hold beside the file's bytes before it takes that
    // memory: its picture and the codec's coefficients of a file of several scans, then, for a
    // damaged file whose coefficients are searched, those too. It may wait until that much may be
    // held (a reader of several files at once keeping to its memory).
    std::function<void(std::int64_t heldBytes)> BeforeHolding;

    // Decodes the file; true when Picture holds the pixels.
    bool Import();
    // Decodes a JPEG file's bytes already read; File is not used.
    bool Import(std::string_view bytes);

    // Upright, opaque 32-bit; nothing when decoding failed.
    std::shared_ptr<platform::Picture> Picture;
    std::string ErrorMessage;
    // Filled only with ReadProfileData: the embedded profile when it describes the decoded
    // pixels and their colours can be converted from it (RGB or gray; not for CMYK files, nor
    // a damaged profile), else empty: the colours are then taken as sRGB.
    std::string ProfileData;
    // Filled only with ReadProfileData: why a profile the file embeds for its RGB or gray
    // pixels was not kept; empty when it was, or when there was none.
    std::string ProfileWarning;
    // The decoder's first warning when it had to read past damage (a file cut short, corrupt
    // data) and made up the pixels it could not read; empty for sound data.
    std::string DamageWarning;
    int Orientation = 1;   // the file's EXIF orientation, already applied to Picture
    int OriginalWidth = 0; // the photograph's full size upright, whatever size was decoded
    int OriginalHeight = 0;
    // The 8 x 8 blocks the codec visited, as it read them: every scan's, and the pass that turned
    // them into pixels, over every attempt at the file (the work JpegDecoding stops at what
    // JpegDecodeAllowance allows the file's bytes).
    std::int64_t BlockVisits = 0;

private:
    void Reset();
};

} // namespace ImageHelper
