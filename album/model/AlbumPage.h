#pragma once
// One page of an album; as a class of its own a spread, two facing pages designed, exported and
// printed as one picture (page type "AlbumDouble"). The cover and single pages derive from it.
//
// A page stores no print geometry: every geometry call reads it anew from its album (ParentAlbum)
// and that album's print size, and gives the plain page values while it has none. So a change of
// the album's size or settings shows on every page at once; pages and zones are never rescaled.
// The album owns its pages; a page holds its album weakly, set by the album when the page is
// loaded with it or added to it.
//
// The layout operations replace or rearrange the page's drop zones in memory only; the page
// reaches the project database with its album's next save. What they choose (rows or columns,
// the frames of each line) they choose on the page at its own size, as its print shows it, and
// they place the zones they make on no view: each view that shows the page places them. Main
// thread only.
#include "model/page/CanvasContent.h"
#include "model/page/LayerDescriptors.h"

#include <memory>

class Album;
class DropZone;
class Image;
class Pagemold;
class PlacedItem;

class AlbumPage : public CanvasContent {
public:
    inline static constexpr const char* kPages = "Pages";
    inline static constexpr const char* kTypeSpread = "AlbumDouble";
    inline static constexpr const char* kTypeCover = "AlbumCover";
    inline static constexpr const char* kTypeSingle = "AlbumSingle";
    // A page colour of fully transparent black means "none of its own: show the album's".
    inline static constexpr Color kNoColor{0xFF000000};

    // What loading starts from: a page of a not yet known album.
    explicit AlbumPage(PersistenceManager& engine);
    // A new spread of that album, with a new Id, an empty bucket and no colour of its own.
    AlbumPage(PersistenceManager& engine, const Guid& projectItemId);

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }

    // The album the page belongs to; nullptr while it belongs to none (or its album is gone).
    std::shared_ptr<Album> ParentAlbum() const { return mParentAlbum.lock(); }
    void SetParentAlbum(const std::shared_ptr<Album>& album) { mParentAlbum = album; }

    // Geometry. Sizes in pixels, resolution in pixels per inch, trim and margin lines in inches,
    // spacing and whitespace buffer as fractions of the page's shorter side (the plain page's
    // fractions while the page has no size).
    int DPI() const override;
    int GetWidth() const override;
    int GetHeight() const override;
    double GetTrimLine() const override;
    double GetMarginLine() const override;
    double GetKeyLineWidth() const override;
    Color GetKeyLineColor() const override;
    double GetImageSpacing() const override;
    double GetWhitespaceBuffer() const override;
    Color GetBackgroundColor() const override;
    // Which edges carry the trim: both, except on a single page, whose trim lies on its outer
    // edge (the left of the album's last page, the right of any other).
    double GetLeftTrim() const override;
    double GetRightTrim() const override;
    // Whether the page is the last of its album's pages; a page of no album, or one its album does
    // not list (a copy), is not.
    bool IsLastPageOfItsAlbum() const;
    // The fold as a fraction of the page width: 0.5, moved by half the difference of the trims.
    virtual double GetCenterLine() const;

    // Copies answer with the page's album, which does not list them: a preview or a rendering
    // of the copy has the page's geometry.
    std::shared_ptr<PersistentObject> Clone(bool newId) const override;
    std::shared_ptr<PersistentObject> CloneDeep() const override;
    // A working copy for previews of other designs: the page, its zones and its text items keep
    // their Ids, the frames get new ones; the copy shares no object with the page.
    virtual std::shared_ptr<AlbumPage> CopyPage() const;
    // A working copy's design mirrored as the layout picker's mirror shows its candidates
    // (CanvasContent::FlipSmart). For copies only: a page the album holds is changed by its edits.
    void MirrorCopy();
    // The page's spread for the layered export, of its items as a view places them: `items` are
    // that view's placements of its zones and texts (in the page's order), placed on the view that
    // describes the page; guides are left to the design canvas.
    virtual SpreadDescriptor GetDescriptor(const PageDescriptorOptions& options,
                                           const std::vector<std::shared_ptr<PlacedItem>>& items);

    // Replaces the page's drop zones by the preset's and deals the images they held into them,
    // the main image first (`img`, else the pooled image that suits the main zone). Returns the
    // zone offered the main image, nullptr for presets without one. Raises FException, touching
    // nothing, for a number that names no preset.
    virtual std::shared_ptr<DropZone> AutoLayout(GlobalDefs::EnumPageLayoutPreset preset,
                                                 const std::shared_ptr<Image>& img);
    // Replaces the page's drop zones by copies of the template's and puts the page's images back
    // into them; a background picture stays on the page.
    virtual void AutoLayoutFromPagemold(const Pagemold& pagemold, const std::shared_ptr<Image>& mainImage);
    // Whether a spread's layout may lay several photographs out in one zone across the fold.
    enum class FoldRule { AnyZone, FramesKeepToTheirPage };
    // Lays the page out with a preset chosen at random among those that suit its images and
    // proportions, then mirrors it at random. With FramesKeepToTheirPage, a spread of several
    // photographs is given no preset whose one zone runs across the fold (a layout whose main
    // frame spans it still may).
    virtual void AutoSelectLayout(const std::shared_ptr<Image>& mainImage, bool orientedOnly,
                                  bool signingBook, FoldRule fold = FoldRule::AnyZone);
    // The presets AutoSelectLayout draws from for a page of several photographs, landscapes or
    // portraits among them as given (never empty).
    std::vector<GlobalDefs::EnumPageLayoutPreset>
    LayoutChoices(bool landscape, bool portrait, bool orientedOnly, bool signingBook, FoldRule fold) const;
    // Deals the frames' images of the page's ordinary zones (all but background zones and
    // `excludedZone`) out again at random, each zone drawing as many as it had frames.
    virtual void ShuffleImages(const std::shared_ptr<DropZone>& excludedZone);

private:
    // Takes every drop zone out of Children, last first.
    std::vector<std::shared_ptr<DropZone>> TakeZones();

    std::weak_ptr<Album> mParentAlbum;
};

// The presets automatic selection chooses among, in order (never empty). `buffer` is the page's
// whitespace buffer, `landscape` and `portrait` whether the page's images include such images.
std::vector<GlobalDefs::EnumPageLayoutPreset> LayoutCandidates(bool signingBook, bool orientedOnly,
                                                               double buffer, bool landscape, bool portrait,
                                                               int width, int height);
