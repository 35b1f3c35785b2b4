// The JPEG header reader (size, colour model, embedded profile, EXIF and XMP blocks) from the file
// and from its bytes, the reading of a JPEG file whole, the capture date search and the EXIF
// orientation rewrite, on any bytes.
#include "FuzzSupport.h"

#include "imaging/helpers/CaptureDate.h"
#include "imaging/helpers/JPEGImporterMBS.h"

#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const fuzzsupport::InputFile file(data, size, ".jpg");

    std::string error;
    const auto header = ImageHelper::ReadJPEGHeader(file.Path(), &error);
    if (header) {
        FUZZ_CHECK(header->Width > 0 && header->Height > 0);
        FUZZ_CHECK(header->EXIFData.size() < size && header->XMPData.size() < size);
        const auto upright = ImageHelper::WithUprightOrientation(header->EXIFData);
        FUZZ_CHECK(upright.size() == header->EXIFData.size());
        ImageHelper::FindExifDates(header->EXIFData);
    } else {
        FUZZ_CHECK(!error.empty());
    }
    // The bytes read whole say the same as the file; a file the header reader takes is read.
    const auto read = ImageHelper::ReadJPEGFile(file.Path());
    FUZZ_CHECK(!header || read);
    FUZZ_CHECK(!read || *read == bytes);
    const auto parsed = ImageHelper::ParseJPEGHeader(bytes);
    FUZZ_CHECK(parsed.has_value() == header.has_value());
    if (parsed && header) {
        FUZZ_CHECK(parsed->Width == header->Width && parsed->Height == header->Height);
        FUZZ_CHECK(parsed->Components == header->Components && parsed->ProfileData == header->ProfileData);
        FUZZ_CHECK(parsed->EXIFData == header->EXIFData && parsed->XMPData == header->XMPData);
    }

    // Both also take whole files, and blocks with their "Exif" header.
    FUZZ_CHECK(ImageHelper::WithUprightOrientation(std::string(bytes)).size() == size);
    const auto dates = ImageHelper::FindExifDates(bytes);
    FUZZ_CHECK(dates.size() <= size / 20);
    // Every date found is one the bytes spell out.
    for (const auto& date : dates) {
        auto text = date.SQLDateTimeUtc();
        text[4] = text[7] = ':';
        FUZZ_CHECK(bytes.find(text + '\0') != std::string_view::npos);
    }
    // A readable file always has a date: its own, or the file's modification date.
    FUZZ_CHECK(ImageHelper::ReadCaptureDate(platform::FolderItem(file.Path())).has_value());
    return 0;
}
