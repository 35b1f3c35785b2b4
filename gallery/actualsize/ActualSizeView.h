#pragma once
// A wall shown at its real size on the user's display: the wall's inches times the display's
// calibrated pixels per inch (the preference "ActualSizeDPI") give the wall picture, cut into
// tiles of 2000 pixels that a background thread renders, those nearest the middle of the view
// first. The view shows the part that fits, centred on the room's preferred area; dragging pans
// without uncovering an edge (a wall smaller than the view stays centred along that side). A small
// menu at the top right offers a calibration and the way out. Without a calibration the view
// asks for one first, over a dark veil, and renders nothing until it has one.
//
// The view shows the copy of the wall taken at the first Show: later edits of the wall do not
// reach it. The tiles it keeps are those that show, plus one tile's width round them.
//
// Main thread only; made with std::make_shared. Closing the view (its close button, or its
// window) stops its thread.
#include "gallery/actualsize/ActualSizeTiles.h"
#include "ui/core/FlatUIObject.h"

#include <map>
#include <memory>

class MiniMenu;
class MiniMenuButton;
class SettingsManager;
namespace platform {
class Picture;
}
namespace GD::Data {
class WallData;
}
namespace ClientViewWindow {
class ClientViewWindow;
}

namespace GD::UI {

class ActualSizeRenderThread;
class CalibrationPopup;

class ActualSizeView : public FlatUIObject {
public:
    inline static constexpr const char* kCalibrate = "Calibrate";
    inline static constexpr const char* kCalibrateToolTip =
        "Recalibrate the Actual Size View to your current display.";
    inline static constexpr const char* kCloseToolTip = "Close Actual Size View and continue editing";
    inline static constexpr const char* kDpiPreference = "ActualSizeDPI";
    inline static constexpr platform::Colour kVeil = 0x80000000;
    // The largest wall picture side shown, in pixels: a calibration beyond it is no calibration.
    inline static constexpr double kLargestWallPixels = 10'000'000;

    explicit ActualSizeView(SettingsManager& settings);
    ~ActualSizeView() override;

    // What the gallery's actual-size button does: a new view of a copy of the wall in a new
    // window, maximised and shown. Every call opens another.
    static std::shared_ptr<ClientViewWindow::ClientViewWindow>
    OpenInWindow(SettingsManager& settings, const std::shared_ptr<Data::WallData>& wall);

    // Shows the wall (copied, unless it is the view's own copy) at the stored calibration:
    // sizes the wall picture, drops the tiles of another size, centres the preferred area and
    // asks for the tiles that show. Without a calibration it opens the calibration popup instead.
    void Show(const std::shared_ptr<Data::WallData>& wall);
    // The view's copy of the wall; nothing before Show.
    const std::shared_ptr<Data::WallData>& Wall() const { return mWall; }
    // The calibration Show used (0: none).
    double Dpi() const { return mDpi; }
    // The wall picture's size, and where its top-left corner lies in the view.
    platform::Size WallPixels() const { return mWallPixels; }
    platform::Point WallOffset() const { return mWallOffset; }
    // The tiles rendered and kept.
    const std::map<TileIndex, std::shared_ptr<platform::Picture>>& Cache() const { return mCache; }
    // Nothing before the view opens and after it closes.
    ActualSizeRenderThread* RenderThread() const { return mRenderThread.get(); }
    // The open calibration popup, or nothing.
    const std::shared_ptr<CalibrationPopup>& Calibrator() const { return mCalibrator; }

    // Asks the render thread for the visible tiles not yet rendered and drops the tiles far from
    // view. Nothing before the view opens.
    void UpdateRenderQueue();
    // The menu's actions. Calibrating while the popup is open does nothing.
    void OnCalibrateButton();
    void OnCloseButton();

    // Raised when the view begins to close, by its close button or with its window.
    Delegates<FlatUIObject&>& CloseHandlers() { return mCloseHandlers; }

protected:
    void Event_Close() override { mCloseHandlers.Raise(*this); }
    void Event_Open() override;
    void Event_Closed() override;
    void Event_Resized() override;
    void Event_Tick(double dt) override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;
    bool Event_MouseDown(const MouseEvent& e) override;
    void Event_MouseDrag(const MouseEvent& e) override;
    void Event_MouseUp(const MouseEvent& e) override;

private:
    // The stored calibration when it is a positive, finite number; else 0.
    double StoredDpi() const;
    void OnCalibrated();
    void CenterCalibrator();
    void StopRendering();

    SettingsManager& mSettings;
    std::shared_ptr<Data::WallData> mWall;
    // The copy the render thread draws from; the main thread leaves it alone.
    std::shared_ptr<Data::WallData> mRenderWall;
    double mDpi = 0;
    platform::Size mWallPixels;
    platform::Point mWallOffset;
    platform::Point mLastDrag;
    std::map<TileIndex, std::shared_ptr<platform::Picture>> mCache;
    std::unique_ptr<ActualSizeRenderThread> mRenderThread;
    std::shared_ptr<MiniMenu> mCloseMenu;
    std::shared_ptr<CalibrationPopup> mCalibrator;
    Delegates<FlatUIObject&> mCloseHandlers;
};

} // namespace GD::UI
