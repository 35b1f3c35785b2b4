#pragma once
// One wall of a wall gallery on screen, and drawn attached to no window for exports, thumbnails
// and the actual-size display: the client's room photograph stretched over the whole view, the
// wall's canvases drawn on it at real scale from their places and sizes in inches, and over them
// the marks of the interaction under way (rubber band, landing preview, insert point, the
// implicit guides of snapping). A favourite mark sits in the top-right corner and the editable
// room name just above the view.
//
// The view is a host of the canvas framework (WallHost), as every design canvas is: its view
// conversion is a scale (WallScale) that turns the wall's inches into view pixels and back; its
// item manager (WallItemManager, the shared one specialised for canvases) answers which canvas
// and which picture lie under a pixel and turns a canvas's change into a repaint of the areas it
// covered and covers; and its tools (CanvasTool) own one interaction each and paint its marks:
// the select tool (selection, moving with snapping, panning, dragging a picture out, deleting)
// and the drop tool (landing preview, drops through the wall's edits, room preview), which know
// the view only as their WallHost; the view holds them by pointer. The selection's handles are a
// FrameControl, the view's child.
//
// Painting changes nothing: the canvases are given the wall and their pages rendered for the
// view's scale before a paint, when the window prepares its tree (Event_PrepareToPaint), or first
// thing in a render (Draw); a paint of an area draws only what meets it.
//
// Everything on a wall is in inches from the wall's top-left corner (the room photograph's), x to
// the right, y down; the view shows it at one scale, its width in pixels over the wall's width in
// inches, with no offset. The owner sizes the view to the wall's proportions. Main thread only,
// except RenderClipAtSize (see there). Made with std::make_shared.
#include "core/math/AABB.h"
#include "gallery/data/FrameData.h"
#include "gallery/layout/AutoDesign.h"
#include "gallery/wall/LandingRules.h"
#include "gallery/wall/RoomBackground.h"
#include "gallery/wall/WallHost.h"
#include "gallery/wall/WallItemManager.h"
#include "gallery/wall/WallScale.h"
#include "gallery/wall/WallViewServices.h"
#include "platform/Colour.h"
#include "ui/core/Delegates.h"
#include "ui/core/FlatUIObject.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class FlatUIDynamicLabel;
class FlatUIImageButton;
namespace ImageHelper {
class LargePictureObject;
}
namespace GD::Data {
class CanvasData;
class CanvasSizeData;
class GalleryData;
class WallData;
} // namespace GD::Data

namespace GD::UI {

class GenericWallControl;
class WallDropTool;
class WallSelectTool;

class WallView : public FlatUIObject, public WallHost {
public:
    // Grounds: of a zoomed drawing and of a wall without a room photograph, and of a blank tile
    // of the actual-size display.
    inline static constexpr platform::Colour kZoomedGround = 0xDDDDDD;
    inline static constexpr platform::Colour kBlankGround = 0x25282A;
    // A zoomed drawing shows the canvases with this much room round them.
    inline static constexpr double kZoomMargin = 1.1;
    inline static constexpr int kFavoriteButtonSize = 24;
    inline static constexpr int kFavoriteButtonInset = 3;
    // The room-name label: its text size, and its place above the view.
    inline static constexpr double kNameLabelTextSize = 12;
    inline static constexpr int kNameLabelTop = -21;
    inline static constexpr int kNameLabelWidth = 300;
    inline static constexpr int kNameLabelHeight = 20;

    // Captions and messages.
    inline static constexpr const char* kEnterRoomName = "Enter a name for the room";
    inline static constexpr const char* kFavorite = "Make Favorite";
    inline static constexpr const char* kRemoveCanvas = "Remove Canvas";
    inline static constexpr const char* kUnfavorite = "Unfavorite";
    inline static constexpr const char* kRenameRoom = "Rename Room";

    // A view that takes drags and renames rooms is handed the settings and the room-name asker
    // (see WallViewServices); one that only draws a wall needs neither.
    explicit WallView(WallViewServices services = {});
    ~WallView() override;

    // ---- The wall and its scale ----------------------------------------------------------------

    const std::shared_ptr<Data::WallData>& Wall() const override { return mWall; }
    // Shows the wall: its canvases are given the wall and the room picture is scaled again at the
    // next drawing. The canvas sizes the wall offers are its owner's to set (SetAvailableSizes,
    // from the gallery's lab and the wall's material). Neither repaints nor touches the favourite
    // mark or the room label.
    void SetWall(std::shared_ptr<Data::WallData> wall);
    // The room picture is scaled again at the next drawing (the wall's room changed).
    void DropBackgroundCache() override { mBackground.Drop(); }
    // Offers the sizes on the wall, smallest area first (equal areas keep their order).
    void SetAvailableSizes(std::vector<std::shared_ptr<Data::CanvasSizeData>> sizes);

