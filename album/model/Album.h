#pragma once
// The album sub-project: its pages in album order (an optional cover first, single first and last
// pages when its print size asks for them, spreads between), its cover picture and the file it
// came from, and the record of which project images its pages place.
//
// Whenever its print size or cover size is loaded or replaced the album brings its page list in
// line: it inserts or removes the cover and the single pages and numbers the pages by position.
// Pages inserted or removed so reach the database with the album's next save. Settings without
// a column of their own are item data: "CoverFileName", "CoverImage", "PrintSize", "CoverSize",
// "TrimLine", "MarginLine", "PageBuffer".
//
// Main thread only, except ImageIsUsed and UsedImageCount, which any thread may call.
#include "album/model/AlbumPage.h"
#include "model/project/ProjectItem.h"
#include "model/project/UsedImageRecord.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class Image;

namespace platform {
class Picture;
}

class Album : public ProjectItem, public std::enable_shared_from_this<Album> {
public:
    inline static constexpr const char* kCoverFileNameKey = "CoverFileName";
    inline static constexpr const char* kCoverImageKey = "CoverImage";
    inline static constexpr const char* kNoAlbumSize =
        "Unable to update album from Wizard because AlbumSize is Nil";
    using UsedImageMap = UsedImageRecord::Map;

    // A new album with a new Id, no pages, no cover picture and nothing used.
    explicit Album(PersistenceManager& engine);
    Album(PersistenceManager& engine, const Guid& id);

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }

    // Stored as the album's child rows of "Page", ordered by PageIndex. The pages a load or an
    // undo puts here know the album as theirs; code that puts pages here itself uses InsertPage,
    // or calls AdoptPages afterwards.
    std::vector<std::shared_ptr<AlbumPage>> Pages;

    // Inserts the page at that position (at most the end) and makes it know the album as its own.
    void InsertPage(std::size_t at, std::shared_ptr<AlbumPage> page);
    // Every listed page that belongs to no other album still alive knows this one as its own. A
    // shallow copy of the album, which lists the same pages, so takes none of them away. Nothing
    // for an album no shared pointer holds.
    void AdoptPages();

    // The native path of the file the cover picture was chosen from; empty when none.
    std::string CoverFileName() const;
    void SetCoverFileName(const std::string& path);
    // Decoded from the item data once and kept. A stored picture that cannot be decoded gives
    // nullptr; the failure is logged once and not tried again until a picture is set.
    std::shared_ptr<platform::Picture> CoverImage();
    // Stored as PNG data in Base64 lines of 76 characters; nullptr stores the Boolean False.
    void SetCoverImage(std::shared_ptr<platform::Picture> picture);

    std::vector<std::shared_ptr<CanvasContent>> GetPages() const override;
    std::map<std::string, bool> GetImageStats(const std::string& name) const override;
    using ProjectItem::GetImageStats;

    // How many frames of the album show that very image object.
    int GetImageRefCount(const std::shared_ptr<Image>& image) const;
    // Main thread: builds the used-image record afresh from the pages and then publishes it whole
    // (background patterns are not counted). Raises FException on any other thread.
    void UpdateUsedImages();
    // Any thread: answers from the record the last UpdateUsedImages published.
    bool ImageIsUsed(const Guid& id) const;
    int UsedImageCount() const;
    std::shared_ptr<const UsedImageMap> UsedImages() const;

    // Numbers the pages by their position, from 0.
    void SetPageIndexProperties();

    // Applies the new-album wizard's choices: name, cover size (nullptr: no cover) with the
    // picture of `coverFile`, the trim, margin and page buffer that follow from `size` (kept when
    // a custom size replaces a custom size), then `size` itself; then saves the album. A missing
    // `size` is logged and changes nothing.
    void UpdateAlbumFromWizard(const std::shared_ptr<::PrintSize>& size,
                               const std::shared_ptr<::PrintSize>& coverSize, const std::string& coverFile,
                               const std::string& name);

protected:
    // Brings the cover and the single pages in line with the sizes. Re-entrant: reading a size
    // for the first time raises it again, nested.
    void Event_PrintSizeLoaded() override;

private:
    bool HasCover();

    std::shared_ptr<platform::Picture> mCoverImage;
    bool mCoverImageInitialized = false;
    bool mCoverDecodeFailed = false;
    UsedImageRecord mUsedImages;
};
