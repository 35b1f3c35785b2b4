#pragma once
// The loupe's display: the part of the page under the loupe, taken without scaling from one
// rendering of the whole page at its own pixel size. The rendering is made once per loupe, on a
// background task, from a copy of the page taken when the loupe is made, with the photographs at
// full resolution; when a photograph's file is missing it is made from the working copies instead
// and a band says so. Until the rendering arrives a grey view with a spinner waits; a rendering
// that fails says the preview is unavailable.
//
// Closing the display (with its loupe) stops its rendering: a late result is dropped, and the
// closing never waits for the render, which ends on its own. Main thread only; the render runs
// on the task's thread on the copy alone.
#include "ui/core/FlatUIObject.h"

#include <memory>

class FlatUISpinner;
class OrvixCanvas;
class Task;
namespace ImageHelper {
class LargePictureObject;
}

class LoupeDisplay : public FlatUIObject {
public:
    inline static constexpr const char* kLowResolution = "Original Images Not Found";
    inline static constexpr const char* kRenderingPreview = "Creating Export Preview";
    inline static constexpr const char* kPreviewUnavailable = "Preview Unavailable";

    inline static constexpr platform::Colour kWaitingBackground = 0x808080;
    inline static constexpr platform::Colour kText = 0xFFFFFF;
    inline static constexpr platform::Colour kOutline = 0x000000;
    inline static constexpr platform::Colour kBand = 0xB0000000;
    inline static constexpr int kBandHeight = 20;
    inline static constexpr int kLargestDisplay = 400;

    // The sides of the display and of the loupe for a canvas of canvasWidth x canvasHeight
    // showing a page of pageWidth x pageHeight pixels (all above 0): the display a quarter of
    // the canvas's shorter side, doubled up to kLargestDisplay when smaller than that, the loupe
    // covering as much of the canvas as the display shows of the page. A loupe that would not fit
    // on the canvas takes the canvas's shorter side and the display the page's.
    struct Sides {
        int display = 0;
        int loupe = 0;
        bool operator==(const Sides&) const = default;
    };
    static Sides SidesFor(int canvasWidth, int canvasHeight, int pageWidth, int pageHeight);

    // Sizes the display and its loupe (the square over `canvas` that it shows the page under)
    // and starts the rendering of the canvas's page. The canvas must show a page with a size
    // (LoupeControl::Create checks).
    static std::shared_ptr<LoupeDisplay> Create(const std::shared_ptr<FlatUIObject>& loupe,
                                                const std::shared_ptr<OrvixCanvas>& canvas);
    // Use Create.
    LoupeDisplay(const std::shared_ptr<FlatUIObject>& loupe, const std::shared_ptr<OrvixCanvas>& canvas);

    std::shared_ptr<FlatUIObject> Loupe() const { return mLoupe.lock(); }
    std::shared_ptr<OrvixCanvas> Canvas() const { return mCanvas.lock(); }
    // The whole page; nullptr until the rendering has arrived (and when it failed).
    const std::shared_ptr<ImageHelper::LargePictureObject>& Rendering() const { return mRendering; }
    // Whether the rendering was made from the photographs' files (no file was missing).
    bool FullResolution() const { return mFullResolution; }
    // Whether the rendering has arrived, made or failed.
    bool RenderingDelivered() const { return mDelivered; }
    const std::shared_ptr<FlatUISpinner>& Spinner() const { return mSpinner; }

protected:
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;
    void Event_Close() override;

private:
    void ResetSize();
    void StartRendering();
    void StopRendering();
    // On the main thread: the task's result.
    void PostRendering(std::shared_ptr<ImageHelper::LargePictureObject> rendering, bool fullResolution);
    void DrawCentredText(IGraphicsContext& g, const char* text, int baseline);

    std::weak_ptr<FlatUIObject> mLoupe;
    std::weak_ptr<OrvixCanvas> mCanvas;
    std::shared_ptr<FlatUISpinner> mSpinner;
    std::shared_ptr<Task> mRenderingTask;
    std::shared_ptr<ImageHelper::LargePictureObject> mRendering;
    bool mFullResolution = true;
    bool mDelivered = false;
    bool mTaskEnded = false;
};
