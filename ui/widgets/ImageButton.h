#pragma once
// A picture control for ordinary windows, outside the tree of self-drawn objects: it shows one
// picture stretched to its own size (proportions are not kept), or that picture's silhouette in
// one colour, and reports presses and clicks. Export and import windows show their progress
// picture in one.
//
// It is the client of a host control placed in the window; made with Create, main thread only.
#include "platform/Colour.h"
#include "platform/Geometry.h"
#include "platform/SurfaceHost.h"

#include <functional>
#include <memory>

namespace platform {
class Graphics;
class Picture;
} // namespace platform

class ImageButton final : public platform::PassiveSurfaceClient,
                          public std::enable_shared_from_this<ImageButton> {
public:
    // The default colour of silhouettes.
    inline static constexpr platform::Colour kIconOverlayColor = 0x00FFFFFF;

    // Over `host`: a new platform::SurfaceControl when none is given.
    static std::shared_ptr<ImageButton> Create(std::unique_ptr<platform::SurfaceHost> host = nullptr);
    ImageButton(const ImageButton&) = delete;
    ImageButton& operator=(const ImageButton&) = delete;

    platform::SurfaceHost& Host() const { return *mHost; }

    // The picture shown; after SetButtonImage, or once painted, it has an alpha channel.
    const std::shared_ptr<platform::Picture>& Original() const { return mOriginal; }
    // Shows a copy of the picture (with an alpha channel) and repaints; the control keeps its size.
    void SetButtonImage(const platform::Picture& picture);
    // A picture given before the control is first painted; the first paint takes it as Original
    // unless one is set by then.
    void SetBackdrop(std::shared_ptr<platform::Picture> picture) { mBackdrop = std::move(picture); }
    const std::shared_ptr<platform::Picture>& Backdrop() const { return mBackdrop; }
    platform::Colour OverlayColor() const { return mOverlayColor; }
    void SetOverlayColor(platform::Colour colour) { mOverlayColor = colour; }
    // Draws the picture's opaque shape in OverlayColor instead of its own colours.
    bool UseOverlay() const { return mUseOverlay; }
    void SetUseOverlay(bool use) { mUseOverlay = use; }

    // A press (in the control's coordinates), and its release: Clicked comes first, and only when
    // the release is inside the control (a release outside cancels the press).
    std::function<void(platform::Point)> OnMouseDown;
    std::function<void()> OnClicked;
    std::function<void(platform::Point)> OnMouseUp;
    // Draws over the picture, at every paint.
    std::function<void(platform::Graphics&)> OnPaintOverride;

    // --- The host's events --------------------------------------------------------------------

    void Event_Resized() override { mHost->InvalidateAll(); }
    std::shared_ptr<const platform::Picture> Event_Paint(const std::vector<platform::Rect>& areas,
                                                         double scale) override;
    bool Event_MouseDown(platform::Point position, bool contextual) override;
    void Event_MouseUp(platform::Point position) override;

private:
    explicit ImageButton(std::unique_ptr<platform::SurfaceHost> host);

    std::unique_ptr<platform::SurfaceHost> mHost;
    std::shared_ptr<platform::Picture> mOriginal;
    std::shared_ptr<platform::Picture> mBackdrop;
    platform::Colour mOverlayColor = kIconOverlayColor;
    bool mUseOverlay = false;
};
