#pragma once
// One photograph of the open project: one row of the project table "Images". Pages, frames, the
// image browser and the exporters all hold the same record. A record made by a project load
// holds only the list columns; its other values arrive when first asked for: a getter that
// finds its field empty reads the whole row again. A reload never replaces a value that was
// changed in memory: an unsaved rating survives reading an empty file name.
#include "core/types/Date.h"
#include "core/types/GlobalDefs.h"
#include "core/types/Guid.h"
#include "core/types/IComparer.h"
#include "persistence/PersistentObject.h"
#include "platform/Picture.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Texture;

class Image : public PersistentObject, public GlobalDefs::IComparer {
public:
    inline static constexpr const char* kTable = "Images";
    // The thumbnail's short side in pixels.
    inline static constexpr int kThumbShortSide = 350;

    using PictureRef = std::shared_ptr<platform::Picture>;

    Image(); // a new random Id; a stored row is filled by FromRecord or Load
    explicit Image(Guid id);
    // The record of an imported file: the thumbnail made from the proxy, the pixel size taken
    // from the proxy (the importer then sets the full size), the file's modification time when
    // the path exists.
    Image(PictureRef proxy, std::string fileName, std::string folderPath, std::optional<Date> captureDate);
    Image(PictureRef proxy, std::string fileName, std::string folderPath, std::optional<Date> captureDate,
          Guid id);
    ~Image() override;
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }

    // Stored values. Getters of a field still empty (nil, empty text, 0) reload the row first.
    const std::optional<Date>& CaptureDate() const;
    void SetCaptureDate(std::optional<Date> value);
    // The file's name with its extension.
    const std::string& FileName() const;
    void SetFileName(std::string value);
    // The full native path of the file.
    const std::string& FolderPath() const;
    void SetFolderPath(std::string value);
    // Sets the path and takes the file name from it.
    void SetFile(std::string folderPath);
    const std::optional<Date>& LastModified() const;
    void SetLastModified(std::optional<Date> value);
    // The full-size pixel size of the file; 0 while unknown.
    std::int32_t OriginalWidth() const;
    std::int32_t OriginalHeight() const;
    void SetOriginalWidth(std::int32_t value);
    void SetOriginalHeight(std::int32_t value);
    void SetOriginalSize(std::int32_t width, std::int32_t height);
    // Stars; setting a different value raises the change "Rating".
    std::int32_t Rating() const { return mRating; }
    void SetRating(std::int32_t value);
    // Setting a different value raises the change "ReviewStatus".
    GlobalDefs::EnumReviewStatus ReviewStatus() const { return mReviewStatus; }
    void SetReviewStatus(GlobalDefs::EnumReviewStatus value);
    // Read from this row alone when first asked for. Setting another picture drops the
    // thumbnail texture and raises the change "Thumb".
    const PictureRef& Thumb() const;
    void SetThumb(PictureRef value);
    // The reduced working copy; never loaded by this getter.
    const PictureRef& Proxy() const { return mProxy; }
    // Keeps ProxyCount: one more when a proxy is taken, one fewer when one is let go.
    void SetProxy(PictureRef value);
    void SetProxyPicture(PictureRef picture) { SetProxy(std::move(picture)); }

    // The best known pixel size: the original's when known (no database read), else the proxy's,
    // else the thumbnail's; 0 without any of them.
    int Width() const;
    int Height() const;

    // How many records hold a proxy, and a thumbnail texture.
    static std::int32_t ProxyCount() { return sProxyCount.load(); }
    static void SetProxyCount(std::int32_t value) { sProxyCount = value; }
    static std::int32_t ThumbTextureCount() { return sThumbTextureCount.load(); }
    static void SetThumbTextureCount(std::int32_t value) { sThumbTextureCount = value; }

    // In memory only.
    std::string ExifData;
    std::string XMPData;
    // The embedded ICC profile.
    std::string ProfileData;
    bool IsUsedInActiveModule = false;
    // Seconds, when the thumbnail texture was last drawn.
    double ThumbTextureLastUsed = 0;
    // The ids of the image groups the image belongs to.
    const std::vector<Guid>& Groups() const { return mGroups; }
    void SetGroups(std::vector<Guid> groups) { mGroups = std::move(groups); }
    // The keyword catalogue's keyword records.
    const std::vector<std::shared_ptr<PersistentObject>>& Keywords() const { return mKeywords; }
    void SetKeywords(std::vector<std::shared_ptr<PersistentObject>> keywords) {
        mKeywords = std::move(keywords);
    }

    const std::string& GetColorProfile() const { return ProfileData; }
    void SetColorProfile(std::string profile) { ProfileData = std::move(profile); }

    // The proxy; a 1 x 1 picture (and a log line) when there is none.
    virtual std::shared_ptr<platform::Picture> ProxyPicture() const;
    // During exports (ProjectManager::UseFullResolutionImages) the file's own pixels, enlarged
    // with their proportions kept to cover width x height when smaller; nothing when the file
    // cannot be read. Otherwise the proxy.
    virtual std::shared_ptr<platform::Picture> Picture(int width, int height) const;
    virtual std::shared_ptr<::Texture> Texture(int width, int height) const;
    // Lets go of the thumbnail texture, keeping ThumbTextureCount.
    virtual void FlushThumbTexture();

    // Background patterns are tiled, never cropped, and have no editor or warning.
    virtual bool IsPattern() const { return false; }

    // Orders two images by GlobalDefs::EnumImageSortField: 0 file name, 1 (and -1, no field)
    // capture time, 2 favourites first, 3 higher ratings first; any other field gives 0. Both
    // must be images (FException otherwise).
    std::int32_t Compare(const GlobalDefs::IComparer& first, const GlobalDefs::IComparer& second,
                         std::int32_t sortField) const override;

    // Also counts a proxy that a load with lazy columns brought in.
    void FromRecord(const platform::RecordSet* rs, bool loadLazy, bool keepCachedCopy) override;
    // A thumbnail never read is left out of the write, so saving keeps the stored one.
    PropertyMap ToPropertyMap(bool forUpdate) const override;

