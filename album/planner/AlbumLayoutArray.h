#pragma once
// The layout picker: a panel laid over the album designer that offers other designs of one spread
// (the page of the canvas in Canvas) as a scrolling grid of candidate thumbnails, four across and
// three down. Three categories: the user's saved page templates ("MY DESIGNS"), the signing-book
// presets and the album-layout presets (12 candidates each). Preset candidates step through their
// quick design's variations, one at a time from the floating arrows over the hovered candidate or
// all together, under the STYLE filters (frame shape, fill or fit); template candidates can be
// deleted from storage instead. Shuffle deals the spread's images out anew over fresh candidates,
// mirror flips every candidate. Choosing a candidate moves its items into the spread.
//
// Every candidate works on its own copy of the spread; the spread is untouched until one is
// chosen. Nothing here saves: the changed spread goes with the album's next save. Main thread
// only. Made with std::make_shared.
#include "model/dropzones/ZoneLayoutKinds.h"
#include "model/page/PageKinds.h"
#include "ui/core/FlatUIObject.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

class AlbumPage;
class AlbumPageThumbnail;
class FlatUIImageButton;
class FlatUIScrollbar;
class OrvixCanvas;
class PersistenceManager;
class ProjectItem;
namespace v7Controls {
class Button;
class CapsuleButton;
class CircleButton;
class CloseButton;
namespace DropDown {
class CapsuleButton;
class TextMenu;
} // namespace DropDown
} // namespace v7Controls

class AlbumLayoutArray : public FlatUIObject {
public:
    enum class Category : int { Pagemolds = 0, SigningBooks = 2, AlbumLayouts = 3 };

    inline static constexpr const char* kSigningBooks = "SIGNING BOOKS";
    inline static constexpr const char* kAlbumLayouts = "ALBUM LAYOUTS";
    inline static constexpr const char* kReset = "RESET";
    inline static constexpr const char* kStyle = "STYLE";
    inline static constexpr const char* kFill = "Fill";
    // The band of the top bar, the lower bar's height, and the grid's columns.
    inline static constexpr int kTopBandHeight = 60;
    inline static constexpr int kLowerPanelHeight = 57;
    inline static constexpr int kColumns = 4;
    inline static constexpr platform::Colour kLowerPanelColor = 0xF2F2F2;
    inline static constexpr platform::Colour kDarkGrey = 0x333333;
    inline static constexpr platform::Colour kThemeOrange = 0xE25F21;
    // The presets of the two preset categories, in the order the candidates show them.
    inline static constexpr std::array<int, 12> kAlbumLayoutPresets{0,  24, 25, 4,  2,  26,
                                                                    11, 27, 3,  28, 10, 29};
    inline static constexpr std::array<int, 12> kSigningBookPresets{12, 13, 14, 15, 16, 17,
                                                                    18, 19, 20, 21, 23, 22};

    // The saved designs among the candidates are read through `designs` (the installation's
    // storage engine, which outlives the picker).
    explicit AlbumLayoutArray(PersistenceManager& designs, std::shared_ptr<OrvixCanvas> canvas = nullptr)
        : mDesigns(designs), mCanvas(std::move(canvas)) {}

    // The canvas whose page is the spread; set by whoever opens the picker. Held weakly: the
    // designer or the planner tile owns it.
    std::shared_ptr<OrvixCanvas> Canvas() const { return mCanvas.lock(); }
    void SetCanvas(const std::shared_ptr<OrvixCanvas>& canvas) { mCanvas = canvas; }
    // The album the designer has loaded; stored for the picker's top bar.
    const std::shared_ptr<ProjectItem>& ActiveAlbum() const { return mActiveAlbum; }
    void SetActiveAlbum(std::shared_ptr<ProjectItem> album) { mActiveAlbum = std::move(album); }
    // Read once, when the picker opens.
    bool IncludeCloseButton() const { return mIncludeCloseButton; }
    void SetIncludeCloseButton(bool include) { mIncludeCloseButton = include; }
    // The candidates' pictures and the grid are out of date: the next paint renews them.
    bool PagesInvalid() const { return mPagesInvalid; }
    void SetPagesInvalid(bool invalid) { mPagesInvalid = invalid; }

    Category CurrentCategory() const { return mCurrentCategory; }
    GlobalDefs::EnumAspectRatio RatioFilter() const { return mRatioFilter; }
    std::optional<bool> FillFilter() const { return mFillFilter; }
    bool Flipped() const { return mFlipped; }
    const std::vector<std::shared_ptr<AlbumPageThumbnail>>& Thumbnails() const { return mThumbnails; }
    const std::shared_ptr<AlbumPageThumbnail>& HoveredThumb() const { return mHoveredThumb; }

