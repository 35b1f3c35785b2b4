#include "imaging/helpers/PictureLoading.h"

#include "core/extensions/ImageRecordExtensions.h"
#include "core/log/AppLog.h"
#include "core/types/TextCompare.h"
#include "imaging/helpers/CaptureDate.h"
#include "imaging/helpers/ColorConversion.h"
#include "imaging/helpers/PictureScaling.h"
#include "imaging/helpers/XMPData.h"

#include <exception>

namespace ImageHelper {

std::unique_ptr<JPEGImporterMBS> ImportPictureAux(const platform::FolderItem& file, bool retry,
                                                  int targetLongSide) {
    for (int attempt = 0;; ++attempt) {
        const std::string timer = "ImportPictureAux(" + file.Name() + ")";
        AppLog::StartTimer(timer);
        auto importer = std::make_unique<JPEGImporterMBS>();
        importer->File = file;
        importer->ReadProfileData = true;
        importer->TargetLongSide = targetLongSide;
        if (importer->Import()) {
            AppLog::LogTimer(timer, 0);
            return importer;
        }
        AppLog::Error("JPEGImporterMBS",
                      "ImportPictureAux failed with error from JPEGImporterMBS: " + importer->ErrorMessage);
        if (!retry || attempt > 0)
            return nullptr;
        AppLog::Error("JPEGImporterMBS", "Will make one additional attempt.");
    }
}

std::shared_ptr<Image> MakeImageFromFile(const platform::FolderItem& file) {
    // The decoder reduces to the smallest of its sizes whose long side still reaches the proxy's.
    auto importer = ImportPictureAux(file, true, kProxySize);
    if (!importer)
        return nullptr;
    const auto& decoded = importer->Picture;
    std::shared_ptr<platform::Picture> proxy;
    try {
        proxy = ScalePictureTo(decoded, kProxySize, true);
        proxy = ConvertColorProfile(proxy, importer->ProfileData, DefaultProfileData());
    } catch (const std::exception& e) {
        AppLog::Error(nullptr, "Could not make the proxy of " + file.NativePathText() + ": " + e.what());
        return nullptr;
    }
    auto image = std::make_shared<Image>(proxy, file.Name(), file.NativePathText(), ReadCaptureDate(file));
    image->OriginalWidth = importer->OriginalWidth;
    image->OriginalHeight = importer->OriginalHeight;
    return image;
}

std::shared_ptr<LargePictureObject> LoadLargePicture(const platform::FolderItem& file,
                                                     const std::string& outputProfileData, int minWidth,
                                                     int minHeight) {
    auto importer = ImportPictureAux(file, true);
    if (!importer)
        return nullptr;
    try {
        auto picture = CreateLargePicture(*importer->Picture);
        importer->Picture.reset();
        picture = picture->ConvertColorProfile(importer->ProfileData, outputProfileData);
        if (minWidth > 0 && minHeight > 0) {
            const double box = static_cast<double>(minWidth) / minHeight;
            const double shape = static_cast<double>(picture->Width()) / picture->Height();
            if (box < shape) {
                if (picture->Height() < minHeight)
                    picture = ScaleLargePictureToHeight(*picture, minHeight);
            } else if (picture->Width() < minWidth) {
                picture = ScaleLargePictureToWidth(*picture, minWidth);
            }
        }
        return picture;
    } catch (const std::exception& e) {
        AppLog::Error(nullptr, "Could not load " + file.NativePathText() + ": " + e.what());
        return nullptr;
    }
}

int ConvertToPixels(double value, int dpi, const std::string& units) {
    if (EqualsIgnoringCase(units, "Pixels"))
        return static_cast<int>(value);
    if (EqualsIgnoringCase(units, "Inches"))
        return static_cast<int>(value * dpi);
    if (EqualsIgnoringCase(units, "Millimeters") || EqualsIgnoringCase(units, "MM"))
        return static_cast<int>((value * dpi) * 0.0393701);
    AppLog::Error(nullptr, "ConvertToPixels passed invalid units string '" + units + "', returning 0");
    return 0;
}

bool ImportMetadata(const std::shared_ptr<Image>& image) {
    if (!image || !image->FileExists())
        return false;
    try {
        XMPData xmp(image->FolderPath());
        xmp.ReadFile();
        image->SetRating(xmp.Rating());
        KeywordManager::Instance().SetImageKeywords(*image, xmp.KeyWords());
        xmp.Close();
        Extensions::SaveRating(*image);
        Extensions::SaveImageGroups(*image);
        return true;
    } catch (const std::exception& e) {
        AppLog::Error(nullptr, "Could not read metadata from " + image->FolderPath() + "\\n" + e.what());
        return false;
    }
}

bool WriteMetadata(const std::shared_ptr<Image>& image) {
    if (!image || !image->FileExists())
        return false;
    try {
        XMPData xmp(image->FolderPath());
        xmp.Open();
        xmp.SetRating(image->Rating());
        xmp.WriteKeywords(image->Keywords());
        xmp.Save();
        return true;
    } catch (const std::exception& e) {
        AppLog::Error(nullptr, "Could not write rating data to " + image->FolderPath() + "\\n" + e.what());
        return false;
    }
}

} // namespace ImageHelper
