#pragma once
// The module view that owns one design canvas: the album designer, the blog collage, the image
// brander and the wall gallery (whose canvas edits one canvas of its wall) derive from it; the
// first three return their own canvas class from ConstructCanvas. It fits the
// canvas into the band the module's top bar and image well leave free (CanvasInset pixels less
// high, 100 pixels less wide than the view), centres it in that band and across the view, keeps a
// horizontal mini menu of canvas controls 6 pixels above the canvas's top-right corner, and paints
// a soft drop shadow under the canvas. Before every paint the view re-centres a visible canvas
// that has drifted more than a pixel from where CenterCanvas puts it; the paint itself moves
// nothing.
//
// Beside what every design module answers alike (DesignModuleView), it builds from the module's
// Description the chrome around a design canvas: the previous and next buttons beside the canvas,
// the film strip of the session's photographs along the bottom (its summary bar and controller
// with it) and the share button (in the canvas menu or under the top bar, shown only where the
// program can share).
//
// Canvas and controls are made when the view opens and stay hidden until the subclass shows them.
// Subclasses build their own children in Event_CanvasOpenSecondary (before the film strip) and
// Event_ChromeOpened (after it), and paint in Event_CanvasPaint, over the shadow and under the
// canvas. Made with std::make_shared; main thread only.
#include "modules/framework/DesignModuleView.h"

#include <memory>
#include <vector>

class FlatUIImageButton;
class MiniMenu;
class OrvixCanvas;
namespace platform {
class Picture;
}
namespace v7Controls {
class CircleButton;
}

class CanvasModuleView : public DesignModuleView {
public:
    inline static constexpr int kDefaultCanvasInset = 100;
    // The width the canvas leaves free, split evenly left and right.
    inline static constexpr int kHorizontalInset = 100;
    // The controls' height and gap between buttons, and their distance above the canvas.
    inline static constexpr int kControlsHeight = 22;
    inline static constexpr int kControlsSpacing = 5;
    inline static constexpr int kControlsGap = 6;
    // A canvas this far (or less) from its place in both directions is not centred again.
    inline static constexpr double kCentringTolerance = 1;
    inline static constexpr int kTopLeftMenuHeight = 15;
    inline static constexpr int kTopLeftMenuSpacing = 4;
    // The previous and next buttons stand this far from the view's edges, never nearer than the
    // second, and this far from the canvas.
    inline static constexpr int kArrowEdgeInset = 50;
    inline static constexpr int kArrowMinimumInset = 20;
    inline static constexpr int kArrowCanvasGap = 20;

    inline static constexpr int kImageWellHeight = 240;
    inline static constexpr int kShareButtonSize = 32;
    inline static constexpr int kShareButtonInset = 10;

    CanvasModuleView(const ProjectSession& session, GlobalDefs::EnumModuleView moduleType,
                     const std::string& moduleId, ModuleServices services, Description description);

    // Nothing before the view opens.
    const std::shared_ptr<OrvixCanvas>& Canvas() const { return mCanvas; }
    const std::shared_ptr<MiniMenu>& CanvasControls() const { return mCanvasControls; }
    // Pixels taken off the height the canvas may fill.
    int CanvasInset() const { return mCanvasInset; }
    void SetCanvasInset(int inset) { mCanvasInset = inset; }
    // Extra pixels kept free below the top bar.
    int TopExtraCanvasSpacing() const { return mTopExtraCanvasSpacing; }
    void SetTopExtraCanvasSpacing(int spacing) { mTopExtraCanvasSpacing = spacing; }

    // Fits the canvas into the free band and centres it there, then places the controls.
    // Nothing without a canvas or a page on it.
    virtual void CenterCanvas();
    // An empty mini menu anchored at the view's top-left corner, added to the view.
    virtual std::shared_ptr<MiniMenu> AddTopLeftMenu();

    // Nothing before the view opens; the share button also without a share service or where the
    // module shares from its canvas menu.
    const std::shared_ptr<v7Controls::CircleButton>& NextButton() const { return mNextButton; }
    const std::shared_ptr<v7Controls::CircleButton>& PreviousButton() const { return mPreviousButton; }
    const std::shared_ptr<FlatUIImageButton>& ShareButton() const { return mShareButton; }

    // The design shown as a picture for sharing; nothing without one.
    virtual std::shared_ptr<platform::Picture> GetSpreadAsImage() { return nullptr; }

    // Adds the share button to the menu where the program can share.
    void AddShareButton(MiniMenu& menu);

protected:
    // Makes the hidden canvas (guides on) and the hidden controls, the arrows, then
    // Event_CanvasOpenSecondary, then the share button and the film strip, then Event_ChromeOpened.
    void Event_OpenSecondary() final;
    // KeepCanvasCentred, when the view has its canvas.
    void Event_PrepareToPaint() final;
    // The canvas shows and has a text item selected.
    bool TextItemSelected() const override;
    // DrawCanvas, then Event_CanvasPaint.
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) final;

    // The module's own children, once the canvas, its controls and the arrows exist.
    virtual void Event_CanvasOpenSecondary() {}
    // Last step of opening, once the film strip exists: what lies over it.
    virtual void Event_ChromeOpened() {}
    // The film strip changed size; the skeleton then places the right panel and the canvas again.
    virtual void Event_ImageWellResized() {}
    // The module's film strip over the controller, with its summary bar; a plain one by default.
    struct ImageWellParts {
        std::shared_ptr<ImagesSummaryBar> bar;
        std::shared_ptr<FilmStrip> well;
    };
    virtual ImageWellParts MakeImageWell(const std::shared_ptr<ImageMetaController>& controller);

    // Last step of painting, after the canvas's shadow.
    virtual void Event_CanvasPaint(IGraphicsContext& /*g*/, const std::vector<Math::AABB>& /*areas*/) {}

    // A plain design canvas; subclasses return their own canvas class.
    virtual std::shared_ptr<OrvixCanvas> ConstructCanvas();
    // Before a paint: re-centres a visible canvas that drifted from its place. Nothing while the
    // canvas is hidden.
    virtual void KeepCanvasCentred();
    // Draws the canvas's shadow; moves nothing. Nothing while the canvas is hidden; FException
    // before the view opened.
    virtual void DrawCanvas(IGraphicsContext& g);
    // The controls' right edge on the canvas's right edge, 6 pixels above it. FException before
    // the view opened.
    virtual void PositionCanvasControls();
    // The previous and next buttons beside the canvas (see kArrowEdgeInset), each centred
    // between the top bar's lower edge and the image well's upper edge. FException before the
    // view opened.
    void PlaceArrowButtons() const;
    // The same beside another object of the view (a module whose document is not on the canvas).
    void PlaceArrowButtons(const FlatUIObject& around) const;

private:
    // The rows the top bar (with the extra spacing) and the image well take from the view.
    struct Band {
        int top = 0;
        int bottom = 0;
    };
    Band FreeBand() const;
    void AddImageWell();
    // Hands the share service the design shown, rendered when the share asks for it.
    void StartSharing();

    std::shared_ptr<v7Controls::CircleButton> mNextButton;
    std::shared_ptr<v7Controls::CircleButton> mPreviousButton;
    std::shared_ptr<FlatUIImageButton> mShareButton;

    std::shared_ptr<OrvixCanvas> mCanvas;
    std::shared_ptr<MiniMenu> mCanvasControls;
    int mCanvasInset = kDefaultCanvasInset;
    int mTopExtraCanvasSpacing = 0;
};