    // Controls, made when the picker opens.
    const std::shared_ptr<v7Controls::CircleButton>& AllPreviousButton() const { return mAllPreviousButton; }
    const std::shared_ptr<v7Controls::CircleButton>& AllNextButton() const { return mAllNextButton; }
    const std::shared_ptr<v7Controls::CapsuleButton>& PagemoldButton() const { return mPagemoldButton; }
    const std::shared_ptr<v7Controls::CapsuleButton>& SigningBookButton() const { return mSigningBookButton; }
    const std::shared_ptr<v7Controls::CapsuleButton>& AlbumLayoutsButton() const {
        return mAlbumLayoutsButton;
    }
    const std::shared_ptr<v7Controls::CloseButton>& CloseButton() const { return mCloseButton; }
    const std::shared_ptr<FlatUIObject>& ScrollPanel() const { return mScrollPanel; }
    const std::shared_ptr<FlatUIScrollbar>& ScrollBar() const { return mScrollBar; }
    const std::shared_ptr<FlatUIObject>& FloatingMenu() const { return mFloatingMenu; }
    const std::shared_ptr<v7Controls::CloseButton>& FloatingClose() const { return mFloatingClose; }
    const std::shared_ptr<FlatUIImageButton>& FloatingLeftArrow() const { return mFloatingLeftArrow; }
    const std::shared_ptr<FlatUIImageButton>& FloatingRightArrow() const { return mFloatingRightArrow; }
    const std::shared_ptr<FlatUIObject>& LowerPanel() const { return mLowerPanel; }
    const std::shared_ptr<v7Controls::CapsuleButton>& ResetButton() const { return mResetButton; }
    const std::shared_ptr<FlatUIImageButton>& ShuffleButton() const { return mShuffleButton; }
    const std::shared_ptr<FlatUIImageButton>& FlipButton() const { return mFlipButton; }
    const std::shared_ptr<v7Controls::DropDown::CapsuleButton>& FilterButton() const { return mFilterButton; }
    const std::shared_ptr<v7Controls::DropDown::TextMenu>& FilterMenu() const { return mFilterMenu; }

    // --- Candidates ----------------------------------------------------------------------------

    // Rebuilds the candidates of the current category from the spread (from a copy with its
    // images dealt out anew when `shuffle`), puts the spread back on the canvas, checks the preset
    // candidates against the filters and marks the pictures invalid. Nothing without a spread.
    virtual void RemakePages(bool shuffle);
    virtual void GeneratePagemolds(const std::shared_ptr<AlbumPage>& page);
    virtual void GenerateAlbumPages(const std::shared_ptr<AlbumPage>& page);
    virtual void GenerateSigningPages(const std::shared_ptr<AlbumPage>& page);
    // A candidate for the page under `parent` (the picker itself when nothing).
    virtual std::shared_ptr<AlbumPageThumbnail> AddPage(const std::shared_ptr<AlbumPage>& page,
                                                        const std::shared_ptr<FlatUIObject>& parent);
    virtual void ClearPages();
    // Sizes and places the scroll panel and the candidates, four to a row.
    virtual void RepositionPages();
    // The hovered candidate, the floating menu over it and the overlays, from the pointer.
    virtual void UpdateMouse();
    // The same for a point in the picker's coordinates.
    void UpdateMouseAt(platform::Point point);

    // --- Commands ------------------------------------------------------------------------------

    // Every candidate to its next (previous) variation that passes the filters.
    virtual void AllNext();
    virtual void AllPrevious();
    // The hovered candidate to its next (previous) valid variation.
    virtual void NextHovered();
    virtual void PreviousHovered();
    // Deletes the hovered template from storage and its candidate from the grid.
    virtual void KillHovered();
    virtual void ChangeToPagemolds();
    virtual void ChangeToSigningBooks();
    virtual void ChangeToAlbumLayouts();
    virtual void ResetButtonClicked();
    // Highlights the category's button, outlines the other two.
    void HighlightCurrentCategory(const std::shared_ptr<v7Controls::CapsuleButton>& selected);
    // The filters; each checks every candidate against them.
    void ChangeRatio(GlobalDefs::EnumAspectRatio ratio);
    void ChangeFill(bool fill);
    // The four STYLE entries: 3:2 Fill, 1:1 Fill, 3:2, 1:1.
    void Fill32Clicked(v7Controls::Button& entry);
    void Fill11Clicked(v7Controls::Button& entry);
    void RatioThreeTwoClicked(v7Controls::Button& entry);
    void RatioOneOneClicked(v7Controls::Button& entry);
    void ShuffleImages();
    void FlipPages();
    // Hides the picker, the spread as it was; raises LayoutSelected.
    void KeepOldLayout();
    // Moves the candidate's items into the spread (an undo step), hides the picker and raises
    // LayoutSelected. Logged and ignored without a canvas or a page on it.
    void PreviewClicked(AlbumPageThumbnail& thumb);

