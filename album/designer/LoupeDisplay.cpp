#include "album/designer/LoupeDisplay.h"

#include "canvas/design/OrvixCanvas.h"
#include "canvas/design/RenderingCopy.h"
#include "core/drawing/RenderSettings.h"
#include "core/log/AppLog.h"
#include "core/threads/Task.h"
#include "imaging/helpers/LargePictureObject.h"
#include "model/page/CanvasContent.h"
#include "model/project/Image.h"
#include "model/project/ProjectContext.h"
#include "platform/MainThread.h"
#include "platform/Numbers.h"
#include "ui/controls/FlatUISpinner.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

namespace {

constexpr int kSpinnerDotDiameter = 3;
constexpr int kSpinnerSide = 20;
constexpr int kTextBelowMiddle = 15;
constexpr int kBandBaselineAbove = 5;
constexpr const char* kRenderingKey = "Rendering";
constexpr const char* kFullResolutionKey = "FullResolution";

// What the render works on: the page's copy and the profile the photographs are converted to,
// taken when the loupe opens.
struct RenderInput {
    RenderingCopy copy;
    std::string profile;
};

RenderInput InputFor(const CanvasContent& page) {
    RenderInput input;
    if (const auto* project = ProjectContext::Current())
        input.profile = project->ExportProfile();
    input.copy = CopyForRendering(page);
    return input;
}

// Patterns always report their file as there.
bool AllFilesFound(const std::vector<std::shared_ptr<Image>>& images) {
    return std::all_of(images.begin(), images.end(), [](const auto& image) { return image->FileExists(); });
}

// The closed displays' tasks still rendering, each kept until its run has ended, so that closing
// a loupe never waits for its render.
std::vector<std::shared_ptr<Task>>& RetiredTasks() {
    static std::vector<std::shared_ptr<Task>> tasks;
    return tasks;
}

} // namespace

LoupeDisplay::Sides LoupeDisplay::SidesFor(int canvasWidth, int canvasHeight, int pageWidth, int pageHeight) {
    Sides sides;
    if (canvasWidth < 1 || canvasHeight < 1 || pageWidth < 1 || pageHeight < 1)
        return sides;
    sides.display = platform::TruncateToInt32(std::min(canvasWidth / 4.0, canvasHeight / 4.0));
    if (sides.display < kLargestDisplay)
        sides.display = std::min(2 * sides.display, kLargestDisplay);
    sides.loupe = platform::TruncateToInt32(static_cast<double>(sides.display) / pageWidth * canvasWidth);
    if (canvasWidth < sides.loupe || canvasHeight < sides.loupe) {
        sides.loupe = std::min(canvasWidth, canvasHeight);
        sides.display = std::min(pageWidth, pageHeight);
    }
    return sides;
}

std::shared_ptr<LoupeDisplay> LoupeDisplay::Create(const std::shared_ptr<FlatUIObject>& loupe,
                                                   const std::shared_ptr<OrvixCanvas>& canvas) {
    auto display = std::make_shared<LoupeDisplay>(loupe, canvas);
    display->mSpinner = std::make_shared<FlatUISpinner>(kSpinnerDotDiameter);
    display->AddChild(display->mSpinner);
    display->ResetSize();
    display->StartRendering();
    return display;
}

LoupeDisplay::LoupeDisplay(const std::shared_ptr<FlatUIObject>& loupe,
                           const std::shared_ptr<OrvixCanvas>& canvas)
    : mLoupe(loupe), mCanvas(canvas) {}

void LoupeDisplay::ResetSize() {
    const auto loupe = Loupe();
    const auto canvas = loupe ? Canvas() : nullptr;
    const auto page = canvas ? canvas->Page() : nullptr;
    if (!page)
        return;
    const auto sides = SidesFor(canvas->Width(), canvas->Height(), page->GetWidth(), page->GetHeight());
    SetWidth(sides.display);
    SetHeight(sides.display);
    loupe->SetWidth(sides.loupe);
    loupe->SetHeight(sides.loupe);
}

