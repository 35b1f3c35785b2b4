#pragma once
// The collage layout chooser: a white panel over the whole blog-collage view offering twelve
// alternative layouts of the collage on the view's canvas, four across and three down, under a
// module top bar naming the collage set (with a close button at its right end) and over a light
// bottom bar with a shuffle button. Each alternative is a copy of the collage page with a new
// random row layout (CollagePage::CopyPage, GenerateLayout), rendered by the view's own canvas so
// that it looks as it would there, and kept as that copy's thumbnail.
//
// Choosing an alternative records an undo step, then gives the collage's zone the alternative's
// line count, row sizes, frame order, line style and frame shape: its frames move into the
// zone's own list and belong to the zone from then on. The close button keeps the layout as it
// is, and so does Escape; the shuffle button deals twelve new alternatives. Either way the
// chooser hides itself and then raises LayoutSelected; RedrawComplete follows every rendering,
// which rescales the canvas for a while. Shown, it takes the keys: Tab walks the alternatives
// and the buttons, Space or Return chooses the focused alternative, and a chooser shown by a key
// starts on the first one.
//
// Rendering happens before a paint while the thumbnails are out of date, on a resize while
// shown, and at the end of RemakePages; painting draws what was rendered. A press anywhere on the
// chooser stays with it. Made with std::make_shared; main thread only.
#include "ui/core/Delegates.h"
#include "ui/core/FlatUIObject.h"

#include <memory>
#include <vector>

class CollageCanvas;
class CollagePageThumbnail;
class FlatUIImageButton;
class ModuleTopBar;
class ProjectManager;
namespace v7Controls {
class CloseButton;
}

class CollageLayoutArray : public FlatUIObject {
public:
    inline static constexpr int kAlternatives = 12;
    inline static constexpr int kColumns = 4;
    inline static constexpr int kRows = 3;
    inline static constexpr int kBottomBarHeight = 57;
    // Narrower than this, nothing is rendered.
    inline static constexpr int kMinimumWidth = 250;
    inline static constexpr platform::Colour kBottomBarColor = 0xF2F2F2;
    inline static constexpr platform::Colour kDarkGrey = 0x333333;
    inline static constexpr platform::Colour kBackground = 0xFFFFFF;

    // The top bar names the current collage set of `projects`, which outlives the chooser.
    explicit CollageLayoutArray(ProjectManager& projects);

    // The view's canvas: its page is the collage, and it renders the alternatives. Dropped when
    // the chooser closes.
    const std::shared_ptr<CollageCanvas>& Canvas() const { return mCanvas; }
    void SetCanvas(std::shared_ptr<CollageCanvas> canvas) { mCanvas = std::move(canvas); }
    // Read when the chooser opens.
    bool IncludeCloseButton() const { return mIncludeCloseButton; }
    void SetIncludeCloseButton(bool include) { mIncludeCloseButton = include; }
    // The thumbnails are to be rendered again before the next paint.
    bool PagesInvalid() const { return mPagesInvalid; }
    void SetPagesInvalid(bool invalid) { mPagesInvalid = invalid; }

    // Made when the chooser opens.
    const std::vector<std::shared_ptr<CollagePageThumbnail>>& Thumbnails() const { return mThumbnails; }
    const std::shared_ptr<ModuleTopBar>& TopBar() const { return mTopBar; }
    const std::shared_ptr<v7Controls::CloseButton>& CloseButton() const { return mCloseButton; }
    const std::shared_ptr<FlatUIImageButton>& ShuffleButton() const { return mShuffleButton; }

    // Twelve new alternatives of the canvas's collage, then rendered. Nothing without a canvas
    // showing a collage with a zone. The flag changes nothing.
    virtual void RemakePages(bool flag);
    // Renders every alternative into its thumbnail on the canvas (given back its page and size
    // afterwards), raises RedrawComplete and places the thumbnails. Nothing without a canvas
    // page, or while the chooser is narrower than kMinimumWidth.
    void RedrawPages();
    // Each thumbnail at its picture's size, centred in its cell of the grid.
    void RepositionPages();

    // The buttons and thumbnails' handlers.
    void PreviewClicked(CollagePageThumbnail& thumbnail);
    void KeepOldLayout();
    void ShuffleImages();
    // Escape: the layout is kept.
    void Dismiss() override;

    Delegates<CollageLayoutArray&>& LayoutSelected() { return mLayoutSelected; }
    Delegates<CollageLayoutArray&>& RedrawComplete() { return mRedrawComplete; }

protected:
    void Event_Open() override;
    void Event_Close() override;
    void Event_PrepareToPaint() override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;
    void Event_Resized() override;
    void Event_Revealed() override;
    bool Event_MouseDown(const MouseEvent& e) override;

private:
    ProjectManager& mProjects;
    std::shared_ptr<CollageCanvas> mCanvas;
    std::vector<std::shared_ptr<CollagePageThumbnail>> mThumbnails;
    std::shared_ptr<ModuleTopBar> mTopBar;
    std::shared_ptr<v7Controls::CloseButton> mCloseButton;
    std::shared_ptr<FlatUIImageButton> mShuffleButton;
    bool mIncludeCloseButton = true;
    bool mPagesInvalid = true;
    Delegates<CollageLayoutArray&> mLayoutSelected;
    Delegates<CollageLayoutArray&> mRedrawComplete;
};