    Delegates<AlbumLayoutArray&>& LayoutSelected() { return mLayoutSelected; }

protected:
    void Event_Open() override;
    void Event_Close() override;
    // White, then, while the pictures are invalid, drops them and lays the grid out again.
    void Event_PrepareToPaint() override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;
    bool Event_MouseDown(const MouseEvent& e) override;
    void Event_MouseMove(const MouseEvent& e) override;
    void Event_Resized() override;

private:
    void ChangeCategory(Category category);
    // A candidate on a copy of the page laid out by the preset, mirrored while Flipped.
    void AddPresetCandidate(const AlbumPage& page, int preset);
    enum class StepDirection { Next, Previous };
    // The candidate's quick design to its next (previous) valid variation; nothing without one.
    void Step(AlbumPageThumbnail& thumbnail, StepDirection direction);
    // Every candidate with a quick design checks its current variation against the filters.
    void VerifyAll();
    void StyleEntryChosen(v7Controls::Button& entry, GlobalDefs::EnumAspectRatio ratio, bool fill);
    // The parts of the picker, made as it opens: the arrows that browse every candidate, the
    // category buttons and the close button of the top band, the hovered candidate's menu, and the
    // lower panel with its buttons and style menu.
    void AddBrowsingArrows();
    void AddCategoryButtons();
    void AddCloseButton();
    void AddFloatingMenu();
    void AddLowerPanel();
    void AddStyleMenu();
    void PlaceLowerButtons();
    std::shared_ptr<AlbumPage> Spread() const;
    template <typename Method> auto Bound(Method method);

    std::shared_ptr<ProjectItem> mActiveAlbum;
    PersistenceManager& mDesigns;
    std::weak_ptr<OrvixCanvas> mCanvas;
    Category mCurrentCategory = Category::AlbumLayouts;
    std::optional<bool> mFillFilter;
    bool mFlipped = false;
    bool mIncludeCloseButton = false;
    bool mPagesInvalid = true;
    GlobalDefs::EnumAspectRatio mRatioFilter = GlobalDefs::EnumAspectRatio::Any;
    std::vector<std::shared_ptr<AlbumPageThumbnail>> mThumbnails;
    std::shared_ptr<AlbumPageThumbnail> mHoveredThumb;

    std::shared_ptr<v7Controls::CircleButton> mAllPreviousButton;
    std::shared_ptr<v7Controls::CircleButton> mAllNextButton;
    std::shared_ptr<v7Controls::CapsuleButton> mPagemoldButton;
    std::shared_ptr<v7Controls::CapsuleButton> mSigningBookButton;
    std::shared_ptr<v7Controls::CapsuleButton> mAlbumLayoutsButton;
    std::shared_ptr<v7Controls::CloseButton> mCloseButton;
    std::shared_ptr<FlatUIObject> mScrollPanel;
    std::shared_ptr<FlatUIScrollbar> mScrollBar;
    std::shared_ptr<FlatUIObject> mFloatingMenu;
    std::shared_ptr<v7Controls::CloseButton> mFloatingClose;
    std::shared_ptr<FlatUIImageButton> mFloatingRightArrow;
    std::shared_ptr<FlatUIImageButton> mFloatingLeftArrow;
    std::shared_ptr<FlatUIObject> mLowerPanel;
    std::shared_ptr<v7Controls::CapsuleButton> mResetButton;
    std::shared_ptr<FlatUIImageButton> mShuffleButton;
    std::shared_ptr<FlatUIImageButton> mFlipButton;
    std::shared_ptr<v7Controls::DropDown::TextMenu> mFilterMenu;
    std::shared_ptr<v7Controls::DropDown::CapsuleButton> mFilterButton;

    Delegates<AlbumLayoutArray&> mLayoutSelected;
};
