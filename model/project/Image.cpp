#include "model/project/Image.h"

#include "core/extensions/TextExtensions.h"
#include "core/files/Extensions.h"
#include "core/log/AppLog.h"
#include "core/reflection/PropertyDeclarations.h"
#include "core/types/FException.h"
#include "core/types/TextCompare.h"
#include "model/project/DecodedThumbnails.h"
#include "persistence/engine/ColumnAttributes.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/FileTimes.h"
#include "platform/FolderItem.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "platform/db/SQLiteDatabase.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <unordered_map>
#include <utility>

using namespace Introspection;

namespace {

constexpr const char* kCouldNotConnect = "GetWhere: Could not connect to ProjectDB: ";
// A thumbnail's long side at the most in pixels, that of the largest proxy.
constexpr int kThumbLongSide = 1500;

// Dictionary order: letters compare ignoring case first; names that differ only in case put the
// small letter first. Gives -1, 0 or 1.
std::int32_t DictionaryCompare(std::string_view a, std::string_view b) {
    if (const int folded = CompareIgnoringCase(a, b); folded != 0)
        return folded < 0 ? -1 : 1;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i])
            return std::islower(static_cast<unsigned char>(a[i])) ? -1 : 1;
    }
    return 0;
}

} // namespace

Image::PictureRef Image::ThumbFromProxy(const PictureRef& proxy) {
    if (!proxy || proxy->Height() <= kThumbShortSide)
        return proxy;
    const double w = proxy->Width();
    const double h = proxy->Height();
    int width = kThumbShortSide;
    int height = kThumbShortSide;
    if (w < h) {
        height = platform::TruncateToInt32(kThumbShortSide / w * h);
        // Widening a strip a few pixels wide to the short side would make it tens of thousands of
        // pixels tall, more than any picture may be.
        if (height > kThumbLongSide) {
            height = kThumbLongSide;
            width = std::max(1, platform::TruncateToInt32(kThumbLongSide / h * w));
        }
    } else {
        width = std::max(1, platform::TruncateToInt32(kThumbShortSide / h * w));
    }
    if (width == proxy->Width() && height == proxy->Height())
        return proxy;
    return proxy->Shrunk(width, height);
}

Image::Image(PersistenceManager& engine) : PersistentObject(engine) {}

Image::Image(PersistenceManager& engine, Guid id) : PersistentObject(engine, std::move(id)) {}

Image::Image(StoredNowhere nowhere, Guid id) : PersistentObject(nowhere, std::move(id)) {}

Image::Image(PersistenceManager& engine, PictureRef proxy, std::string fileName, std::string folderPath,
             std::optional<Date> captureDate)
    : Image(engine, std::move(proxy), std::move(fileName), std::move(folderPath), std::move(captureDate),
            Guid()) {}

Image::Image(PersistenceManager& engine, PictureRef proxy, std::string fileName, std::string folderPath,
             std::optional<Date> captureDate, Guid id)
    : Image(engine, proxy, ThumbFromProxy(proxy), std::move(fileName), std::move(folderPath),
            std::move(captureDate), std::move(id)) {}

Image::Image(PersistenceManager& engine, PictureRef proxy, PictureRef thumb, std::string fileName,
             std::string folderPath, std::optional<Date> captureDate)
    : Image(engine, std::move(proxy), std::move(thumb), std::move(fileName), std::move(folderPath),
            std::move(captureDate), Guid()) {}

Image::Image(PersistenceManager& engine, PictureRef proxy, PictureRef thumb, std::string fileName,
             std::string folderPath, std::optional<Date> captureDate, Guid id)
    : PersistentObject(engine, std::move(id)) {
    TakeFile(std::move(proxy), std::move(thumb), std::move(fileName), std::move(folderPath),
             std::move(captureDate));
}

Image::Image(StoredNowhere nowhere, PictureRef proxy, std::string fileName, std::string folderPath,
             std::optional<Date> captureDate)
    : PersistentObject(nowhere) {
    auto thumb = ThumbFromProxy(proxy);
    TakeFile(std::move(proxy), std::move(thumb), std::move(fileName), std::move(folderPath),
             std::move(captureDate));
}

