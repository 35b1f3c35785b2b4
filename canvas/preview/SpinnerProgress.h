#pragma once
// The busy panel laid over a whole window while a project is saved on the main thread: the
// project's preview faded under a white veil, one line of large black text ("Saving: Smith
// wedding") starting 150 pixels left of the centre, and a progress wheel left of the text. It
// paints itself before its maker starts the blocking work; releasing it removes it from the window.
//
// Main thread only; made with Create.
#include "platform/Colour.h"
#include "platform/Geometry.h"
#include "platform/SurfaceHost.h"

#include <memory>
#include <optional>
#include <string>

class ProjectPreview;
namespace platform {
class Graphics;
class Picture;
class Window;
} // namespace platform

namespace SpinnerProgress {

class SpinnerProgress final : public platform::PassiveSurfaceClient,
                              public std::enable_shared_from_this<SpinnerProgress> {
public:
    inline static constexpr platform::Colour kVeil = 0x3CFFFFFF;
    inline static constexpr double kTextSize = 32;
    inline static constexpr int kTextLeftOfCentre = 150;
    inline static constexpr int kWheelSize = 32;
    inline static constexpr int kWheelLeftOfText = 42;
    inline static constexpr int kWheelAboveBaseline = 26;

    // Renders the preview at the window's size, lays the panel over the whole window (following
    // its size from then on) and paints it at once. `host` is a new platform::SurfaceControl when
    // none is given.
    static std::shared_ptr<SpinnerProgress> Create(platform::Window& window, std::string text,
                                                   std::shared_ptr<const ProjectPreview> preview,
                                                   std::unique_ptr<platform::SurfaceHost> host = nullptr);
    SpinnerProgress(const SpinnerProgress&) = delete;
    SpinnerProgress& operator=(const SpinnerProgress&) = delete;

    platform::SurfaceHost& Host() const { return *mHost; }
    const std::string& LabelText() const { return mLabelText; }
    // The preview as rendered at creation; it keeps that size when the window is resized.
    const std::shared_ptr<platform::Picture>& Background() const { return mBg; }
    // Where the wheel shows; nothing before the first paint.
    const std::optional<platform::Rect>& ProgWheel() const { return mProgWheel; }

    // --- The host's events --------------------------------------------------------------------

    void Event_Resized() override { mHost->InvalidateAll(); }
    std::shared_ptr<const platform::Picture> Event_Paint(const std::vector<platform::Rect>& areas,
                                                         double scale) override;
    // The panel takes the pointer so that nothing under it is clicked meanwhile.
    bool Event_MouseDown(platform::Point, bool) override { return true; }
    bool Event_MouseWheel(platform::Point, const platform::WheelTurn&) override { return true; }

private:
    SpinnerProgress(std::unique_ptr<platform::SurfaceHost> host, std::string text);
    static void DrawWheel(platform::Graphics& g, const platform::Rect& bounds);

    std::unique_ptr<platform::SurfaceHost> mHost;
    std::string mLabelText;
    std::shared_ptr<platform::Picture> mBg;
    std::optional<platform::Rect> mProgWheel;
};

} // namespace SpinnerProgress
