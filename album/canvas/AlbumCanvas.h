#pragma once
// The design canvas of album pages: it takes drags and drops from the moment it opens (images
// dragged inside the program arrive as text), and gives the page the guide lines of the album's
// print size: cut and safe lines, the centre lines and, on a spread, the lines of each half and
// of the spine.
//
// A single page of an album is printed with its neighbour across the spine: its inner edge
// is not cut. The album's first single page (any single page but the last) has no left cut line
// and the last one no right cut line, and the safe line on the uncut side moves out by the bleed.
//
// An album cover ("AlbumCover") shows no cut band or safe lines and exports no guides; with the
// album's cover picture it shows the picture, about a third opaque, over its items in place of
// the guides. Album pages are described for the layered export and laid out by presets.
#include "canvas/design/OrvixCanvas.h"

#include <memory>
#include <optional>

namespace platform {
class Picture;
}

class AlbumCanvas : public OrvixCanvas {
public:
    // Top and bottom cut and safe lines, left cut and safe, right cut and safe, the centre lines,
    // then on a spread the half-page centres and the spine's safe lines; none without a page.
    std::vector<CanvasGuideLine> GetGuides() const override;
    // A single page of an album keeps the trim margin on its outer side alone: the left of
    // the album's last page, the right of every other.
    CanvasAlignment::TrimSides CenterTrim() const override;
    // Not on a cover that shows its template in their place.
    bool GuidesShown() const override;
    // None on a cover. Needs a page.
    std::vector<GuideDescriptor> GetGuidesDescriptor(const PageDescriptorOptions& options) override;
    // The album page (covers and single pages included) at its own pixel size described for the
    // layered export, with its guides when the options ask; nothing for other pages. The canvas
    // keeps its size and flags, and the thread its resolution. The description is made of copies
    // of the page's zones, frames and texts (PageItemManager::OwnPlacement): the page's own stay
    // placed, laid out and composed as the views showing them left them.
    std::optional<SpreadDescriptor> GetPageDescriptor(const PageDescriptorOptions& options);
    // Lays the album page out by the preset and deselects; logged and ignored for other pages.
    void PageLayout(GlobalDefs::EnumPageLayoutPreset preset);

protected:
    void Event_Open() override;
    void Event_PageSet() override { mCoverTemplateCache = nullptr; }
    // On a cover, its template or else its lines without the cut band and safe lines.
    void DrawGuides(IGraphicsContext& g) const override;
    // The cover picture of its album, on a cover page.
    virtual std::shared_ptr<platform::Picture> CoverTemplate() const;
    // The page's description, at its own size on this canvas (GetPageDescriptor), of the items
    // placed on it.
    virtual SpreadDescriptor DescribePage(const PageDescriptorOptions& options);
    // The cover template composed for showing, made at the first paint of a cover with a
    // template and kept until the page is set again.
    const std::shared_ptr<platform::Picture>& CoverTemplateCache() const { return mCoverTemplateCache; }

private:
    enum class SinglePage { No, NotLast, Last };
    // Whether the page is a single page of the album open now, and which.
    SinglePage SinglePageKind() const;
    bool IsCover() const;

    mutable std::shared_ptr<platform::Picture> mCoverTemplateCache;
};
