#pragma once
// The JPEG writer: a baseline three-channel JPEG made from rows of red, green and blue bytes that
// a subclass hands over one at a time, so a picture never needs to be in memory whole. It embeds
// an ICC profile, EXIF and XMP blocks and a density, and writes either to a file (under a
// temporary name, renamed into place when complete, or left whole under it for the caller to
// place) or to memory.
//
// A failure never ends the process and never leaves a partial file: ErrorCode tells it from
// success and ErrorMessage says what went wrong.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class ReplacingFile;

namespace ImageHelper {

class JPEGExporterMBS {
public:
    enum ErrorCodes {
        kNoError = 0,
        kEncoderError = 1,  // the codec refused (its own message follows)
        kFileError = 2,     // the file could not be created or written
        kNoRowData = 3,     // a row was not handed over
        kBlockTooLarge = 4, // an EXIF or XMP block does not fit in one JPEG segment
        kInvalidSize = 5,   // width, height or row length out of range
    };

    JPEGExporterMBS();
    virtual ~JPEGExporterMBS();

    int Quality = 75;        // 1 to 100
    std::string ProfileData; // ICC profile bytes; empty writes none
    std::string EXIFData;    // with or without its "Exif\0\0" header; empty writes none
    std::string XMPData;     // the XMP packet, with or without its namespace header
    int HorizontalResolution = 72;
    int VerticalResolution = 72;
    int ResolutionUnit = 1; // 1 dots per inch, 2 dots per centimetre, 0 only an aspect ratio
    // Target file; without one the JPEG is left in Data.
    std::optional<std::filesystem::path> File;
    std::string Data;
    // With a File: the JPEG is written whole and synced under the file's temporary name and left
    // there in Unplaced, which places it (Commit) or lets it go; nothing shows under File's name
    // before that.
    bool LeaveUnplaced = false;
    std::unique_ptr<ReplacingFile> Unplaced;

    int ErrorCode = kNoError;
    std::string ErrorMessage;

    // Writes a width x height JPEG whose rows (rowBytes each, at least width x 3) it asks
    // Event_GetRowData for, top to bottom. Exceptions from Event_GetRowData reach the caller,
    // after the partial file has been removed.
    void ExportRGBwithRowDataEvent(int width, int height, int rowBytes);

    // The largest EXIF or XMP block, header included, that fits in one segment.
    static constexpr std::size_t kMaxSegmentData = 65533;

protected:
    // Row `row` (0 is the top) as red, green, blue bytes, valid until the next call; nothing
    // fails the export.
    virtual const std::uint8_t* Event_GetRowData(int row) = 0;
    // Rows that several threads may ask for at once, each valid until the export ends (red, green,
    // blue bytes, nothing failing the export as above). With them a large picture is written as
    // bands of rows compressed side by side and joined by restart markers; without them (the
    // default) rows come one at a time from Event_GetRowData.
    using SharedRows = std::function<const std::uint8_t*(int row)>;
    virtual SharedRows Event_GetSharedRows() { return {}; }

private:
    void Fail(int code, std::string message);
};

} // namespace ImageHelper
