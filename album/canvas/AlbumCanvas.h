#pragma once
// The design canvas of album pages: it takes drags and drops from the moment it opens (images
// dragged inside the program arrive as text), and gives the page the guide lines of the album's
// print size: cut and safe lines, the centre lines and, on a spread, the lines of each half and
// of the spine.
//
// A single page of an album is printed with its neighbour across the spine: its inner edge
// is not cut. The album's first single page (any single page but the last) has no left cut line
// and the last one no right cut line, and the safe line on the uncut side moves out by the bleed.
#include "canvas/design/OrvixCanvas.h"

class AlbumCanvas : public OrvixCanvas {
public:
    // Top and bottom cut and safe lines, left cut and safe, right cut and safe, the centre lines,
    // then on a spread the half-page centres and the spine's safe lines; none without a page.
    std::vector<CanvasGuideLine> GetGuides() const override;
    int GuidePosition(GlobalDefs::EnumGuideType type) const override;
    // A single page of an album keeps the trim margin on its outer side alone: the left of
    // the album's last page, the right of every other.
    CanvasAlignment::TrimSides CenterTrim() const override;

protected:
    void Event_Open() override;
    // The cover picture of its album, on a cover page.
    std::shared_ptr<platform::Picture> CoverTemplate() const override;
    // Album pages (covers and single pages included) are described and laid out by presets.
    bool DescribesPage() const override;
    SpreadDescriptor DescribePage(const PageDescriptorOptions& options) override;
    bool LaysOutPage(GlobalDefs::EnumPageLayoutPreset preset) override;

private:
    enum class SinglePage { No, NotLast, Last };
    // Whether the page is a single page of the album open now, and which.
    SinglePage SinglePageKind() const;
};
