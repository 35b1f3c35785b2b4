// The picture and file side of the image record: the thumbnail, the proxy and their textures
// within the caps shared by all records, the file's embedded blocks, the refresh from the file
// and the launch of the photographer's editor.
#include "model/project/Image.h"

#include "core/drawing/RenderSettings.h"
#include "core/drawing/Texture.h"
#include "core/log/AppLog.h"
#include "core/types/TextCompare.h"
#include "model/project/ImageWatcher.h"
#include "model/project/PhotoReads.h"
#include "model/project/ProjectContext.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FolderItem.h"
#include "platform/Graphics.h"
#include "platform/Launcher.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace {

Image::Services& ServicesSlot() {
    static Image::Services services;
    return services;
}

std::string WithPlaceholder(std::string_view text, const std::string& value) {
    std::string result(text);
    if (const auto at = result.find("{0}"); at != std::string::npos)
        result.replace(at, 3, value);
    return result;
}

double NowInSeconds() {
    return std::chrono::duration<double>(platform::Clock().Now().time_since_epoch()).count();
}

std::string EditorPath() {
    const auto& services = Image::RegisteredServices();
    return services.EditorPath ? services.EditorPath() : std::string();
}

} // namespace

void Image::SetServices(Services services) {
    ServicesSlot() = std::move(services);
}

const Image::Services& Image::RegisteredServices() {
    return ServicesSlot();
}

std::string Image::ConfiguredEditor() {
    return EditorPath();
}

std::shared_ptr<platform::Picture> Image::ProxyPicture() const {
    if (!mProxy) {
        auto* project = ProjectContext::Current();
        if (sProxyCount > kMaxProxies && project)
            project->FlushProxies();
        if (!project || !project->HasOpenProject())
            return Thumb();
        // The reload counts the proxy it brings in as well; it is one more proxy all the same.
        const auto noted = sProxyCount.load();
        LoadRow(true);
        if (mProxy)
            sProxyCount = noted + 1;
    }
    if (mProxy)
        return mProxy;
    if (const auto& thumb = Thumb())
        return thumb;
    AppLog::Error(this, "Unable to load proxy or thumbnail for " + mFileName);
    return platform::Picture::Create(1, 1, 32);
}

std::shared_ptr<platform::Picture> Image::Picture(int width, int height) const {
    if (RenderSettings::UseFullResolutionImages()) {
        if (const auto read = PhotoReads::Planned(*this, width, height, false))
            return PhotoReads::Taken(*read);
        auto picture = platform::Picture::Open(platform::FolderItem(FolderPath()));
        if (!picture || (picture->Width() >= width && picture->Height() >= height))
            return picture;
        const double factor = std::max(static_cast<double>(width) / picture->Width(),
                                       static_cast<double>(height) / picture->Height());
        const int w = std::max(width, platform::TruncateToInt32(std::ceil(picture->Width() * factor)));
        const int h = std::max(height, platform::TruncateToInt32(std::ceil(picture->Height() * factor)));
        auto enlarged = platform::Picture::Create(w, h, 32);
        enlarged->Graphics()->DrawPicture(*picture, 0, 0, w, h, 0, 0, picture->Width(), picture->Height());
        return enlarged;
    }
    // Chosen by the size alone, never by what was loaded for an earlier draw: a design draws the
    // same whatever was shown before it (an undo puts back the very pixels it took away).
    if (const auto& thumb = Thumb(); thumb && thumb->Width() >= width && thumb->Height() >= height)
        return thumb;
    return ProxyPicture();
}

std::shared_ptr<platform::Picture> Image::DecodedPicture(int width, int height) const {
    const auto read = PhotoReads::Planned(*this, width, height, true);
    return read ? PhotoReads::Taken(*read) : Picture(width, height);
}

std::shared_ptr<::Texture> Image::Texture(int width, int height) const {
    // Chosen by the size alone, as Picture is.
    const auto thumbTexture = [this](const PictureRef& thumb) {
        if (!mThumbTexture)
            SetThumbTexture(std::make_shared<::Texture>(thumb, true));
        return ThumbTexture();
    };
    if (const auto& thumb = Thumb(); thumb && thumb->Width() >= width && thumb->Height() >= height)
        return thumbTexture(thumb);
    const auto picture = ProxyPicture();
    if (mProxy)
        return ProxyTexture();
    // Without an open project the thumbnail is all there is, however small; a record with
    // neither picture draws its 1 x 1 stand-in, which is not kept.
    if (const auto& thumb = Thumb())
        return thumbTexture(thumb);
    return std::make_shared<::Texture>(picture ? picture : platform::Picture::Create(1, 1, 32), true);
}

const std::shared_ptr<::Texture>& Image::ProxyTexture() const {
    if (!mProxyTexture && mProxy) {
        mProxyTexture = std::make_shared<::Texture>(mProxy, true);
        SetThumbTexture(nullptr);
    }
    return mProxyTexture;
}

