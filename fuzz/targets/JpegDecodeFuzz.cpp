// Decoding whole JPEG files, at full size and reduced in the decoder, from the file and from its
// bytes, turned upright as their EXIF orientation says, with the size limit that refuses a header
// promising more pixels than a picture may have. The run's picture limits are small, so every
// declared size reaches the importer: beyond the limit it must refuse, within it decode. Every
// decoding, whatever the file's scans, holds and visits no more than its bytes allow.
#include "FuzzSupport.h"
#include "PictureBounds.h"

#include "imaging/helpers/JPEGImporterMBS.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// The importer's decoding, held to what the bytes allow.
bool Import(ImageHelper::JPEGImporterMBS& importer, std::string_view input, bool fromBytes = false) {
    const auto before = platform::JpegWorkSoFar();
    fuzzsupport::StartHeapPeak();
    const bool imported = fromBytes ? importer.Import(input) : importer.Import();
    fuzzsupport::CheckDecodeWithinItsBytes(input, before);
    // What the importer tells of its work is what the codec did.
    FUZZ_CHECK(importer.BlockVisits == platform::JpegWorkSoFar().BlockVisits - before.BlockVisits);
    return imported;
}

ImageHelper::JPEGImporterMBS Importer(const std::filesystem::path& path, int targetLongSide) {
    ImageHelper::JPEGImporterMBS importer;
    importer.File = platform::FolderItem(path);
    importer.ReadProfileData = true;
    importer.TargetLongSide = targetLongSide;
    return importer;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzsupport::InputScope scope;
    const fuzzsupport::InputFile file(data, size, ".jpg");
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto header = ImageHelper::ReadJPEGHeader(file.Path());
    if (!header)
        return 0;
    const std::int64_t pixels = static_cast<std::int64_t>(header->Width) * header->Height;

    if (pixels > platform::CurrentPictureLimits().PhotoPixels) {
        auto importer = Importer(file.Path(), 0);
        FUZZ_CHECK(!Import(importer, input));
        FUZZ_CHECK(importer.Picture == nullptr && !importer.ErrorMessage.empty());
        return 0;
    }

    for (const int longSide : {0, 16}) {
        auto importer = Importer(file.Path(), longSide);
        if (!Import(importer, input)) {
            FUZZ_CHECK(importer.Picture == nullptr && !importer.ErrorMessage.empty());
            continue;
        }
        FUZZ_CHECK(importer.Picture != nullptr);
        // The picture is upright: the orientation applied to the stored size.
        FUZZ_CHECK(importer.Orientation == header->Orientation);
        FUZZ_CHECK(importer.OriginalWidth == header->UprightWidth() &&
                   importer.OriginalHeight == header->UprightHeight());
        const int width = importer.Picture->Width();
        const int height = importer.Picture->Height();
        FUZZ_CHECK(width > 0 && height > 0 && width <= importer.OriginalWidth &&
                   height <= importer.OriginalHeight);
        if (longSide == 0)
            FUZZ_CHECK(width == importer.OriginalWidth && height == importer.OriginalHeight);
        // A kept profile is one the colour conversions can use.
        FUZZ_CHECK(importer.ProfileData.empty() || importer.ProfileData.size() <= header->ProfileData.size());
        // The same bytes in memory decode to the same picture, at one of the sizes an input, chosen
        // by its length: the reading from memory is the same at each, and made at both it was a
        // quarter of each input's time.
        if (longSide != (size % 2 == 0 ? 0 : 16))
            continue;
        // Unless the codec's time was stopped on one reading and not the other: a file that costs
        // about what its work allows may be read once and stopped once.
        auto inMemory = Importer(file.Path(), longSide);
        const auto overspent = platform::JpegWorkSoFar().Overspent;
        if (!Import(inMemory, input, true)) {
            FUZZ_CHECK(platform::JpegWorkSoFar().Overspent > overspent);
            continue;
        }
        FUZZ_CHECK(inMemory.Picture->Width() == width && inMemory.Picture->Height() == height);
        FUZZ_CHECK(inMemory.ProfileData == importer.ProfileData);
        // Compared a row at a time: a decoded JPEG has no transparency, so its rows are its pixels.
        FUZZ_CHECK(!inMemory.Picture->HasAlphaChannel() && !importer.Picture->HasAlphaChannel());
        for (int y = 0; y < height; ++y)
            FUZZ_CHECK(std::equal(importer.Picture->Row(y), importer.Picture->Row(y) + width,
                                  inMemory.Picture->Row(y)));
    }
    return 0;
}
