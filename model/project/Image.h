#pragma once
// One photograph of the open project: one row of the project table "Images". Pages, frames, the
// image browser and the exporters all hold the same record. A record made by a project load
// holds only the list columns; its other values arrive when first asked for: a getter that
// finds its field empty reads the whole row again. A reload never replaces a value that was
// changed in memory: an unsaved rating survives reading an empty file name.
#include "core/types/Date.h"
#include "core/types/Guid.h"
#include "core/types/IComparer.h"
#include "model/project/ImageKinds.h"
#include "persistence/engine/PersistentObject.h"
#include "platform/Picture.h"
#include "platform/db/SqlValue.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Texture;
namespace platform {
class FolderItem;
}

class Image : public PersistentObject,
              public GlobalDefs::IComparer,
              public std::enable_shared_from_this<Image> {
public:
    inline static constexpr const char* kTable = "Images";
    inline static constexpr const char* kThePhotograph = "the photograph {0}";
    // The thumbnail's short side in pixels.
    inline static constexpr int kThumbShortSide = 350;

    using PictureRef = std::shared_ptr<platform::Picture>;

    // The thumbnail of a proxy: the proxy itself when its height is within kThumbShortSide; else
    // scaled, proportions kept, so that its width (portrait, enlarged when narrower) or its height
    // (any other) is kThumbShortSide. A portrait is never made taller than 1500 pixels (the largest
    // proxy's long side): one too narrow for that is given that height instead, or is kept as it is
    // when it has it already.
    static PictureRef ThumbFromProxy(const PictureRef& proxy);

    explicit Image(
        PersistenceManager& engine); // a new random Id; a stored row is filled by FromRecord or Load
    Image(PersistenceManager& engine, Guid id);
    // A record stored nowhere (a pattern, a room shown among the photographs): it has no row.
    Image(StoredNowhere nowhere, Guid id);
    // The record of an imported file: the thumbnail made from the proxy, the pixel size taken
    // from the proxy (the importer then sets the full size), the file's modification time when
    // the path exists.
    Image(PersistenceManager& engine, PictureRef proxy, std::string fileName, std::string folderPath,
          std::optional<Date> captureDate);
    Image(PersistenceManager& engine, PictureRef proxy, std::string fileName, std::string folderPath,
          std::optional<Date> captureDate, Guid id);
    // The same with the thumbnail ThumbFromProxy made of the proxy already (on another thread).
    Image(PersistenceManager& engine, PictureRef proxy, PictureRef thumb, std::string fileName,
          std::string folderPath, std::optional<Date> captureDate);
    // A record of a file stored nowhere: what an update takes from the file, a photograph
    // exported from outside the project.
    Image(StoredNowhere nowhere, PictureRef proxy, std::string fileName, std::string folderPath,
          std::optional<Date> captureDate);
    ~Image() override;
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }
    std::string ChangeDescription() const override;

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
    // Why the file's picture is damaged: the decoder's warning when part of the picture had to
    // be made up (a file cut short or corrupted). Empty for a sound photograph. Damaged
    // photographs are marked as such and never placed by an automatic design.
    const std::string& Damage() const { return mDamage; }
    void SetDamage(std::string value);
    bool IsDamaged() const { return !mDamage.empty(); }
    // Stars; setting a different value raises the change "Rating".
    std::int32_t Rating() const { return mRating; }
    void SetRating(std::int32_t value);
    // Setting a different value raises the change "ReviewStatus".
    GlobalDefs::EnumReviewStatus ReviewStatus() const { return mReviewStatus; }
    void SetReviewStatus(GlobalDefs::EnumReviewStatus value);
    // The thumbnail, decoded. A stored thumbnail is held as the file stores it (read from this
    // row alone when first asked for) and decoded here when it is not among the pictures the
    // project holds decoded (DecodedThumbnails), which then keep it. Setting another picture
    // holds that one decoded, drops the thumbnail texture and raises the change "Thumb".
    PictureRef Thumb() const;
    void SetThumb(PictureRef value);
    // The thumbnail when it is held decoded now; nothing otherwise, decoding nothing.
    PictureRef DecodedThumb() const;
    // For a view that draws what is decoded and must not wait: has the stored thumbnail decoded
    // on a worker (read from the row first when not yet held) and raises the change "Thumb" on
    // the main thread once it is decoded. Nothing when the thumbnail is decoded already. With a
    // shaping, the worker also makes the view's own picture of it (DecodedThumbnails::Shaping),
    // which `shaped` is handed on the main thread just before the change is raised.
    using Shaping = std::function<PictureRef(const PictureRef&)>;
    void RequestThumb(Shaping shaping = {},
                      std::function<void(PictureRef picture, PictureRef shaped)> shaped = {}) const;
    // Reads the stored thumbnails of those records that hold none yet, nor a decoded one, in one
    // read, as RequestThumb would read each of them alone: for a view about to draw them all.
    static void ReadStoredThumbs(const std::vector<std::shared_ptr<Image>>& images);
    // For a view about to draw the first frame of these images: the thumbnail of each is shaped,
    // and decoded first where only its stored bytes are held, at once, on this thread and the
    // workers together, instead of on the workers after the frame. Before this returns each
    // picture decoded is kept as RequestThumb's would be, and `shaped` is handed the picture with
    // its shaped one; the change "Thumb" is not raised, as the view draws them now. Bytes that
    // are no picture are let go of, as RequestThumb lets them go; an image with neither is passed.
    struct ThumbWanted {
        std::shared_ptr<const Image> image;
        Shaping shaping;
        std::function<void(PictureRef picture, PictureRef shaped)> shaped;
    };
    static void DecodeThumbsTogether(const std::vector<ThumbWanted>& wanted);
    using StoredBytes = std::shared_ptr<const platform::SqlBlob>;
    // The stored thumbnail, read elsewhere (the project's thumbnail loading): taken as Thumb
    // would have read it, so only while no thumbnail is held; raises the change "Thumb".
    void SetStoredThumb(StoredBytes bytes);
    // The stored thumbnail as held; nothing while none was read, or for a thumbnail set in memory.
    const StoredBytes& StoredThumb() const { return mStoredThumb; }
    // The thumbnail `written` (a picture set in memory) is in the project file now, stored as
    // `bytes`: the record lets go of the decoded picture, and its snapshot with it, and holds the
    // stored form as a record read from the file does, so that an import of thousands of
    // photographs keeps no more decoded thumbnails than the project opened afresh. Raises no
    // change: the picture is the same. Nothing when the record holds another thumbnail by now.
    void ThumbStored(const PictureRef& written, StoredBytes bytes);
    // The reduced working copy; never loaded by this getter.
    const PictureRef& Proxy() const { return mProxy; }
    // Keeps ProxyCount: one more when a proxy is taken, one fewer when one is let go.
    void SetProxy(PictureRef value);
    // The proxy's and the thumbnail's stored forms, made ahead for the record's first write
    // (SetStoredForm); an empty one is made when the row is written.
    void SetStoredPictures(std::vector<std::uint8_t> proxy, std::vector<std::uint8_t> thumb);
    void SetProxyPicture(PictureRef picture) { SetProxy(std::move(picture)); }

    // The best known pixel size: the original's when known (no database read), else the proxy's,
    // else the thumbnail's; 0 without any of them.
    int Width() const;
    int Height() const;

    // How many records hold a proxy, and a thumbnail texture.
    static std::int32_t ProxyCount() { return sProxyCount.load(); }
    static void SetProxyCount(std::int32_t value);
    static std::int32_t ThumbTextureCount() { return sThumbTextureCount.load(); }
    static void SetThumbTextureCount(std::int32_t value);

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
    // The keywords the file's XMP carries that the catalogue does not hold ("bride", "golden
    // hour"), in the file's order, each once (letter case ignored), none empty. Stored with the
    // record; the file keeps them when the program writes its own keywords into it.
    std::vector<std::string> FileKeywords() const;
    void SetFileKeywords(const std::vector<std::string>& names);

    // Read from the file's markers when not yet held.
    virtual const std::string& GetColorProfile() const;
    void SetColorProfile(std::string profile) { ProfileData = std::move(profile); }

    // The proxy, read from the row when not held (all the project's proxies are let go first
    // while more than kMaxProxies are held). Without an open project the thumbnail, loading no
    // proxy; a 1 x 1 picture (and a log line) when there is neither proxy nor thumbnail.
    virtual std::shared_ptr<platform::Picture> ProxyPicture() const;
    // During exports (RenderSettings::UseFullResolutionImages) the file's own pixels, enlarged
    // with their proportions kept to cover width x height when smaller; nothing when the file
    // cannot be read. Otherwise the thumbnail when it covers the size, else the proxy: chosen by
    // the size alone, whatever an earlier draw loaded, so that one design always draws the same.
    virtual std::shared_ptr<platform::Picture> Picture(int width, int height) const;
    // Picture for a caller that resamples what it draws itself: during exports the file's pixels
    // are not enlarged when smaller than width x height (they come at full size), so they are
    // resampled once, straight to where they land. Picture itself without the loading service.
    std::shared_ptr<platform::Picture> DecodedPicture(int width, int height) const;
    // What to draw at that size, chosen by the size alone as Picture is: the thumbnail's when the
    // thumbnail covers the size, else the proxy's (loaded when needed). Never nothing.
    virtual std::shared_ptr<::Texture> Texture(int width, int height) const;
    // Lets go of the thumbnail texture when cutoff is 0 or it was last used before cutoff
    // (seconds, as ThumbTextureLastUsed), keeping ThumbTextureCount.
    virtual void FlushThumbTexture(double cutoff = 0);

    // Pictures, caches and the file on disk.
    inline static constexpr std::int32_t kMaxProxies = 50;
    inline static constexpr std::int32_t kMaxThumbTextures = 200;
    inline static constexpr const char* kLaunchError =
        "Error while launching photo editing application. (Shell error code:  {0})\n\nPlease verify "
        "locations of image and editing application.";
    inline static constexpr const char* kUnableToFindImage =
        "Unable to find original image at {0} \n\nGo to Edit->Manage Images->Re-Sync to update from the "
        "new location";

    // The file's embedded blocks as its markers hold them.
    struct MetaData {
        std::string Exif;
        std::string XMP;
        std::string Profile;
    };
    // What reading files and opening the editor need of the layers above the model, registered
    // by the application at start-up. Without them every file reads as unreadable and no editor
    // is known.
    struct Services {
        // A fresh record of the file (proxy, thumbnail, name, path, capture date, full size and
        // file time), stored nowhere; nullptr when the file cannot be read as a picture.
        std::function<std::shared_ptr<Image>(const platform::FolderItem& file)> MakeImageFromFile;
        // Nothing when the file cannot be read.
        std::function<std::optional<MetaData>(const std::string& path)> ReadMetaData;
        // The configured editor: empty, "default" (the desktop's handler) or a program's path.
        std::function<std::string()> EditorPath;
        // Asks the photographer for an editor, which EditorPath gives from then on.
        std::function<void()> ChooseEditor;
        // The file converted to the output profile (profile data) at the least resolution that
        // covers width x height with its proportions kept (reduced by the decoder, or enlarged);
        // nullptr when it cannot be read.
        std::function<std::shared_ptr<platform::Picture>(
            const std::string& path, const std::string& outputProfile, int width, int height)>
            LoadFullPicture;
        // The same, never enlarged: at full size when even that does not cover the box.
        std::function<std::shared_ptr<platform::Picture>(
            const std::string& path, const std::string& outputProfile, int width, int height)>
            LoadDecodedPicture;
        // The shipped sRGB profile (data), in which the built-in background patterns are drawn.
        std::function<const std::string&()> SRGBProfile;
    };
    static void SetServices(Services services);
    static const Services& RegisteredServices();
    // The editor OpenEdit starts now (Services::EditorPath); empty while none is known, when
    // OpenEdit opens nothing.
    static std::string ConfiguredEditor();

    // The proxy's mip-mapped texture, made on first use (which lets go of the thumbnail
    // texture); nothing while no proxy is held.
    const std::shared_ptr<::Texture>& ProxyTexture() const;
    // Lets go of the proxy and of the metadata blocks.
    virtual void FlushProxy();
    virtual bool FileExists() const;
    // A look at the disk found the file gone, or back: what shows the record repaints (the
    // property change kFileMissingProperty).
    void FileMissingChanged();
    inline static constexpr const char* kFileMissingProperty = "FileMissing";
    // The file exists and its modification time is the stored one.
    virtual bool FileCurrent() const;
    // The modification time of the file at `path` as LastModified holds it; nothing without one.
    static std::optional<Date> FileDate(const std::string& path);
    // FileCurrent's rule for a file there, reporting `fileTime`, of a record holding `stored`.
    static bool FileTimeCurrent(const std::optional<Date>& fileTime, const std::optional<Date>& stored);
    // What the last look at the file found, off the main thread (the open project's file check):
    // false once a look found it missing or changed since it was read; true before any look and
    // once the record has been read again from its file. What paints the record shows this and
    // never looks at the disk itself: a drive that does not answer would hold every paint.
    bool FileSeenCurrent() const { return mFileSeenCurrent; }
    // Main thread: what a look found; a change repaints what shows the record (kFileMissingProperty).
    void SetFileSeenCurrent(bool current);
    // Takes the pictures, sizes, name, path, capture date, file time and damage of the file,
    // keeping Id, rating, keywords and groups (and a name given to tell the photograph from
    // another of its file name, while the file keeps its name); saves the record and lets go of
    // the new proxy. False, with nothing changed, when the file cannot be read.
    virtual bool UpdateFromFile(const platform::FolderItem& file, bool markFavourite);
    // The same from a record just made from the file (Services::MakeImageFromFile), when the
    // file was read already.
    void UpdateFromRecord(const Image& fresh, bool markFavourite);
    virtual const std::string& GetExifData() const;
    virtual const std::string& GetXMPData() const;
    virtual void UnloadMetaData();
    // Opens the file in the photographer's editor (started with an argument list, no shell) and
    // hands the record to the application's image watcher.
    virtual void OpenEdit();

    // Background patterns are tiled, never cropped, and have no editor or warning.
    virtual bool IsPattern() const { return false; }

    // Orders two images by GlobalDefs::EnumImageSortField: 0 file name, 1 (and -1, no field)
    // capture time, 2 favourites first, 3 higher ratings first; any other field gives 0. Both
    // must be images (FException otherwise).
    std::int32_t Compare(const GlobalDefs::IComparer& first, const GlobalDefs::IComparer& second,
                         std::int32_t sortField) const override;
    // The same order of two images known to be images, as the general sort asks it.
    static std::int32_t CompareImages(const Image& first, const Image& second, std::int32_t sortField);
    // That order as a key compared in turn, for the fields it can be (all but the file name,
    // which answers nothing): the general sort reads each image once rather than at every
    // comparison.
    using SortKey = std::array<std::int64_t, 3>;
    static std::optional<SortKey> SortKeyOf(const Image& image, std::int32_t sortField);

    // Also counts a proxy that a load with lazy columns brought in.
    void FromRecord(const platform::RecordSet* rs, bool loadLazy, bool keepCachedCopy) override;
    // A thumbnail never read is left out of the write, so saving keeps the stored one.
    PropertyMap ToPropertyMap(bool forUpdate) const override;
    void ToRecord(platform::DatabaseRecord& record) const override { RecordFromPropertyMap(record); }
    // The record goes with its keyword rows and group memberships, in the one transaction: rows
    // of an image that no longer exists would come back to a new image of the same Id and are
    // counted by the catalogue's queries meanwhile.
    using PersistentObject::Delete;
    void Delete(platform::SQLiteDatabase& db) override;

