#pragma once
// The export of a blog collage: every page of the current collage as one JPEG file of a fixed
// width, the height following the page, at 300 dots per inch. The files are named after the
// collage ("Beach.jpg"; "Beach 1.jpg", "Beach 2.jpg"... for more pages); a collage name that is
// not usable as a file name is reported for each page and nothing is written. Everything else is
// the page export timer's. Main thread only.
#include "export/run/ExportTimer.h"

class BCExportTimer : public ExportTimer {
public:
    inline static constexpr int kDPI = 300;
    inline static constexpr const char* kNoCollage = "No collage is open";

    // The pages of the current collage of `projects` (which outlives the timer) and the width of
    // every file in pixels. A width below 1, or no page, ends the export at its first tick
    // without writing anything.
    BCExportTimer(ProjectManager& projects, std::vector<std::shared_ptr<CanvasContent>> pages, int width);

    // The collage's width; apart from the album timer's FixedWidth, which the window sets to its
    // own value when the export starts.
    int CollageWidth() const { return mCollageWidth; }

    // The file name of the page at that position: the collage name, the page number when the
    // collage has several pages, and ".jpg".
    std::string FileName(const std::string& collageName, int index) const {
        return FileName(collageName, index, ExportPages().size());
    }
    // The same for a page among `pageCount`.
    static std::string FileName(const std::string& collageName, int index, std::size_t pageCount);
    // The files an export of `pageCount` pages of the collage writes into `folder`: what the
    // replace question (ReplacedFiles) looks at before the run.
    static std::vector<platform::FolderItem> Files(const platform::FolderItem& folder,
                                                   const std::string& collageName, std::size_t pageCount);

protected:
    void RunLogic() override;

private:
    int mCollageWidth = 0;
};