void LoupeDisplay::StartRendering() {
    const auto loupe = Loupe();
    const auto canvas = loupe ? Canvas() : nullptr;
    const auto page = canvas ? canvas->Page() : nullptr;
    if (!page)
        return;
    auto input = std::make_shared<RenderInput>(InputFor(*page));
    mRenderingTask = std::make_shared<Task>();
    mRenderingTask->OnRun = [input](Task& task) {
        std::shared_ptr<ImageHelper::LargePictureObject> rendering;
        bool fullResolution = false;
        try {
            fullResolution = AllFilesFound(input->copy.Images);
            task.CheckKilled();
            if (input->copy.Page) {
                // A canvas of the render's own, never shown.
                const auto offscreen = std::make_shared<OrvixCanvas>();
                offscreen->SetRole(OrvixCanvas::PageRole::ShowsOnly);
                offscreen->SetPage(input->copy.Page);
                if (fullResolution) {
                    const RenderSettings::ThreadExportProfileScope profile(input->profile);
                    rendering = offscreen->GetFullResolutionExport();
                } else {
                    offscreen->SetExportMode(true);
                    rendering = offscreen->RenderToImage(-1, -1, nullptr);
                }
            }
        } catch (const ThreadEndException&) {
            throw;
        } catch (const std::exception& error) {
            AppLog::Error(nullptr, std::string("Loupe rendering failed: ") + error.what());
            rendering = nullptr;
        }
        task.CheckKilled();
        task.UpdateUI({{kRenderingKey, rendering}, {kFullResolutionKey, fullResolution}});
    };
    const std::weak_ptr<LoupeDisplay> weak = std::static_pointer_cast<LoupeDisplay>(shared_from_this());
    mRenderingTask->OnUpdateUI = [weak](Task&, const std::shared_ptr<Dictionary>& values) {
        const auto display = weak.lock();
        if (!display || !values)
            return;
        display->PostRendering(
            values->Lookup<std::shared_ptr<ImageHelper::LargePictureObject>>(kRenderingKey, nullptr),
            values->Lookup<bool>(kFullResolutionKey, false));
    };
    const auto ended = [weak](Task&) {
        if (const auto display = weak.lock())
            display->mTaskEnded = true;
    };
    mRenderingTask->OnFinished = ended;
    mRenderingTask->OnKilled = ended;
    mRenderingTask->Run();
}

void LoupeDisplay::StopRendering() {
    auto task = std::move(mRenderingTask);
    if (!task)
        return;
    task->OnUpdateUI = nullptr;
    task->Kill();
    if (mTaskEnded)
        return;
    auto& retired = RetiredTasks();
    retired.push_back(task);
    const std::weak_ptr<Task> weak = task;
    const auto release = [weak](Task&) {
        // Released after this notification, never inside it.
        platform::PostToMainThread([weak] {
            auto& tasks = RetiredTasks();
            const auto ended = weak.lock();
            tasks.erase(std::remove(tasks.begin(), tasks.end(), ended), tasks.end());
        });
    };
    task->OnFinished = release;
    task->OnKilled = release;
}

void LoupeDisplay::PostRendering(std::shared_ptr<ImageHelper::LargePictureObject> rendering,
                                 bool fullResolution) {
    mRendering = std::move(rendering);
    mFullResolution = fullResolution;
    mDelivered = true;
    Invalidate();
}

void LoupeDisplay::Event_Close() {
    StopRendering();
}

void LoupeDisplay::DrawCentredText(IGraphicsContext& g, const char* text, int baseline) {
    g.SetForeColor(kText);
    g.DrawString(text, platform::TruncateToInt32(Width() / 2.0 - g.StringWidth(text) / 2), baseline, 0);
}

void LoupeDisplay::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    const int w = Width();
    const int h = Height();
    const auto loupe = Loupe();
    const auto canvas = loupe ? Canvas() : nullptr;
    if (mRendering && canvas && canvas->Width() > 0 && canvas->Height() > 0) {
        const int srcX = platform::TruncateToInt32(static_cast<double>(loupe->Left()) / canvas->Width() *
                                                   mRendering->Width());
        const int srcY = platform::TruncateToInt32(static_cast<double>(loupe->Top()) / canvas->Height() *
                                                   mRendering->Height());
        const int cw = std::min(w, mRendering->Width() - srcX);
        const int ch = std::min(h, mRendering->Height() - srcY);
        if (cw > 0 && ch > 0)
            mRendering->DrawInto(g, 0, 0, cw, ch, srcX, srcY, cw, ch);
        if (!mFullResolution) {
            g.SetForeColor(kBand);
            g.FillRect(0, h - kBandHeight, w, kBandHeight);
            DrawCentredText(g, kLowResolution, h - kBandBaselineAbove);
        }
        if (mSpinner->Visible())
            mSpinner->Stop();
    } else {
        g.SetForeColor(kWaitingBackground);
        g.FillRect(0, 0, w, h);
        // A rendering that failed leaves nothing to wait for.
        DrawCentredText(g, mDelivered ? kPreviewUnavailable : kRenderingPreview,
                        platform::TruncateToInt32(h / 2.0 + kTextBelowMiddle));
        if (mDelivered && mSpinner->Visible())
            mSpinner->Stop();
        else if (!mDelivered && !mSpinner->Visible())
            mSpinner->Restart();
    }
    g.SetForeColor(kOutline);
    g.DrawRect(0, 0, w, h);
    mSpinner->SetLeft(platform::TruncateToInt32(w / 2.0 - kSpinnerSide / 2.0));
    mSpinner->SetTop(platform::TruncateToInt32(h / 2.0 - kSpinnerSide));
}
