#include "core/drawing/ClippedContext.h"

#include "platform/Numbers.h"

#include <cmath>
#include <vector>

ClippedContext::ClippedContext(IGraphicsContext& surface, int x, int y, int w, int h)
    : IGraphicsContext(surface.State()), mArea(surface.Clip(x, y, w, h)), mLeft(x), mTop(y),
      mWidth(surface.Width()), mHeight(surface.Height()) {
    mArea->SetState(State());
    // The drawing goes through the area, which maps as the surface does; this answers it too.
    SetColourMapping(surface.ColourMapping());
}

void ClippedContext::PaintAreas(IGraphicsContext& surface, const std::vector<Math::AABB>& areas, int width,
                                int height, const AreaPainter& paint) {
    for (const auto& area : areas) {
        if (area.Left() <= 0 && area.Top() <= 0 && area.Right() >= width && area.Bottom() >= height) {
            paint(surface, area);
            continue;
        }
        const int left = platform::TruncateToInt32(std::floor(area.Left()));
        const int top = platform::TruncateToInt32(std::floor(area.Top()));
        const int right = platform::TruncateToInt32(std::ceil(area.Right()));
        const int bottom = platform::TruncateToInt32(std::ceil(area.Bottom()));
        ClippedContext part(surface, left, top, right - left, bottom - top);
        paint(part, area);
    }
}

std::shared_ptr<IGraphicsContext> ClippedContext::Clip(int x, int y, int w, int h) {
    return mArea->Clip(x - mLeft, y - mTop, w, h);
}

void ClippedContext::DrawLine(int x1, int y1, int x2, int y2) {
    mArea->DrawLine(x1 - mLeft, y1 - mTop, x2 - mLeft, y2 - mTop);
}

void ClippedContext::DrawOval(int x, int y, int w, int h) {
    mArea->DrawOval(x - mLeft, y - mTop, w, h);
}

void ClippedContext::DrawPicture(const platform::Picture& picture, int destX, int destY, int destWidth,
                                 int destHeight, int sourceX, int sourceY, int sourceWidth,
                                 int sourceHeight) {
    mArea->SetPatternDrawing(PatternDrawing());
    mArea->DrawPicture(picture, destX - mLeft, destY - mTop, destWidth, destHeight, sourceX, sourceY,
                       sourceWidth, sourceHeight);
}

void ClippedContext::DrawPicture(const Texture& texture, int destX, int destY, int destWidth, int destHeight,
                                 int sourceX, int sourceY, int sourceWidth, int sourceHeight) {
    mArea->SetPatternDrawing(PatternDrawing());
    mArea->DrawPicture(texture, destX - mLeft, destY - mTop, destWidth, destHeight, sourceX, sourceY,
                       sourceWidth, sourceHeight);
}

void ClippedContext::DrawRoundRect(int x, int y, int w, int h, int arcWidth, int arcHeight) {
    mArea->DrawRoundRect(x - mLeft, y - mTop, w, h, arcWidth, arcHeight);
}

void ClippedContext::DrawString(const std::string& text, int x, int y, int wrapWidth, bool condense) {
    mArea->DrawString(text, x - mLeft, y - mTop, wrapWidth, condense);
}

void ClippedContext::FillOval(int x, int y, int w, int h) {
    mArea->FillOval(x - mLeft, y - mTop, w, h);
}

void ClippedContext::FillRect(int x, int y, int w, int h) {
    mArea->FillRect(x - mLeft, y - mTop, w, h);
}

void ClippedContext::FillRects(std::span<const platform::Rect> rects) {
    std::vector<platform::Rect> moved(rects.begin(), rects.end());
    for (auto& rect : moved) {
        rect.Left -= mLeft;
        rect.Top -= mTop;
    }
    mArea->FillRects(moved);
}

void ClippedContext::OnStateChanging(GraphicsState& next) {
    mArea->SetState(next);
    next = mArea->State();
}
