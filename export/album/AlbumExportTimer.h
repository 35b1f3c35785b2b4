#pragma once
// The page writer of an album (ExportTimer): each tick renders one page of the album on a fresh
// off-screen canvas, at a fixed width or height or at the page's full size, optionally turns it
// into proofer output or splits a spread into its two pages, and writes it under the album's own
// names, which labs rely on: a spread by its two page numbers ("002-003.jpg"), a single page by
// its number ("001.jpg"), the cover "Cover.jpg" and its back "BackCover.jpg" (AlbumFileNames). A
// photograph whose file cannot be read fails its page's file, named, instead of leaving its frame
// empty.
//
// The album's picture exports (the export window) and the print files of its order (the order
// wizard's files step) write through it. With an encrypted writer (an order) a whole page is
// stored under its page id's text and each split half under a new id's, each file with its
// record (RoFile). Main thread only.
#include "export/album/AlbumFileNames.h"
#include "export/pages/ExportTimer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class AlbumExportTimer : public ExportTimer {
public:
    // The grey of the proofer placeholders and of the background behind proofer pages.
    inline static constexpr std::uint32_t kProoferColour = 0x404040;
    inline static constexpr const char* kCoverFileName = AlbumFileNames::kCoverFileName;
    inline static constexpr const char* kBackCoverFileName = "BackCover.jpg";

    // Renders with the export settings of `projects`, which outlives the timer.
    explicit AlbumExportTimer(ProjectManager& projects) : ExportTimer(projects) {}

    // The album has a cover ("AlbumCover") and single pages ("AlbumSingle"): they set the numbers.
    bool HasCover() const { return mHasCover; }
    void SetHasCover(bool on) { mHasCover = on; }
    bool HasSingle() const { return mHasSingle; }
    void SetHasSingle(bool on) { mHasSingle = on; }
    // Every two-page spread ("AlbumDouble") is written as two single-page files.
    bool SplitSpreads() const { return mSplitSpreads; }
    void SetSplitSpreads(bool on) { mSplitSpreads = on; }
    // Proofer output (needs a fixed size): single pages on a spread-size grey ground, covers cut
    // into front and back, grey placeholders for the cover and back cover.
    bool ProoferAdjustments() const { return mProoferAdjustments; }
    void SetProoferAdjustments(bool on) { mProoferAdjustments = on; }

    int ProoferSpreadWidth() const { return mProoferSpreadWidth; }
    int ProoferSpreadHeight() const { return mProoferSpreadHeight; }
    int ProoferCoverWidth() const { return mProoferCoverWidth; }
    int ProoferCoverHeight() const { return mProoferCoverHeight; }

    // --- The album's file names --------------------------------------------------------------------

    // The album's names by this run's cover and single-page flags.
    AlbumFileNames Names() const { return {mHasCover, mHasSingle}; }
    static std::string CreateFileName(const std::string& first, const std::string& second) {
        return AlbumFileNames::CreateFileName(first, second);
    }
    int PageFromIndex(int index) const { return Names().PageFromIndex(index); }
    int FirstPageNumber(const CanvasContent& page) const { return Names().FirstPageNumber(page); }
    std::string PageFileName(const CanvasContent& page) const { return Names().PageFileName(page); }
    // The files a readable album export of `pages` writes into `folder`, proofer placeholders
    // first: what the replace question (ReplacedFiles) looks at before the run.
    static std::vector<platform::FolderItem>
    AlbumFiles(const platform::FolderItem& folder, const std::vector<std::shared_ptr<CanvasContent>>& pages,
               const AlbumFileNames& names, bool splitSpreads, bool proofer);

protected:
    void RunLogic() override;
    // The proofer sizes and the placeholder files; called by the first tick.
    virtual void PrepareForProofer();

private:
    std::shared_ptr<ImageHelper::LargePictureObject> RenderAlbumPage(OrvixCanvas& canvas,
                                                                     const CanvasContent& page);
    std::shared_ptr<ImageHelper::LargePictureObject>
    ProoferSingle(const std::shared_ptr<ImageHelper::LargePictureObject>& page) const;
    std::shared_ptr<ImageHelper::LargePictureObject>
    ProoferCover(const std::shared_ptr<ImageHelper::LargePictureObject>& cover, int dpi);
    std::shared_ptr<ImageHelper::LargePictureObject> Placeholder(int width, int height) const;
    void WritePage(const CanvasContent& page, const std::shared_ptr<ImageHelper::LargePictureObject>& picture,
                   ExportProgressData& data);
    void WriteSplitSpread(const CanvasContent& page,
                          const std::shared_ptr<ImageHelper::LargePictureObject>& picture,
                          ExportProgressData& data);

    bool mHasCover = false;
    bool mHasSingle = false;
    bool mSplitSpreads = false;
    bool mProoferAdjustments = false;
    int mProoferSpreadWidth = 0;
    int mProoferSpreadHeight = 0;
    int mProoferCoverWidth = 0;
    int mProoferCoverHeight = 0;
};