private:
    Image(PersistenceManager& engine, PictureRef proxy, PictureRef thumb, std::string fileName,
          std::string folderPath, std::optional<Date> captureDate, Guid id);
    // What the records of a file take from it.
    void TakeFile(PictureRef proxy, PictureRef thumb, std::string fileName, std::string folderPath,
                  std::optional<Date> captureDate);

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
        kDamageChanged = 1u << 9,
        kFileKeywordsChanged = 1u << 10,
    };

    static std::int32_t CompareByDate(const Image& first, const Image& second);
    static std::int32_t CompareByName(const Image& first, const Image& second);
    static std::int32_t CompareByRating(const Image& first, const Image& second);
    static std::int32_t CompareByReviewStatus(const Image& first, const Image& second);

    // Reads the row again, keeping the values changed in memory. Getters are const because
    // loading on first use is no change of the record's value; the records themselves are never
    // const objects.
    void LoadRow(bool includeLazy = false) const;
    void LoadThumb() const;
    void StoreThumb(PictureRef value);
    // The held stored thumbnail decoded and kept among the decoded pictures; nothing (and the
    // bytes let go) when they are no picture.
    PictureRef DecodeStoredThumb() const;
    void KeepDecoded(PictureRef picture) const;
    // Reading stamps ThumbTextureLastUsed. Setting counts, and the texture that makes more than
    // kMaxThumbTextures first lets go of all the project's thumbnail textures.
    std::shared_ptr<::Texture> ThumbTexture() const;
    void SetThumbTexture(std::shared_ptr<::Texture> value) const;
    void LoadMetaData() const;

    std::optional<Date> mCaptureDate;
    std::string mDamage;
    std::string mFileKeywords; // one name a line
    std::string mFileName;
    std::string mFolderPath;
    std::optional<Date> mLastModified;
    std::int32_t mOriginalHeight = 0;
    std::int32_t mOriginalWidth = 0;
    PictureRef mProxy;
    std::int32_t mRating = 0;
    GlobalDefs::EnumReviewStatus mReviewStatus = GlobalDefs::EnumReviewStatus::NotReviewed;
    PictureRef mThumb; // a thumbnail set in memory; a stored one is held as mStoredThumb
    mutable StoredBytes mStoredThumb;
    // The decoded pictures were given this record's thumbnail (they may have let go of it since).
    mutable bool mDecodedKept = false;
    bool mFileSeenCurrent = true;
    // The row has been read: a value it leaves empty (a photograph without a capture time) is
    // not looked for there again at every read of it, as a sort by date reads it.
    mutable bool mRowRead = false;

    std::uint32_t mChanged = 0;
    std::vector<Guid> mGroups;
    std::vector<std::shared_ptr<PersistentObject>> mKeywords;
    mutable std::shared_ptr<::Texture> mProxyTexture;
    mutable std::shared_ptr<::Texture> mThumbTexture;

    inline static std::atomic<std::int32_t> sProxyCount{0};
    inline static std::atomic<std::int32_t> sThumbTextureCount{0};
};
