#include "imaging/helpers/PictureLoading.h"

#include "core/log/AppLog.h"
#include "core/types/TextCompare.h"
#include "imaging/helpers/CaptureDate.h"
#include "imaging/helpers/ColorConversion.h"
#include "imaging/helpers/PictureScaling.h"
#include "imaging/helpers/XMPData.h"
#include "platform/JpegWork.h"
#include "platform/Numbers.h"

#include <exception>

namespace ImageHelper {

namespace {

// One decoding attempt: from the file, or from its bytes, read into `bytes` first when asked.
bool Attempt(JPEGImporterMBS& importer, bool readFile, std::string* bytes) {
    if (!bytes)
        return importer.Import();
    if (readFile && !ReadJPEGFile(importer.File->NativePath(), *bytes, &importer.ErrorMessage))
        return false;
    return importer.Import(*bytes);
}

// What a decoding is asked to reduce to (see JPEGImporterMBS).
struct Target {
    int longSide = 0;
    int width = 0;
    int height = 0;
};

// ImportPictureAux with any target; with `bytes`, the file is read into them first when
// `readFile` says so, and again on a retry. The last attempt's reason goes into `failure` when it
// fails.
std::unique_ptr<JPEGImporterMBS> DecodeFile(const platform::FolderItem& file, bool retry, Target target,
                                            std::string* bytes, bool readFile = false,
                                            std::string* failure = nullptr,
                                            const std::function<void(std::int64_t)>& beforeHolding = {}) {
    for (int attempt = 0;; ++attempt) {
        const std::string timer = "ImportPictureAux(" + file.Name() + ")";
        AppLog::StartTimer(timer);
        auto importer = std::make_unique<JPEGImporterMBS>();
        importer->File = file;
        importer->ReadProfileData = true;
        importer->TargetLongSide = target.longSide;
        importer->TargetWidth = target.width;
        importer->TargetHeight = target.height;
        importer->BeforeHolding = beforeHolding;
        if (Attempt(*importer, readFile || attempt > 0, bytes)) {
            AppLog::LogTimer(timer, 0);
            if (!importer->DamageWarning.empty())
                AppLog::Error("JPEGImporterMBS", "The picture in " + file.NativePathText() +
                                                     " is damaged: " + importer->DamageWarning);
            if (!importer->ProfileWarning.empty())
                AppLog::Error("JPEGImporterMBS", file.NativePathText() + ": " + importer->ProfileWarning);
            return importer;
        }
        AppLog::Error("JPEGImporterMBS",
                      "ImportPictureAux failed with error from JPEGImporterMBS: " + importer->ErrorMessage);
        // A file refused for what it declares is refused again: it is not read twice.
        if (!retry || attempt > 0 || platform::IsJpegWorkRefusal(importer->ErrorMessage)) {
            if (failure)
                *failure = importer->ErrorMessage;
            return nullptr;
        }
        AppLog::Error("JPEGImporterMBS", "Will make one additional attempt.");
    }
}

} // namespace

std::unique_ptr<JPEGImporterMBS> ImportPictureAux(const platform::FolderItem& file, bool retry,
                                                  int targetLongSide, std::string* bytes) {
    return DecodeFile(file, retry, {targetLongSide, 0, 0}, bytes, bytes && bytes->empty());
}

std::optional<PhotoFile> ReadPhotoFile(const platform::FolderItem& file, std::string given,
                                       std::string* failure,
                                       const std::function<void(std::int64_t)>& beforeHolding) {
    // A file not read by the caller is read into memory this thread keeps for its next
    // photograph: new pages for every file's megabytes cost more than reading them, as much as
    // decoding the proxy on some machines. The last file's bytes are read over, not cleared
    // first (see ReadJPEGFile). Unusually large files are not kept.
    constexpr std::size_t kKeptBytes = 64u << 20;
    thread_local std::string kept;
    const bool readHere = given.empty();
    std::string& bytes = readHere ? kept : given;
    struct Release {
        std::string& kept;
        ~Release() {
            if (kept.capacity() > kKeptBytes)
                std::string().swap(kept);
        }
    } release{kept};
    // The decoder reduces to the smallest of its sizes whose long side still reaches the proxy's.
    auto importer = DecodeFile(file, true, {kProxySize, 0, 0}, &bytes, readHere, failure, beforeHolding);
    if (!importer)
        return std::nullopt;
    PhotoFile photo;
    try {
        // The size is the rule's for the whole photograph; the decoder's reduced picture, rounded
        // its own way, only comes close to it.
        const auto [width, height] = ProxySize(importer->OriginalWidth, importer->OriginalHeight);
        photo.Proxy = importer->Picture;
        if (photo.Proxy->Width() != width || photo.Proxy->Height() != height)
            photo.Proxy = ScalePictureToSize(*photo.Proxy, width, height);
        // The decoded picture is the importer's own: its colours are converted where they lie.
        ConvertPictureColors(*photo.Proxy, importer->ProfileData, DefaultProfileData());
    } catch (const std::exception& e) {
        AppLog::Error(nullptr, "Could not make the proxy of " + file.NativePathText() + ": " + e.what());
        return std::nullopt;
    }
    photo.OriginalWidth = importer->OriginalWidth;
    photo.OriginalHeight = importer->OriginalHeight;
    photo.Damage = importer->DamageWarning;
    importer.reset();
    photo.CaptureDate = CaptureDateIn(bytes, file);
    if (auto header = ParseJPEGHeader(bytes)) {
        photo.ProfileData = std::move(header->ProfileData);
        photo.ExifData = std::move(header->EXIFData);
        photo.XMPData = std::move(header->XMPData);
    }
    try {
        XMPData xmp(file.NativePath());
        xmp.ReadPacket(photo.XMPData);
        photo.Rating = xmp.Rating();
        photo.Keywords = xmp.KeyWords();
    } catch (const std::exception& e) {
        photo.MetadataError = e.what();
    }
    return photo;
}

std::pair<int, int> ProxySize(int width, int height) {
    return LongSideSize(width, height, kProxySize, true);
}

namespace {

// The file decoded at the smallest reduction that covers the box (at full size without one).
std::unique_ptr<JPEGImporterMBS> DecodeCovering(const platform::FolderItem& file, int minWidth,
                                                int minHeight) {
    const bool box = minWidth > 0 && minHeight > 0;
    return DecodeFile(file, true, {0, box ? minWidth : 0, box ? minHeight : 0}, nullptr);
}

// The profile the decoded pixels are in: a photograph without one of its own is taken as sRGB,
// so an export into another profile converts it too.
const std::string& SourceProfile(const JPEGImporterMBS& importer) {
    return importer.ProfileData.empty() ? DefaultProfileData() : importer.ProfileData;
}

// Whether a picture of width x height still has to be enlarged to cover the box.
bool NeedsEnlarging(int width, int height, int minWidth, int minHeight) {
    return minWidth > 0 && minHeight > 0 && (width < minWidth || height < minHeight);
}

// The picture enlarged with its proportions kept until it covers the box, or itself when it does.
std::shared_ptr<LargePictureObject> Covering(std::shared_ptr<LargePictureObject> picture, int minWidth,
                                             int minHeight) {
    if (!NeedsEnlarging(picture->Width(), picture->Height(), minWidth, minHeight))
        return picture;
    const double box = static_cast<double>(minWidth) / minHeight;
    const double shape = static_cast<double>(picture->Width()) / picture->Height();
    if (box < shape)
        return ScaleLargePictureToHeight(*picture, minHeight);
    return ScaleLargePictureToWidth(*picture, minWidth);
}

} // namespace

std::shared_ptr<platform::Picture> LoadDecodedPicture(const platform::FolderItem& file,
                                                      const std::string& outputProfileData, int minWidth,
                                                      int minHeight) {
    auto importer = DecodeCovering(file, minWidth, minHeight);
    if (!importer)
        return nullptr;
    try {
        ConvertPictureColors(*importer->Picture, SourceProfile(*importer), outputProfileData);
        return std::move(importer->Picture);
    } catch (const std::exception& e) {
        AppLog::Error(nullptr, "Could not load " + file.NativePathText() + ": " + e.what());
        return nullptr;
    }
}

std::shared_ptr<platform::Picture> LoadFullPicture(const platform::FolderItem& file,
                                                   const std::string& outputProfileData, int minWidth,
                                                   int minHeight) {
    auto picture = LoadDecodedPicture(file, outputProfileData, minWidth, minHeight);
    if (!picture || !NeedsEnlarging(picture->Width(), picture->Height(), minWidth, minHeight))
        return picture;
    // Enlarged from the picture just decoded and converted: the file is not decoded again.
    try {
        return Covering(CreateLargePicture(*picture), minWidth, minHeight)->GetHostPicture();
    } catch (const std::exception& e) {
        AppLog::Error(nullptr, "Could not load " + file.NativePathText() + ": " + e.what());
        return nullptr;
    }
}

std::shared_ptr<LargePictureObject> LoadLargePicture(const platform::FolderItem& file,
                                                     const std::string& outputProfileData, int minWidth,
                                                     int minHeight) {
    auto importer = DecodeCovering(file, minWidth, minHeight);
    if (!importer)
        return nullptr;
    try {
        auto picture = CreateLargePicture(*importer->Picture);
        importer->Picture.reset();
        picture = picture->ConvertColorProfile(SourceProfile(*importer), outputProfileData);
        return Covering(std::move(picture), minWidth, minHeight);
    } catch (const std::exception& e) {
        AppLog::Error(nullptr, "Could not load " + file.NativePathText() + ": " + e.what());
        return nullptr;
    }
}

int ConvertToPixels(double value, int dpi, const std::string& units) {
    if (EqualsIgnoringCase(units, "Pixels"))
        return platform::TruncateToInt32(value);
    if (EqualsIgnoringCase(units, "Inches"))
        return platform::TruncateToInt32(value * dpi);
    if (EqualsIgnoringCase(units, "Millimeters") || EqualsIgnoringCase(units, "MM"))
        return platform::TruncateToInt32((value * dpi) * 0.0393701);
    AppLog::Error(nullptr, "ConvertToPixels passed invalid units string '" + units + "', returning 0");
    return 0;
}

} // namespace ImageHelper
