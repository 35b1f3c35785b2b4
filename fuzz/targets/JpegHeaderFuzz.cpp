// The JPEG header reader (size, colour model, embedded profile, EXIF and XMP blocks) from the file
// and from its bytes, the reading of a JPEG file whole, the segment walk, the capture date search
// with the zones of the EXIF dates, and the EXIF reading and correcting, on any bytes. Reading a
// header holds nothing for the picture it declares: no more than the bytes allow a decoding.
#include "FuzzSupport.h"
#include "PictureBounds.h"

#include "imaging/helpers/CaptureDate.h"
#include "imaging/helpers/ExifTags.h"
#include "imaging/helpers/JPEGImporterMBS.h"
#include "imaging/helpers/JPEGSegments.h"

#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>

namespace {

// The EXIF readers and writer keep to the block, whatever it holds.
void CheckExif(std::string_view exif) {
    const int orientation = ImageHelper::ReadExifOrientation(exif);
    FUZZ_CHECK(orientation >= 1 && orientation <= 8);
    for (const auto& zone : ImageHelper::ReadExifDateOffsets(exif)) {
        FUZZ_CHECK(zone.At <= exif.size() && exif.size() - zone.At >= 19);
        FUZZ_CHECK(zone.UtcMinutes >= -14 * 60 - 59 && zone.UtcMinutes <= 14 * 60 + 59);
    }
    const auto written = ImageHelper::ExifForWrittenPicture(std::string(exif), 640, 480, 1, 300, 300);
    FUZZ_CHECK(written.size() == exif.size());
}

// Every segment lies inside the bytes, after the one before.
void CheckSegments(std::string_view bytes) {
    const auto leading = ImageHelper::LeadingJPEGSegments(bytes);
    std::size_t end = 2;
    for (const auto& segment : leading) {
        FUZZ_CHECK(segment.Start >= end && segment.Start < segment.End && segment.End <= bytes.size());
        FUZZ_CHECK(segment.Body.data() >= bytes.data() + segment.Start &&
                   segment.Body.data() + segment.Body.size() == bytes.data() + segment.End);
        end = segment.End;
    }
    if (const auto whole = ImageHelper::ReadJPEGSegments(bytes))
        FUZZ_CHECK(whole->size() == leading.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzsupport::InputScope scope;
    // Dates without a zone are read in the computer's zone; UTC has no gaps in its clock, so each
    // one found reads back as the text it came from.
    static const bool utc = [] {
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        return true;
    }();
    FUZZ_CHECK(utc);
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const fuzzsupport::InputFile file(data, size, ".jpg");

    std::string error;
    const auto before = platform::JpegWorkSoFar();
    fuzzsupport::StartHeapPeak();
    const auto header = ImageHelper::ReadJPEGHeader(file.Path(), &error);
    const auto parsed = ImageHelper::ParseJPEGHeader(bytes);
    fuzzsupport::CheckDecodeWithinItsBytes(bytes, before);
    // A header is read without a block of the picture decoded.
    FUZZ_CHECK(platform::JpegWorkSoFar().BlockVisits == before.BlockVisits);
    if (header) {
        FUZZ_CHECK(header->Width > 0 && header->Height > 0);
        FUZZ_CHECK(header->EXIFData.size() < size && header->XMPData.size() < size);
        FUZZ_CHECK(header->Orientation >= 1 && header->Orientation <= 8);
        CheckExif(header->EXIFData);
        ImageHelper::FindExifDates(header->EXIFData, ImageHelper::ReadExifDateOffsets(header->EXIFData));
    } else {
        FUZZ_CHECK(!error.empty());
    }
    // The bytes read whole say the same as the file; a file the header reader takes is read.
    const auto read = ImageHelper::ReadJPEGFile(file.Path());
    FUZZ_CHECK(!header || read);
    FUZZ_CHECK(!read || *read == bytes);
    FUZZ_CHECK(parsed.has_value() == header.has_value());
    if (parsed && header) {
        FUZZ_CHECK(parsed->Width == header->Width && parsed->Height == header->Height);
        FUZZ_CHECK(parsed->Components == header->Components && parsed->ProfileData == header->ProfileData);
        FUZZ_CHECK(parsed->EXIFData == header->EXIFData && parsed->XMPData == header->XMPData);
    }

    // They also take whole files, and blocks with their "Exif" header.
    CheckExif(bytes);
    CheckSegments(bytes);
    const auto dates = ImageHelper::FindExifDates(bytes);
    FUZZ_CHECK(dates.size() <= size / 20);
    // Every date found is one the bytes spell out.
    for (const auto& date : dates) {
        auto text = date.SQLDateTime();
        text[4] = text[7] = ':';
        FUZZ_CHECK(bytes.find(text + '\0') != std::string_view::npos);
    }
    // A readable file always has a date: its own, or the file's modification date.
    FUZZ_CHECK(ImageHelper::ReadCaptureDate(platform::FolderItem(file.Path())).has_value());
    return 0;
}
