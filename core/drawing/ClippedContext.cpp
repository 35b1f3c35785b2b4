#include "core/drawing/ClippedContext.h"

ClippedContext::ClippedContext(IGraphicsContext& surface, int x, int y, int w, int h)
    : IGraphicsContext(surface.State()), mArea(surface.Clip(x, y, w, h)), mLeft(x), mTop(y),
      mWidth(surface.Width()), mHeight(surface.Height()) {
    mArea->SetState(State());
    // The drawing goes through the area, which maps as the surface does; this answers it too.
    SetColourMapping(surface.ColourMapping());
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

void ClippedContext::OnStateChanging(GraphicsState& next) {
    mArea->SetState(next);
    next = mArea->State();
}