    // The view conversion.
    WallScale Scale() const;
    int InchToPixel(double inches) const { return Scale().InchToPixel(inches); }
    Math::AABB InchToPixel(const Math::AABB& inches) const { return Scale().InchToPixel(inches); }
    double PixelToInch(int pixels) const { return Scale().PixelToInch(pixels); }
    Math::ViewConverter Converter() const override { return Scale().Converter(); }
    ShownPart Shown() const override { return Shown(ShowsEnlarged()); }
    bool ShowsEnlarged() const override;

    WallItemManager& Items() override { return *mItems; }
    const WallItemManager& Items() const override { return *mItems; }
    // The settings the view was handed: where a dragged room is looked up; nothing for a view
    // that only draws.
    SettingsManager* Settings() const override { return mServices.Settings; }
    WallSelectTool& Selecting() const { return *mSelectTool; }
    WallDropTool& Dropping() const { return *mDropTool; }
    void RepaintArea(const platform::Rect& area) override { Invalidate(area); }
    FlatUIObject& Surface() override { return *this; }
    const FlatUIObject& Surface() const override { return *this; }

    // ---- Drawing --------------------------------------------------------------------------------

    // Renders the whole view into g: zoomed False shows the room photograph over the view and the
    // wall at the view's scale; zoomed True (and any wall without a photograph) the canvases
    // alone, enlarged to fill the view, on a light grey ground. The canvases are prepared for the
    // scale first. Nothing without a wall.
    void Draw(IGraphicsContext& g, bool zoomed);
    // The part of the wall, in inches, a zoomed drawing shows: the canvases overlapping the
    // preferred area with a tenth more round them, in the view's proportions.
    Math::AABB GetZoomedRect() const;
    // Renders the part (fractions of the wall's width and height) into the destination (x and y
    // move the ground only: the canvases are placed from g's origin), at the scale that makes the
    // part as wide as the destination; blank fills the ground dark instead of the photograph.
    // For the actual-size display's render thread, which calls it on a view over a copy of the
    // wall made on the main thread: it reads only the view's wall.
    void RenderClipAtSize(IGraphicsContext& g, const platform::Rect& destination, const Math::AABB& part,
                          bool blank);
    // How the canvases are drawn (the application's shadows and size labels).
    const Data::FrameDrawOptions& DrawOptions() const override { return mDrawOptions; }
    void SetDrawOptions(const Data::FrameDrawOptions& options) { mDrawOptions = options; }

    // ---- Favourite mark -------------------------------------------------------------------------

    // (Re)makes the favourite button, size pixels square, kept 3 pixels from the top-right corner.
    void AddFavoriteButton(int size);
    const std::shared_ptr<FlatUIImageButton>& FavoriteButton() const { return mFavoriteButton; }
    // Mark the wall as favourite (1) or unmarked (2) and show it on the button. Nothing is saved
    // until the wall is.
    void Favorite();
    void UnFavorite();
    void FavoriteButtonClicked();

    // ---- Room name ------------------------------------------------------------------------------

    // (Re)makes the room-name label above the view; an unnamed wall is named first ("Room " and the
    // number its files carry, GalleryData::GenerateRoomName).
    void AddRoomLabel();
    const std::shared_ptr<FlatUIDynamicLabel>& NameLabel() const { return mNameLabel; }
    // The label's edit: the wall takes the name without the blanks around it unless it is blank or
    // another wall of the gallery has it (letter case ignored, refused with kRoomNameExists); the
    // label then shows the wall's name.
    void HandleNameChanged(FlatUIDynamicLabel& label, const std::string& text);
    // Asks for a new name (nothing without the asker), taken as the label takes one; the wall is
    // saved at once.
    void RenameRoom();

    // ---- Selection ------------------------------------------------------------------------------

    // The control over what is selected; setting one closes the old, adopts the new as a child and
    // binds a frame control's moves to the select tool. Nothing: no selection.
    const std::shared_ptr<GenericWallControl>& PrimaryControl() const override { return mPrimaryControl; }
    void SetPrimaryControl(std::shared_ptr<GenericWallControl> control) override;
    // The canvases caught by the rubber band, in wall order, drawn veiled.
    const FrameList& SelectedFrames() const override { return mSelectedFrames; }
    void SetSelectedFrames(FrameList frames) override { mSelectedFrames = std::move(frames); }
    void DeselectAll() override;
    // After an undo or redo, which bring the wall's canvases back as fresh copies: the selection
    // takes the copies of the canvases it held (by Id), and its box their places; what is no
    // longer on the wall leaves it.
    void FollowHistoryStep();
    // Takes the primary control's canvases off the wall, as one undo step (none when none of them
    // is on it); posts that the placed images changed.
    void DeleteSelected() override;

