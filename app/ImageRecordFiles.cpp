#include "app/ImageRecordFiles.h"

#include "core/extensions/TextExtensions.h"
#include "core/log/AppLog.h"
#include "imaging/helpers/PictureLoading.h"
#include "imaging/helpers/XMPData.h"
#include "model/catalogue/KeywordManager.h"
#include "model/project/Image.h"
#include "model/project/ImageRecordWrites.h"
#include "platform/FolderItem.h"

#include <exception>
#include <utility>

namespace ImageHelper {

namespace {

void TakeRead(Image& image, const PhotoFile& photo) {
    image.SetOriginalSize(photo.OriginalWidth, photo.OriginalHeight);
    image.SetDamage(photo.Damage);
    image.SetColorProfile(photo.ProfileData);
    image.ExifData = photo.ExifData;
    image.XMPData = photo.XMPData;
}

} // namespace

std::shared_ptr<Image> MakeImageFromPhoto(PersistenceManager& engine, const PhotoFile& photo,
                                          const platform::FolderItem& file,
                                          std::shared_ptr<platform::Picture> thumb) {
    auto image = thumb ? std::make_shared<Image>(engine, photo.Proxy, std::move(thumb), file.Name(),
                                                 file.NativePathText(), photo.CaptureDate)
                       : std::make_shared<Image>(engine, photo.Proxy, file.Name(), file.NativePathText(),
                                                 photo.CaptureDate);
    TakeRead(*image, photo);
    return image;
}

std::shared_ptr<Image> MakeImageFromFile(PersistenceManager& engine, const platform::FolderItem& file) {
    const auto photo = ReadPhotoFile(file);
    return photo ? MakeImageFromPhoto(engine, *photo, file) : nullptr;
}

std::shared_ptr<Image> MakeImageFromFile(const platform::FolderItem& file) {
    const auto photo = ReadPhotoFile(file);
    if (!photo)
        return nullptr;
    auto image = std::make_shared<Image>(StoredNowhere{}, photo->Proxy, file.Name(), file.NativePathText(),
                                         photo->CaptureDate);
    TakeRead(*image, *photo);
    return image;
}

namespace {

// False, with the reason in `failure` when given, for a missing record or file.
bool FileThere(const std::shared_ptr<Image>& image, std::string* failure) {
    if (image && image->FileExists())
        return true;
    if (failure && image)
        *failure = Extensions::ReplaceFirst(kFileMissing, "{0}", image->FolderPath());
    return false;
}

// The log line joins the text and the reason with the two characters backslash and n, as the
// program's log has always read.
bool Failed(const std::string& logLine, const std::exception& e, std::string* failure) {
    AppLog::Error(nullptr, logLine + "\\n" + e.what());
    if (failure)
        *failure = e.what();
    return false;
}

} // namespace

bool ImportMetadata(const std::shared_ptr<Image>& image, std::string* failure) {
    if (!FileThere(image, failure))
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
        return Failed("Could not read metadata from " + image->FolderPath(), e, failure);
    }
}

bool WriteMetadata(const std::shared_ptr<Image>& image, std::string* failure) {
    if (!FileThere(image, failure))
        return false;
    try {
        WriteXmpFields(image->FolderPath(), image->Rating(), KeywordManager::KeywordNames(*image));
        return true;
    } catch (const std::exception& e) {
        return Failed("Could not write rating data to " + image->FolderPath(), e, failure);
    }
}

void WriteXmpFields(const std::string& path, std::int32_t rating, const std::vector<std::string>& keywords) {
    // Safe on the metadata task's thread: the catalogue is published as whole lists.
    std::vector<std::string> catalogue;
    for (const auto& keyword : KeywordManager::Instance().GetAllKeywords())
        catalogue.push_back(keyword->Name);
    XMPData xmp(path);
    xmp.Open();
    xmp.SetRating(rating);
    xmp.WriteKeywords(keywords, catalogue);
    xmp.Save();
}

} // namespace ImageHelper
