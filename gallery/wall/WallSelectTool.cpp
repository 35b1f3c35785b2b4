#include "gallery/wall/WallSelectTool.h"

#include "core/drawing/IGraphicsContext.h"
#include "core/events/EventId.h"
#include "gallery/data/CanvasData.h"
#include "gallery/data/FrameData.h"
#include "gallery/data/WallData.h"
#include "gallery/data/WallEdits.h"
#include "gallery/wall/FrameControl.h"
#include "gallery/wall/WallDropTool.h"
#include "imaging/helpers/PictureScaling.h"
#include "model/dropzones/DropZone.h"
#include "model/page/ImageFrame.h"
#include "model/project/History.h"
#include "model/project/Image.h"
#include "persistence/gallery/CanvasSizeData.h"
#include "platform/Numbers.h"
#include "ui/core/DragAssistant.h"
#include "ui/core/DragPayload.h"
#include "ui/core/FlatUIObject.h"
#include "ui/core/FlatUIRoot.h"

#include <algorithm>

namespace GD::UI {

namespace {

// The side of the picture a carried picture is dragged as, in pixels.
constexpr int kDragPictureSide = 100;

constexpr std::int32_t kBackspace = 8;
constexpr std::int32_t kDelete = 127;

} // namespace

WallSelectTool::WallSelectTool(WallHost& host, WallDropTool& dropping) : ToolOf(host), mDropping(dropping) {}

WallSelectTool::~WallSelectTool() = default;

WallScale WallSelectTool::Scale() const {
    return WallScale(Host().Converter());
}

DragAssistant& WallSelectTool::Assistant() {
    if (!mDragAssist) {
        // The view owns the tool; its weak self keeps the callbacks from outliving it.
        const std::weak_ptr<FlatUIObject> weak = Host().Surface().weak_from_this();
        mDragAssist = std::make_unique<DragAssistant>(
            weak,
            [this, weak](int x, int y) {
                if (const auto view = weak.lock())
                    DragStart(x, y);
            },
            [this, weak](int x, int y) {
                if (const auto view = weak.lock())
                    DragUpdate(x, y);
            });
    }
    return *mDragAssist;
}

void WallSelectTool::Reset() {
    mBeginDragSelectPoint.reset();
    mEndDragSelectPoint.reset();
    mDraggedIFrame = nullptr;
}

// --- Press, drag, release ------------------------------------------------------------------------

bool WallSelectTool::MouseDown(const MouseEvent& e) {
    auto& view = Host();
    // The canvases a rubber band had caught lose their veil; the controls repaint themselves as
    // they come and go.
    const auto wasSelected = view.SelectedFrames();
    view.SetSelectedFrames({});
    for (const auto& frame : wasSelected)
        if (frame)
            view.Items().Repaint(*frame);
    view.RaiseClicked();
    Assistant().MouseDown(e.X(), e.Y());
    if (const auto frame = view.Items().GetChildAt(e.X(), e.Y())) {
        mDraggedIFrame = view.Items().GetIFrameAt(e.X(), e.Y(), false);
        view.SetPrimaryControl(std::make_shared<FrameControl>(frame));
    } else {
        mDraggedIFrame = nullptr;
        view.SetPrimaryControl(nullptr);
        mBeginDragSelectPoint = Math::Vector2D(e.X(), e.Y());
    }
    return true;
}

void WallSelectTool::MouseDrag(const MouseEvent& e) {
    const auto& surface = Host().Surface();
    Assistant().MouseDrag(e.X(), e.Y(), surface.Left(), surface.Top());
}

void WallSelectTool::MouseUp(const MouseEvent&) {
    auto& view = Host();
    Assistant().MouseUp();
    // The rubber band goes: its area, its outline included, repaints.
    if (mBeginDragSelectPoint && mEndDragSelectPoint) {
        const Math::AABB box(std::vector<Math::Vector2D>{*mBeginDragSelectPoint, *mEndDragSelectPoint});
        view.RepaintArea({platform::TruncateToInt32(box.X) - 1, platform::TruncateToInt32(box.Y) - 1,
                          platform::TruncateToInt32(box.Width) + 3,
                          platform::TruncateToInt32(box.Height) + 3});
    }
    mBeginDragSelectPoint.reset();
    mEndDragSelectPoint.reset();
    if (const auto picture = std::exchange(mDraggedIFrame, nullptr))
        view.Items().Edited(Data::WallEdits::CommitPan(*view.Wall(), *picture));
    if (!view.SelectedFrames().empty()) {
        std::vector<std::shared_ptr<Layout::IFrameGroup>> groups(view.SelectedFrames().begin(),
                                                                 view.SelectedFrames().end());
        view.SetPrimaryControl(std::make_shared<FrameControl>(groups));
    }
}

void WallSelectTool::DragUpdate(int x, int y) {
    auto& view = Host();
    const auto scale = Scale();
    if (mBeginDragSelectPoint) {
        const auto previous = mEndDragSelectPoint;
        const Math::Vector2D end(x, y);
        mEndDragSelectPoint = end;
        std::vector<Math::Vector2D> corners{*mBeginDragSelectPoint, end};
        if (previous)
            corners.push_back(*previous);
        const Math::AABB box(corners);
        // The band as it was and as it is, its outline included.
        if ((box.Width > 0 || box.Height > 0) && (!previous || previous->X != end.X || previous->Y != end.Y))
            view.RepaintArea({platform::TruncateToInt32(box.X) - 1, platform::TruncateToInt32(box.Y) - 1,
                              platform::TruncateToInt32(box.Width) + 3,
                              platform::TruncateToInt32(box.Height) + 3});
        const Math::AABB band(std::vector<Math::Vector2D>{*mBeginDragSelectPoint, end});
        FrameList caught;
        for (const auto& frame : view.Wall()->Children()) {
            const Math::AABB area(scale.InchToPixel(frame->Left()), scale.InchToPixel(frame->Top()),
                                  scale.InchToPixel(frame->Width()), scale.InchToPixel(frame->Height()));
            if (area.Intersects(band))
                caught.push_back(frame);
        }
        // A canvas caught or let go shows its veil or loses it.
        const auto& held = view.SelectedFrames();
        for (const auto* list : {&held, static_cast<const FrameList*>(&caught)})
            for (const auto& frame : *list)
                if ((std::find(held.begin(), held.end(), frame) != held.end()) !=
                    (std::find(caught.begin(), caught.end(), frame) != caught.end()))
                    view.Items().Repaint(*frame);
        view.SetSelectedFrames(std::move(caught));
        return;
    }
    if (mDraggedIFrame && view.Items().GetIFrameAt(x, y, false) == mDraggedIFrame) {
        const auto& assistant = Assistant();
        view.Items().Edited(Data::WallEdits::PanPicture(
            *view.Wall(), *mDraggedIFrame, assistant.MouseDownX() - x, assistant.MouseDownY() - y));
        const auto before = view.Preview();
        view.Preview().InsertRect.clear();
        view.Preview().InsertPoint.reset();
        mDropping.RepaintPreview(before);
    }
}

void WallSelectTool::DragStart(int x, int y) {
    auto& view = Host();
    auto& surface = view.Surface();
    if (!mDraggedIFrame || view.Items().GetIFrameAt(x, y, false) == mDraggedIFrame)
        return;
    // One outward drag per press: the drag assistant keeps calling while the button is held.
    const auto picture = std::exchange(mDraggedIFrame, nullptr);
    const auto image = picture->GetImage();
    const auto root = surface.ParentHostCanvas();
    if (!image || !root)
        return;
    view.DeselectAll();
    surface.Invalidate();
    const auto self = surface.shared_from_this(); // the drop may close the view while the drag runs
    // The drop (a new canvas, a swap) and the picture's leaving are one undo step.
    const History::Gesture gesture;
    const auto result = root->RunDrag(
        std::make_shared<DragPayload>(DragPayload::Kind::ImageFrame, picture),
        ImageHelper::ScalePictureTo(image->Thumb(), kDragPictureSide, true),
        {x + surface.AbsoluteLeft(), y + surface.AbsoluteTop(), kDragPictureSide, kDragPictureSide});
    CarriedOut(picture, result);
}

void WallSelectTool::CarriedOut(const std::shared_ptr<ImageFrame>& picture, DragPayload::Result result) {
    auto& view = Host();
    const auto wall = view.Wall();
    if (!wall || !picture)
        return;
    const bool moved = result == DragPayload::Result::Moved;
    if (Data::WallEdits::CarryOut(*wall, picture, moved).Made && moved)
        view.Surface().FireSimpleEvent(EventIds::kImageRefsChanged);
    view.Surface().Invalidate();
}

// --- Hover ---------------------------------------------------------------------------------------

void WallSelectTool::MouseMove(const MouseEvent& e) {
    auto& view = Host();
    auto& surface = view.Surface();
    surface.SetToolTip("");
    // The picture's badge and the point from the picture's corner as the view placed the page
    // it shows.
    const auto hit = view.Items().PictureAt(e.X(), e.Y());
    if (!hit || !hit->OversizeWarningRect)
        return;
    const int px = platform::TruncateToInt32(hit->X);
    const int py = platform::TruncateToInt32(hit->Y);
    const auto& r = *hit->OversizeWarningRect;
    if (r.Left < px && px <= r.Left + r.Width && r.Top < py && py <= r.Top + r.Height) {
        surface.SetToolTip(hit->WarningToolTip);
        if (const auto root = surface.ParentHostCanvas())
            root->ResetToolTipTime(0);
    }
}

// --- Moving canvases -----------------------------------------------------------------------------

bool WallSelectTool::DragCanvases(FrameControl& control, int x, int y, int dx, int dy) {
    auto& view = Host();
    const auto wall = view.Wall();
    if (!wall)
        return false;
    const auto frames = control.GetFrames();
    std::vector<Math::AABB> rects;
    for (const auto& frame : frames)
        rects.push_back(frame->GetBounds());
    if (frames.size() > 1)
        mDropping.DragImagesOver(x, y, rects, frames);
    const auto& preview = view.Preview();
    if (!preview.InsertRect.empty() && preview.InsertRect.size() == frames.size()) {
        control.SetNoPaint(true);
        for (const auto& group : control.FrameGroups())
            group->Hide();
        for (const auto& frame : frames)
            view.Items().FrameChanged(*frame);
        return true;
    }
    control.SetNoPaint(false);
    const auto guides = mGuides;
    const auto offset = WallSnapping::AdjustDragForSnap(
        *wall, {Scale().PixelToInch(dx), Scale().PixelToInch(dy)}, frames, mGuides);
    for (const auto& group : control.FrameGroups())
        group->Show();
    view.Items().Edited(Data::WallEdits::MoveUnits(*wall, control.FrameGroups(), offset, control.Id()),
                        frames);
    if (!(guides == mGuides)) {
        RepaintGuides(guides);
        RepaintGuides(mGuides);
    }
    return false;
}

void WallSelectTool::DragCanvasesComplete(FrameControl& control) {
    auto& view = Host();
    const auto frames = control.GetFrames();
    // What the move showed goes, and what it leaves repaints: the canvases shown again, the
    // preview, the veils of the selection, the guides and the control where it was and is.
    for (const auto& frame : frames) {
        frame->Show();
        view.Items().Repaint(*frame);
    }
    control.SetNoPaint(false);
    control.InvalidateAll();
    auto& preview = view.Preview();
    const auto shown = preview;
    if (!frames.empty() && preview.InsertRect.size() == frames.size()) {
        view.Items().Edited(
            Data::WallEdits::PlaceCanvases(view.Wall(), frames, preview.InsertRect, control.Id()), frames);
        preview = {};
    }
    // An insert point shown during the move is not taken by it: it goes with the move.
    preview.Clear();
    mDropping.RepaintPreview(shown);
    const auto wasSelected = view.SelectedFrames();
    view.SetSelectedFrames({});
    for (const auto& frame : wasSelected)
        if (frame)
            view.Items().Repaint(*frame);
    RepaintGuides(mGuides);
    mGuides.Clear();
    control.ResyncPosition();
    control.InvalidateAll();
}

// --- Keys and double click -----------------------------------------------------------------------

bool WallSelectTool::KeyDown(const KeyEvent& e) {
    const auto code = e.Named();
    if ((code != kBackspace && code != kDelete) || Host().SelectedFrames().empty())
        return false;
    Host().DeleteSelected();
    return true;
}

void WallSelectTool::DoubleClick(const MouseEvent&) {
    auto& view = Host();
    if (view.RaiseDoubleClicked())
        return;
    const auto control = std::dynamic_pointer_cast<FrameControl>(view.PrimaryControl());
    if (!control || control->FrameGroups().size() != 1)
        return;
    if (const auto frame = std::dynamic_pointer_cast<Data::FrameData>(control->FrameGroups().front()))
        view.RaiseEditCanvas(frame->Content());
}

// --- Marks ---------------------------------------------------------------------------------------

void WallSelectTool::PaintDecorations(IGraphicsContext& g) const {
    const auto& view = Host().Surface();
    const auto scale = Scale();
    if (mBeginDragSelectPoint && mEndDragSelectPoint) {
        const auto& b = *mBeginDragSelectPoint;
        const auto& e = *mEndDragSelectPoint;
        const int x0 = platform::TruncateToInt32(std::max(0.0, std::min(b.X, e.X)));
        const int y0 = platform::TruncateToInt32(std::max(0.0, std::min(b.Y, e.Y)));
        const int w = platform::TruncateToInt32(std::min<double>(view.Width(), std::max(b.X, e.X)) - x0);
        const int h = platform::TruncateToInt32(std::min<double>(view.Height(), std::max(b.Y, e.Y)) - y0);
        g.SetForeColor(kBandOutline);
        g.DrawRect(x0, y0, w, h);
        g.SetForeColor(kBandFill);
        g.FillRect(x0, y0, w, h);
    }
    g.SetForeColor(WallDropTool::kHighlight);
    g.SetPenSize(1);
    for (const double guide : {mGuides.Top, mGuides.Bottom}) {
        if (guide > 0) {
            const int p = scale.InchToPixel(guide);
            g.DrawLine(0, p - 1, view.Width(), p - 1);
        }
    }
    for (const double guide : {mGuides.Left, mGuides.Right}) {
        if (guide > 0) {
            const int p = scale.InchToPixel(guide);
            g.DrawLine(p - 1, 0, p - 1, view.Height());
        }
    }
}

void WallSelectTool::RepaintGuides(const ImplicitGuides& guides) const {
    auto& view = Host();
    const auto& surface = view.Surface();
    const auto scale = Scale();
    // A line drawn one pixel above or left of the guide, a pixel of room on each side.
    for (const double guide : {guides.Top, guides.Bottom})
        if (guide > 0)
            view.RepaintArea({0, scale.InchToPixel(guide) - 3, surface.Width(), 4});
    for (const double guide : {guides.Left, guides.Right})
        if (guide > 0)
            view.RepaintArea({scale.InchToPixel(guide) - 3, 0, 4, surface.Height()});
}

} // namespace GD::UI
