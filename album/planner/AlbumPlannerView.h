#pragma once
// The planner mode of the album designer: one tile (AlbumPlannerPage) for every page of the album
// in album order, plus the empty tile on which dropped images start a new spread. The empty tile
// is the last tile, or stands just before the album's closing single page. Spreads change places
// by dragging, are deleted from their tile's menu, and open the layout picker from it.
//
// Every edit changes the album's page list in memory at once, finding pages by identity, and
// numbers the pages by their new positions; the album reaches the database with its next save (a
// page made on the empty tile starts a background save of the album).
//
// The album designer view owns the planner and its layout picker; the planner only points the
// picker at a tile and shows it. Main thread only. Made with std::make_shared.
#include "modules/framework/GenericPlannerView.h"

#include <functional>
#include <memory>

class Album;
class AlbumLayoutArray;
class AlbumPlannerPage;

class AlbumPlannerView : public GenericPlannerView {
public:
    inline static constexpr const char* kCover = "Cover";
    inline static constexpr const char* kPage = "Page";
    inline static constexpr const char* kPages = "Pages";
    // "{0}": the address of the maker's support page, an installation setting.
    inline static constexpr const char* kAlbumSizeError =
        "Sorry! It looks like something is wrong with the dimensions of the current album, and we can't "
        "arrange the pages correctly.\n\nThis most likely means the album has a zero or negative width or "
        "height. Since you can't design on a page that doesn't exist, we'll send you back to the album size "
        "selection screen. Please reselect the album size you need.\n\nIf this problem persists, contact "
        "Orvix Support and we'll try to help:\n\n{0}";

    // Opens the album-size form of the new-album wizard for the album over the interface tree
    // whose top object is given. Handed over by the planner's maker; without one the album-size
    // error shows its message alone.
    using AlbumSizeWizardOpener =
        std::function<void(const std::shared_ptr<Album>& album, const std::shared_ptr<FlatUIObject>& root)>;

    explicit AlbumPlannerView(const std::shared_ptr<AlbumLayoutArray>& layouts,
                              AlbumSizeWizardOpener openSizeWizard = {});

    // Copied into every tile, present and future.
    bool AutoDesignNewPages() const { return mAutoDesignNewPages; }
    void SetAutoDesignNewPages(bool on);
    // The album shown; nothing before SetAlbum.
    std::shared_ptr<Album> CurrentAlbum() const;
    void SetCurrentAlbum(const std::shared_ptr<Album>& album);
    // The designer's layout picker, which the planner never adds to its children.
    std::shared_ptr<AlbumLayoutArray> PlannerLayoutsArray() const { return mPlannerLayoutsArray.lock(); }

    // Shows the album: SetCurrentAlbum, then SyncToProject(false).
    virtual void SetAlbum(const std::shared_ptr<Album>& album);
    // Rebuilds the tiles when they no longer show the album's pages, in order, one to one (pages
    // compared by identity), or when forced; a forced rebuild first drops the tiles' cached
    // renderings. Nothing without an album.
    using GenericPlannerView::SyncToProject;
    void SyncToProject() override { SyncToProject(false); }
    virtual void SyncToProject(bool force);
    // Writes every tile's label (the cover, a single page's number, a spread's two numbers),
    // then raises Renumbered.
    virtual void NumberPages();
    // What the tiles call the album's pages, in their order, by the pages' types: "Cover", then
    // "Page 1" for a single page and "Pages 2-3" for a spread, counting on; a page of no type
    // (the empty tile) is called nothing and counts nothing.
    static std::vector<std::string> PageLabels(const std::vector<std::string>& pageTypes);
    // The grid, the alignment of single pages, then the labels. Nothing without an album.
    void PositionPages() override;
    // Hides the layout picker and shows every tile.
    void ResetView() override;
    // Opens the layout picker on the tile's canvas.
    void OnLayoutsButtonPressed(GenericPlannerPage& tile);

    // After every numbering and after every deletion.
    Delegates<AlbumPlannerView&>& Renumbered() { return mRenumbered; }

protected:
    void Event_Open() override;
    // A visible planner lays its tiles out again.
    void Event_Resized() override;

    void AddHandlersToPage(const std::shared_ptr<GenericPlannerPage>& page) override;
    // Two spreads with content only.
    bool CanSwapPages(const GenericPlannerPage& a, const GenericPlannerPage& b) const override;
    std::shared_ptr<GenericPlannerPage> ConstructPage() override;
    // Takes the tile's page out of the album, then the tile out of the planner.
    void DeletePage(GenericPlannerPage& page) override;
    // Starts a background save of the history's target, then makes the tile.
    std::shared_ptr<GenericPlannerPage> MakeBlankPage() override;
    // The empty tile made its first page: the page joins the album at the tile's place.
    void PageCreated(GenericPlannerPage& page, const std::shared_ptr<CanvasContent>& content) override;
    // The album's print size, width over height; 0 (the size error) without a usable size.
    double PageWHRatio() const override;

    // The base moved a dragged spread's tile to newIndex: the album's page moves the same way.
    virtual void Event_PageIndexChanged(GenericPlannerPage& tile, int newIndex);
    // Saves the album on a background thread.
    virtual void BackgroundSave();

private:
    // The album-size error, once the layout that met it has ended.
    void ShowAlbumSizeError();

    std::weak_ptr<AlbumLayoutArray> mPlannerLayoutsArray;
    AlbumSizeWizardOpener mOpenSizeWizard;
    bool mAutoDesignNewPages = true;
    Delegates<AlbumPlannerView&> mRenumbered;
};