void Image::TakeFile(PictureRef proxy, PictureRef thumb, std::string fileName, std::string folderPath,
                     std::optional<Date> captureDate) {
    SetThumb(std::move(thumb));
    SetProxy(proxy);
    SetOriginalHeight(proxy ? proxy->Height() : 0);
    SetOriginalWidth(proxy ? proxy->Width() : 0);
    SetFileName(std::move(fileName));
    SetFolderPath(std::move(folderPath));
    SetCaptureDate(std::move(captureDate));
    if (Extensions::PathExists(mFolderPath))
        SetLastModified(FileDate(mFolderPath));
}

Image::~Image() {
    SetProxy(nullptr);
    Image::FlushThumbTexture(0);
    if (mDecodedKept)
        DecodedThumbnails::Release(*this);
}

const TypeInfo& Image::ClassInfo() {
    static const TypeInfo info(
        "Image", &PersistentObject::ClassInfo(), {{"table", kTable}},
        {Property("mCaptureDate", &Image::mCaptureDate, Column("CaptureDate")),
         Property("mDamage", &Image::mDamage, Column("Damage")),
         Property("mFileKeywords", &Image::mFileKeywords, Column("FileKeywords")),
         Property("mFileName", &Image::mFileName, Column("FileName")),
         Property("mFolderPath", &Image::mFolderPath, Column("FolderPath")),
         Property("mLastModified", &Image::mLastModified, Column("LastModified")),
         Property("mOriginalHeight", &Image::mOriginalHeight, Column("Height")),
         Property("mOriginalWidth", &Image::mOriginalWidth, Column("Width")),
         Property("mProxy", &Image::mProxy,
                  {{"persist", "True"},
                   {"column", "Proxy"},
                   {"lazy", "True"},
                   {"largestSide", std::to_string(DecodedThumbnails::kLargestStoredSide)}}),
         Property("mRating", &Image::mRating, Column("Rating")),
         EnumProperty("mReviewStatus", &Image::mReviewStatus, "GlobalDefs.EnumReviewStatus",
                      Column("ReviewStatus")),
         Property("mThumb", &Image::mThumb,
                  {{"persist", "True"},
                   {"column", "Thumb"},
                   {"largestSide", std::to_string(DecodedThumbnails::kLargestStoredSide)}})},
        StoredFactory<Image>());
    return info;
}

const std::optional<Date>& Image::CaptureDate() const {
    if (!mRowRead && !mCaptureDate)
        LoadRow();
    return mCaptureDate;
}

void Image::SetCaptureDate(std::optional<Date> value) {
    mCaptureDate = std::move(value);
    mChanged |= kCaptureDateChanged;
}