    // The landing preview of the drag under way.
    LandingPreview& Preview() override { return mPreview; }
    const LandingPreview& Preview() const override { return mPreview; }

    // ---- Events for the owner --------------------------------------------------------------------

    Delegates<WallView&>& Clicked() { return mClicked; }
    // Raised first on a double click; a handler answering true takes it.
    DelegateList<bool, WallView&>& DoubleClicked() { return mDoubleClicked; }
    Delegates<WallView&, const std::shared_ptr<Data::CanvasData>&>& EditCanvas() { return mEditCanvas; }
    Delegates<WallView&>& ItemDropped() { return mItemDropped; }
    void RaiseClicked() override { mClicked.Raise(*this); }
    bool RaiseDoubleClicked() override { return mDoubleClicked.Raise(*this); }
    void RaiseEditCanvas(const std::shared_ptr<Data::CanvasData>& page) override {
        mEditCanvas.Raise(*this, page);
    }
    void RaiseItemDropped() override { mItemDropped.Raise(*this); }

    // The gallery the wall view works in, as its owner tells it: the room names of the gallery's
    // other walls are checked against it. Nothing for a view that only draws a wall.
    using GalleryFinder = std::function<std::shared_ptr<Data::GalleryData>()>;
    void SetGalleryFinder(GalleryFinder finder) { mGalleryFinder = std::move(finder); }
    std::shared_ptr<Data::GalleryData> CurrentGallery() const;

protected:
    void Event_Open() override;
    void Event_PrepareToPaint() override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;
    void Event_Resized() override;
    // Out of sight (its planner or module left), the view lets go of the room photograph it drew,
    // of its copy at the view's size and of its placements of the canvases' pages; all are made
    // again when it is drawn again.
    void Event_Hidden() override;
    bool Event_MouseDown(const MouseEvent& e) override;
    void Event_MouseDrag(const MouseEvent& e) override;
    void Event_MouseUp(const MouseEvent& e) override;
    void Event_MouseMove(const MouseEvent& e) override;
    void Event_DoubleClick(const MouseEvent& e) override;
    bool Event_KeyDown(const KeyEvent& e) override;
    // The menu of a contextual click: "Remove Canvas" over a canvas (which it selects), "Rename
    // Room", and "Make Favorite" or "Unfavorite".
    bool Event_ConstructContextualMenu(platform::MenuItem& base, platform::Point point) override;
    bool Event_ContextualMenuAction(const std::shared_ptr<platform::MenuItem>& hitItem) override;
    bool Event_DragEnter(const DragEvent& e) override;
    bool Event_DragOver(const DragEvent& e) override;
    void Event_DragExit(const DragEvent& e) override;
    bool Event_DropObject(const DropEvent& e) override;

private:
    // The typed name, without the blanks around it, becomes the wall's unless it is blank or
    // another wall of the gallery has it (said); true when taken.
    bool TakeRoomName(const std::string& typed);
    // The favourite button shows the room's mark.
    void ShowFavoriteMark();
    ShownPart Shown(bool zoomed) const;
    // The room's photograph at the view's size, made now when missing (a drawing outside a
    // window), or asked for to come later (a paint).
    void EnsureBackgroundCache();
    void AskForBackground();
    // The view's paint over `area` (view pixels) as `shown`, from what was prepared; changes
    // nothing.
    void PaintWall(IGraphicsContext& g, const ShownPart& shown, bool zoomed, const Math::AABB& area) const;
    void SetFavoriteMark(bool favourite);
    // The canvases prepared for the view's scale before a tool reads what lies where: the pointer
    // or a drag may come before the first paint, or after the scale changed.
    void PrepareForInput();

    WallViewServices mServices;
    std::shared_ptr<Data::WallData> mWall;
    // The room's photograph at the view's size: the ground of its paint.
    RoomBackground mBackground{[this] { Invalidate(); }};
    std::shared_ptr<FlatUIImageButton> mFavoriteButton;
    std::shared_ptr<FlatUIDynamicLabel> mNameLabel;
    std::shared_ptr<GenericWallControl> mPrimaryControl;
    FrameList mSelectedFrames;
    LandingPreview mPreview;
    Data::FrameDrawOptions mDrawOptions{true, false, false, false};
    std::unique_ptr<WallItemManager> mItems;
    std::unique_ptr<WallDropTool> mDropTool;
    std::unique_ptr<WallSelectTool> mSelectTool;

    Delegates<WallView&> mClicked;
    DelegateList<bool, WallView&> mDoubleClicked;
    Delegates<WallView&, const std::shared_ptr<Data::CanvasData>&> mEditCanvas;
    Delegates<WallView&> mItemDropped;
    GalleryFinder mGalleryFinder;
};

} // namespace GD::UI
