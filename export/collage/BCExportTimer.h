#pragma once
// The export of a blog collage: every page of the current collage as one JPEG file of a fixed
// width, the height following the page, at 300 dots per inch. The files are named after the
// collage ("Beach.jpg"; "Beach 1.jpg", "Beach 2.jpg"... for more pages), as the run's plan names
// them (PlanFiles; the timer plans for itself when it was given none); a collage name that is not
// usable as a file name is reported for each page and nothing is written. A photograph that
// cannot be read when its page is written fails that page, named; nothing is written for it.
// Everything else is the page export timer's. Main thread only.
#include "export/pages/ExportTimer.h"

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

    // The file name of the page at position `index` among `pageCount`: the collage name, the page
    // number when the collage has several pages, and ".jpg".
    static std::string FileName(const std::string& collageName, int index, std::size_t pageCount);
    // The files an export of the collage's pages at `width` pixels writes, in their order, each
    // with the photographs it shows at that width. Nothing on disk is touched.
    static ExportRun::Plan PlanFiles(const std::string& collageName,
                                     const std::vector<std::shared_ptr<CanvasContent>>& pages, int width);

protected:
    void RunLogic() override;

private:
    int mCollageWidth = 0;
};