std::vector<std::string> Image::FileKeywords() const {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start < mFileKeywords.size()) {
        const auto end = std::min(mFileKeywords.find('\n', start), mFileKeywords.size());
        names.push_back(mFileKeywords.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

void Image::SetFileKeywords(const std::vector<std::string>& names) {
    std::vector<std::string> kept;
    for (const auto& name : names) {
        const auto first = name.find_first_not_of(" \t\r\n");
        if (first == std::string::npos)
            continue;
        // A line break inside a name would split it in two when read back.
        std::string clean = name.substr(first, name.find_last_not_of(" \t\r\n") - first + 1);
        std::replace_if(
            clean.begin(), clean.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
        if (std::none_of(kept.begin(), kept.end(),
                         [&](const std::string& other) { return EqualsIgnoringCase(other, clean); }))
            kept.push_back(std::move(clean));
    }
    std::string joined;
    for (const auto& name : kept)
        joined += (joined.empty() ? "" : "\n") + name;
    mFileKeywords = std::move(joined);
    mChanged |= kFileKeywordsChanged;
}

void Image::SetDamage(std::string value) {
    mDamage = std::move(value);
    mChanged |= kDamageChanged;
}

std::string Image::ChangeDescription() const {
    return Extensions::ReplaceFirst(kThePhotograph, "{0}", FileName());
}

const std::string& Image::FileName() const {
    if (!mRowRead && mFileName.empty())
        LoadRow();
    return mFileName;
}

void Image::SetFileName(std::string value) {
    mFileName = std::move(value);
    mChanged |= kFileNameChanged;
}

const std::string& Image::FolderPath() const {
    if (!mRowRead && mFolderPath.empty())
        LoadRow();
    return mFolderPath;
}

void Image::SetFolderPath(std::string value) {
    mFolderPath = std::move(value);
    mChanged |= kFolderPathChanged;
}

void Image::SetFile(std::string folderPath) {
    SetFileName(std::filesystem::path(folderPath).filename().string());
    SetFolderPath(std::move(folderPath));
}

const std::optional<Date>& Image::LastModified() const {
    if (!mRowRead && !mLastModified)
        LoadRow();
    return mLastModified;
}

void Image::SetLastModified(std::optional<Date> value) {
    mLastModified = std::move(value);
    mChanged |= kLastModifiedChanged;
}

std::int32_t Image::OriginalWidth() const {
    if (!mRowRead && mOriginalWidth == 0)
        LoadRow();
    return mOriginalWidth;
}

std::int32_t Image::OriginalHeight() const {
    if (!mRowRead && mOriginalHeight == 0)
        LoadRow();
    return mOriginalHeight;
}

void Image::SetOriginalWidth(std::int32_t value) {
    mOriginalWidth = value;
    mChanged |= kOriginalWidthChanged;
}

void Image::SetOriginalHeight(std::int32_t value) {
    mOriginalHeight = value;
    mChanged |= kOriginalHeightChanged;
}

void Image::SetOriginalSize(std::int32_t width, std::int32_t height) {
    SetOriginalWidth(width);
    SetOriginalHeight(height);
}

void Image::SetRating(std::int32_t value) {
    if (value == mRating)
        return;
    mRating = value;
    mChanged |= kRatingChanged;
    RaisePropertyChanged("Rating");
}

void Image::SetReviewStatus(GlobalDefs::EnumReviewStatus value) {
    if (value == mReviewStatus)
        return;
    mReviewStatus = value;
    mChanged |= kReviewStatusChanged;
    RaisePropertyChanged("ReviewStatus");
}

Image::PictureRef Image::Thumb() const {
    if (auto decoded = DecodedThumb())
        return decoded;
    if (!mStoredThumb)
        LoadThumb();
    return DecodeStoredThumb();
}

Image::PictureRef Image::DecodedThumb() const {
    if (mThumb)
        return mThumb;
    return mDecodedKept ? DecodedThumbnails::Shared().Find(*this) : nullptr;
}

void Image::RequestThumb(Shaping shaping, std::function<void(PictureRef, PictureRef)> shaped) const {
    if (DecodedThumb())
        return;
    if (!mStoredThumb)
        LoadThumb();
    if (!mStoredThumb)
        return;
    DecodedThumbnails::Shared().Request(
        *this, mStoredThumb,
        [weak = std::weak_ptr<const Image>(weak_from_this()), bytes = mStoredThumb,
         shaped = std::move(shaped)](PictureRef picture, PictureRef made) {
            const auto self = weak.lock();
            // A record let go meanwhile, or given another thumbnail, takes nothing.
            if (!self || self->mStoredThumb != bytes || self->mThumb)
                return;
            if (!picture) {
                self->mStoredThumb.reset();
                return;
            }
            self->KeepDecoded(picture);
            if (shaped)
                shaped(picture, std::move(made));
            const_cast<Image&>(*self).RaisePropertyChanged("Thumb");
        },
        std::move(shaping));
}

Image::PictureRef Image::DecodeStoredThumb() const {
    if (!mStoredThumb)
        return nullptr;
    PictureRef picture;
    try {
        picture = platform::Picture::DecodeUpTo(*mStoredThumb, DecodedThumbnails::kLargestStoredSide);
    } catch (const std::exception&) {
        // Bytes that are no picture are no thumbnail, as a missing one.
    }
    if (!picture) {
        mStoredThumb.reset();
        return nullptr;
    }
    KeepDecoded(picture);
    return picture;
}

void Image::KeepDecoded(PictureRef picture) const {
    mDecodedKept = true;
    DecodedThumbnails::Shared().Keep(*this, std::move(picture));
}

void Image::SetThumb(PictureRef value) {
    if (value && value == mThumb)
        return;
    if (!value && !mThumb && !mStoredThumb)
        return;
    mChanged |= kThumbChanged;
    StoreThumb(std::move(value));
}

void Image::SetStoredThumb(StoredBytes bytes) {
    if (!bytes || bytes->empty() || mThumb || mStoredThumb || IsPattern())
        return;
    mStoredThumb = std::move(bytes);
    FlushThumbTexture();
    RaisePropertyChanged("Thumb");
}

void Image::ThumbStored(const PictureRef& written, StoredBytes bytes) {
    if (!written || written != mThumb || !bytes || bytes->empty() || IsPattern())
        return;
    mThumb.reset();
    mStoredThumb = std::move(bytes);
    mChanged &= ~kThumbChanged;
    if (const auto snapshot = std::dynamic_pointer_cast<Image>(CachedCopy());
        snapshot && snapshot->mThumb == written)
        snapshot->mThumb.reset();
}

void Image::StoreThumb(PictureRef value) {
    mThumb = std::move(value);
    mStoredThumb.reset();
    if (mDecodedKept) {
        DecodedThumbnails::Release(*this);
        mDecodedKept = false;
    }
    FlushThumbTexture();
    RaisePropertyChanged("Thumb");
}

void Image::SetProxy(PictureRef value) {
    if (!mProxy && value)
        ++sProxyCount;
    else if (mProxy && !value)
        --sProxyCount;
    mProxyTexture.reset();
    mProxy = std::move(value);
}

void Image::SetProxyCount(std::int32_t value) {
    if (value >= 0)
        sProxyCount = value;
}

void Image::SetThumbTextureCount(std::int32_t value) {
    if (value >= 0)
        sThumbTextureCount = value;
}

int Image::Width() const {
    if (mOriginalWidth > 0)
        return mOriginalWidth;
    if (mProxy)
        return mProxy->Width();
    const auto& thumb = Thumb();
    return thumb ? thumb->Width() : 0;
}

int Image::Height() const {
    if (mOriginalHeight > 0)
        return mOriginalHeight;
    if (mProxy)
        return mProxy->Height();
    const auto& thumb = Thumb();
    return thumb ? thumb->Height() : 0;
}

void Image::LoadRow(bool includeLazy) const {
    // A pattern, or a record stored nowhere (a stand-in, a room shown among photographs), has no
    // row to read.
    if (IsPattern() || !HasEngine())
        return;
    auto& self = const_cast<Image&>(*this);
    struct {
        std::optional<Date> captureDate;
        std::string damage;
        std::string fileKeywords;
        std::string fileName;
        std::string folderPath;
        std::optional<Date> lastModified;
        std::int32_t originalHeight;
        std::int32_t originalWidth;
        std::int32_t rating;
        GlobalDefs::EnumReviewStatus reviewStatus;
        PictureRef thumb;
    } const kept{mCaptureDate,    mDamage,        mFileKeywords, mFileName,     mFolderPath, mLastModified,
                 mOriginalHeight, mOriginalWidth, mRating,       mReviewStatus, mThumb};
    try {
        self.Load(includeLazy, nullptr);
        mRowRead = true;
    } catch (const std::exception& error) {
        AppLog::Error(this, std::string(kCouldNotConnect) + error.what());
    }
    const auto changed = [this](ChangedField field) { return (mChanged & field) != 0; };
    if (changed(kCaptureDateChanged))
        self.mCaptureDate = kept.captureDate;
    if (changed(kDamageChanged))
        self.mDamage = kept.damage;
    if (changed(kFileKeywordsChanged))
        self.mFileKeywords = kept.fileKeywords;
    if (changed(kFileNameChanged))
        self.mFileName = kept.fileName;
    if (changed(kFolderPathChanged))
        self.mFolderPath = kept.folderPath;
    if (changed(kLastModifiedChanged))
        self.mLastModified = kept.lastModified;
    if (changed(kOriginalHeightChanged))
        self.mOriginalHeight = kept.originalHeight;
    if (changed(kOriginalWidthChanged))
        self.mOriginalWidth = kept.originalWidth;
    if (changed(kRatingChanged))
        self.mRating = kept.rating;
    if (changed(kReviewStatusChanged))
        self.mReviewStatus = kept.reviewStatus;
    // A thumbnail in hand is the stored one or a newer one; a second decoded copy of it would
    // only cost its texture.
    if (changed(kThumbChanged) || kept.thumb)
        self.mThumb = kept.thumb;
    else if (self.mThumb) {
        // The row's stored thumbnail, which the reload decoded: held with the other decoded
        // pictures, so that it is let go as they are and never written back.
        auto decoded = std::move(self.mThumb);
        self.mThumb = nullptr;
        if (!mStoredThumb)
            KeepDecoded(std::move(decoded));
    }
}

void Image::LoadThumb() const {
    if (IsPattern() || !HasEngine())
        return;
    platform::SqlBlob bytes;
    try {
        bytes = Engine().GetThumbData(Id());
    } catch (const std::exception& error) {
        AppLog::Error(this, std::string("Could Not Load Images From Project: ") + error.what());
    }
    if (!bytes.empty())
        const_cast<Image&>(*this).SetStoredThumb(std::make_shared<const platform::SqlBlob>(std::move(bytes)));
}

void Image::ReadStoredThumbs(const std::vector<std::shared_ptr<Image>>& images) {
    std::vector<Guid> ids;
    std::unordered_map<std::string, Image*> wanting;
    PersistenceManager* engine = nullptr;
    for (const auto& image : images)
        if (image && !image->IsPattern() && image->HasEngine() && !image->mThumb && !image->mStoredThumb &&
            !image->DecodedThumb() && wanting.emplace(image->Id().GuidString(), image.get()).second) {
            ids.push_back(image->Id());
            // The images of one list are the project's, read through one engine.
            engine = &image->Engine();
        }
    if (ids.empty())
        return;
    std::vector<std::pair<Guid, platform::SqlBlob>> thumbs;
    try {
        thumbs = engine->GetThumbsData(ids);
    } catch (const std::exception& error) {
        AppLog::Error("Image", std::string("Could Not Load Images From Project: ") + error.what());
        return;
    }
    for (auto& [id, bytes] : thumbs)
        if (const auto found = wanting.find(id.GuidString()); found != wanting.end() && !bytes.empty())
            found->second->SetStoredThumb(std::make_shared<const platform::SqlBlob>(std::move(bytes)));
}

void Image::DecodeThumbsTogether(const std::vector<ThumbWanted>& wanted) {
    std::vector<const ThumbWanted*> taken;
    std::vector<DecodedThumbnails::Decode> decodes;
    for (const auto& want : wanted) {
        if (!want.image)
            continue;
        if (auto decoded = want.image->DecodedThumb()) {
            taken.push_back(&want);
            decodes.push_back({nullptr, want.shaping, std::move(decoded), nullptr});
        } else if (want.image->mStoredThumb) {
            taken.push_back(&want);
            decodes.push_back({want.image->mStoredThumb, want.shaping, nullptr, nullptr});
        }
    }
    DecodedThumbnails::Shared().DecodeTogether(decodes);
    for (std::size_t i = 0; i < taken.size(); ++i) {
        const auto& image = *taken[i]->image;
        if (!decodes[i].picture) {
            image.mStoredThumb.reset();
            continue;
        }
        if (decodes[i].bytes)
            image.KeepDecoded(decodes[i].picture);
        if (taken[i]->shaped)
            taken[i]->shaped(decodes[i].picture, decodes[i].shaped);
    }
}

void Image::Delete(platform::SQLiteDatabase& db) {
    const std::string id = Id().GuidString();
    if (!db.SQLExecute("DELETE FROM ProjectItemKeywords WHERE ProjectItemId = ?", {id}) ||
        !db.SQLExecute("DELETE FROM ImageGroupImages WHERE ImageId = ?", {id}))
        throw FException("PROJDB: Could not delete the keywords and groups of image " + id + ": " +
                         db.ErrorMessage());
    PersistentObject::Delete(db);
}

void Image::FromRecord(const platform::RecordSet* rs, bool loadLazy, bool keepCachedCopy) {
    const bool hadProxy = mProxy != nullptr;
    PersistentObject::FromRecord(rs, loadLazy, keepCachedCopy);
    // A record read with its capture time (the listing's columns) holds what its row holds.
    if (rs && rs->HasField("CaptureDate"))
        mRowRead = true;
    if (loadLazy && !hadProxy && mProxy)
        ++sProxyCount;
}

PersistentObject::PropertyMap Image::ToPropertyMap(bool forUpdate) const {
    auto map = PersistentObject::ToPropertyMap(forUpdate);
    if (mThumb)
        return map;
    if (auto pictures = map.find(SqlDataType::Picture); pictures != map.end()) {
        std::erase_if(pictures->second, [](const auto& column) { return column.first == "Thumb"; });
        if (pictures->second.empty())
            map.erase(pictures);
    }
    return map;
}

bool Image::FileExists() const {
    const auto& path = FolderPath();
    return Extensions::PathExists(path) && platform::FolderItem(path).Exists();
}

void Image::FileMissingChanged() {
    RaisePropertyChanged(kFileMissingProperty);
}

// A file that reports no time cannot be told to have changed, and two missing times are equal.
std::optional<Date> Image::FileDate(const std::string& path) {
    const auto time = platform::ModificationTime(platform::FolderItem(path));
    return time ? std::optional<Date>(Date(*time)) : std::nullopt;
}

bool Image::FileTimeCurrent(const std::optional<Date>& fileTime, const std::optional<Date>& stored) {
    if (!fileTime)
        return true;
    return stored && *stored == *fileTime;
}

bool Image::FileCurrent() const {
    if (!FileExists())
        return false;
    return FileTimeCurrent(FileDate(mFolderPath), LastModified());
}

void Image::SetFileSeenCurrent(bool current) {
    if (std::exchange(mFileSeenCurrent, current) != current)
        FileMissingChanged();
}

std::int32_t Image::Compare(const GlobalDefs::IComparer& first, const GlobalDefs::IComparer& second,
                            std::int32_t sortField) const {
    const auto* a = dynamic_cast<const Image*>(&first);
    const auto* b = dynamic_cast<const Image*>(&second);
    if (a == nullptr || b == nullptr)
        throw FException("Illegal cast: Image.Compare compares images only");
    return CompareImages(*a, *b, sortField);
}

std::int32_t Image::CompareImages(const Image& a, const Image& b, std::int32_t sortField) {
    using Field = GlobalDefs::EnumImageSortField;
    switch (sortField) {
    case -1:
    case static_cast<std::int32_t>(Field::Date):
        return CompareByDate(a, b);
    case static_cast<std::int32_t>(Field::Name):
        return CompareByName(a, b);
    case static_cast<std::int32_t>(Field::FavoriteStatus):
        return CompareByReviewStatus(a, b);
    case static_cast<std::int32_t>(Field::Rating):
        return CompareByRating(a, b);
    default:
        return 0;
    }
}

std::optional<Image::SortKey> Image::SortKeyOf(const Image& image, std::int32_t sortField) {
    using Field = GlobalDefs::EnumImageSortField;
    // As CompareByDate: no capture time before any, and equal among themselves. Read only for the
    // fields whose comparison reads it, as the record may have to be read for it.
    const auto dateKey = [&image] {
        const auto& date = image.CaptureDate();
        return std::pair<std::int64_t, std::int64_t>(date ? 1 : 0, date ? date->UnixSeconds() : 0);
    };
    switch (sortField) {
    case -1:
    case static_cast<std::int32_t>(Field::Date): {
        const auto [dated, seconds] = dateKey();
        return SortKey{dated, seconds, 0};
    }
    case static_cast<std::int32_t>(Field::Name):
        return std::nullopt;
    case static_cast<std::int32_t>(Field::FavoriteStatus): {
        const auto [dated, seconds] = dateKey();
        return SortKey{image.mReviewStatus == GlobalDefs::EnumReviewStatus::Favorite ? 0 : 1, dated, seconds};
    }
    case static_cast<std::int32_t>(Field::Rating): {
        const auto [dated, seconds] = dateKey();
        return SortKey{-static_cast<std::int64_t>(image.mRating), dated, seconds};
    }
    default:
        return SortKey{0, 0, 0};
    }
}

// Images without a capture time come first; two of them are equal, so that the order stays a
// valid ordering for the sort routines.
std::int32_t Image::CompareByDate(const Image& first, const Image& second) {
    const auto& a = first.CaptureDate();
    const auto& b = second.CaptureDate();
    if (!a && !b)
        return 0;
    if (!a)
        return -1;
    if (!b)
        return 1;
    if (*a == *b)
        return 0;
    return *a > *b ? 1 : -1;
}

std::int32_t Image::CompareByName(const Image& first, const Image& second) {
    return DictionaryCompare(first.mFileName, second.mFileName);
}

std::int32_t Image::CompareByRating(const Image& first, const Image& second) {
    if (first.mRating == second.mRating)
        return CompareByDate(first, second);
    return first.mRating > second.mRating ? -1 : 1;
}

std::int32_t Image::CompareByReviewStatus(const Image& first, const Image& second) {
    using Status = GlobalDefs::EnumReviewStatus;
    if (first.mReviewStatus == second.mReviewStatus)
        return CompareByDate(first, second);
    if (first.mReviewStatus == Status::Favorite)
        return -1;
    if (second.mReviewStatus == Status::Favorite)
        return 1;
    return CompareByDate(first, second);
}