std::shared_ptr<::Texture> Image::ThumbTexture() const {
    const_cast<Image&>(*this).ThumbTextureLastUsed = NowInSeconds();
    return mThumbTexture;
}

void Image::SetThumbTexture(std::shared_ptr<::Texture> value) const {
    if (!value && mThumbTexture)
        --sThumbTextureCount;
    else if (value && !mThumbTexture)
        ++sThumbTextureCount;
    if (value && sThumbTextureCount > kMaxThumbTextures)
        if (auto* project = ProjectContext::Current())
            project->FlushThumbTextures(0);
    mThumbTexture = std::move(value);
}

void Image::FlushThumbTexture(double cutoff) {
    if (cutoff == 0 || ThumbTextureLastUsed < cutoff)
        SetThumbTexture(nullptr);
}

void Image::SetStoredPictures(std::vector<std::uint8_t> proxy, std::vector<std::uint8_t> thumb) {
    SetStoredForm("Proxy", mProxy, std::move(proxy));
    SetStoredForm("Thumb", mThumb, std::move(thumb));
}

void Image::FlushProxy() {
    SetProxy(nullptr);
    UnloadMetaData();
}

bool Image::UpdateFromFile(const platform::FolderItem& file, bool markFavourite) {
    const auto& make = RegisteredServices().MakeImageFromFile;
    const auto fresh = make ? make(file) : nullptr;
    if (!fresh)
        return false;
    UpdateFromRecord(*fresh, markFavourite);
    return true;
}

void Image::UpdateFromRecord(const Image& fresh, bool markFavourite) {
    SetProxy(fresh.Proxy());
    SetThumb(fresh.Thumb());
    SetOriginalHeight(fresh.OriginalHeight());
    SetOriginalWidth(fresh.OriginalWidth());
    if (std::filesystem::path(FolderPath()).filename().string() != fresh.FileName())
        SetFileName(fresh.FileName());
    SetFolderPath(fresh.FolderPath());
    SetDamage(fresh.Damage());
    SetCaptureDate(fresh.CaptureDate());
    SetLastModified(fresh.LastModified());
    if (markFavourite)
        SetReviewStatus(GlobalDefs::EnumReviewStatus::Favorite);
    Save(SaveFlags::None);
    FlushProxy();
    // Read from the file just now: what a look found before is past.
    SetFileSeenCurrent(true);
}

const std::string& Image::GetColorProfile() const {
    if (ProfileData.empty())
        LoadMetaData();
    return ProfileData;
}

const std::string& Image::GetExifData() const {
    if (ExifData.empty())
        LoadMetaData();
    return ExifData;
}

const std::string& Image::GetXMPData() const {
    if (XMPData.empty())
        LoadMetaData();
    return XMPData;
}

// The blocks come from the file's markers alone: no pixel is decoded for them. A file that
// cannot be read leaves them empty, so the next request reads it again.
void Image::LoadMetaData() const {
    if (IsPattern())
        return;
    AppLog::StartTimer("Image.LoadMetaData");
    const auto& read = RegisteredServices().ReadMetaData;
    const auto blocks = read ? read(FolderPath()) : std::nullopt;
    auto& self = const_cast<Image&>(*this);
    self.ProfileData = blocks ? blocks->Profile : std::string();
    self.ExifData = blocks ? blocks->Exif : std::string();
    self.XMPData = blocks ? blocks->XMP : std::string();
    AppLog::LogTimer("Image.LoadMetaData", 0);
}

void Image::UnloadMetaData() {
    ExifData.clear();
    XMPData.clear();
    ProfileData.clear();
}

void Image::OpenEdit() {
    const auto& path = FolderPath();
    if (path.empty() || !platform::FolderItem(path).Exists()) {
        platform::Dialogs().ShowMessage(WithPlaceholder(kUnableToFindImage, path));
        return;
    }
    std::string editor = EditorPath();
    if (editor.empty() || EqualsIgnoringCase(editor, "default")) {
        if (const auto& choose = RegisteredServices().ChooseEditor)
            choose();
        // "default" left standing (the question cancelled) means the desktop's own handler.
        editor = EditorPath();
        if (editor.empty())
            return;
    }
    int code = 0;
    if (EqualsIgnoringCase(editor, "default")) {
        AppLog::Debug("Launch String", "\n\n", path);
        code = platform::OpenWithDesktopHandler(path);
    } else if (!platform::IsExecutableFile(editor)) {
        std::error_code error;
        code = std::filesystem::exists(editor, error) ? EACCES : ENOENT;
    } else {
        AppLog::Debug("Launch String", "\n\n", editor, path);
        code = platform::LaunchProgram(editor, {path});
    }
    if (code != 0) {
        platform::Dialogs().ShowMessage(WithPlaceholder(kLaunchError, std::to_string(code)));
        return;
    }
    if (const auto watcher = ImageWatcher::ApplicationWatcher())
        watcher->AddImage(weak_from_this().lock());
}