private:
    // The stored fields a setter changed, so a reload of the row keeps them.
    enum ChangedField : std::uint32_t {
        kCaptureDateChanged = 1u << 0,
        kFileNameChanged = 1u << 1,
        kFolderPathChanged = 1u << 2,
        kLastModifiedChanged = 1u << 3,
        kOriginalHeightChanged = 1u << 4,
        kOriginalWidthChanged = 1u << 5,
        kRatingChanged = 1u << 6,
        kReviewStatusChanged = 1u << 7,
        kThumbChanged = 1u << 8,
    };

    static std::int32_t CompareByDate(const Image& first, const Image& second);
    static std::int32_t CompareByName(const Image& first, const Image& second);
    static std::int32_t CompareByRating(const Image& first, const Image& second);
    static std::int32_t CompareByReviewStatus(const Image& first, const Image& second);

    // Reads the row again, keeping the values changed in memory. Getters are const because
    // loading on first use is no change of the record's value; the records themselves are never
    // const objects.
    void LoadRow() const;
    void LoadThumb() const;
    void StoreThumb(PictureRef value);

    std::optional<Date> mCaptureDate;
    std::string mFileName;
    std::string mFolderPath;
    std::optional<Date> mLastModified;
    std::int32_t mOriginalHeight = 0;
    std::int32_t mOriginalWidth = 0;
    PictureRef mProxy;
    std::int32_t mRating = 0;
    GlobalDefs::EnumReviewStatus mReviewStatus = GlobalDefs::EnumReviewStatus::NotReviewed;
    PictureRef mThumb;

    std::uint32_t mChanged = 0;
    std::vector<Guid> mGroups;
    std::vector<std::shared_ptr<PersistentObject>> mKeywords;
    mutable std::shared_ptr<::Texture> mProxyTexture;
    std::shared_ptr<::Texture> mThumbTexture;

    inline static std::atomic<std::int32_t> sProxyCount{0};
    inline static std::atomic<std::int32_t> sThumbTextureCount{0};
};

// A shipped background pattern: its proxy picture is the tile. Patterns are no rows of a
// project, so nothing of theirs is ever read from the database.
class PatternImage : public Image {
public:
    using Image::Image;
    // A new alpha picture of width x height with the tile repeated from the top-left corner.
    std::shared_ptr<platform::Picture> Picture(int width, int height) const override;
    bool IsPattern() const override { return true; }
};
