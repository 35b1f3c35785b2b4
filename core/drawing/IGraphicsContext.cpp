#include "core/drawing/IGraphicsContext.h"

const GraphicsState& IGraphicsContext::State() const {
    RefreshState(mState);
    return mState;
}

void IGraphicsContext::SetState(GraphicsState state) {
    OnStateChanging(state);
    mState = std::move(state);
}

void IGraphicsContext::DrawPicture(const LargePictureSource& source, int destX, int destY, int destWidth,
                                   int destHeight, int sourceX, int sourceY, int sourceWidth,
                                   int sourceHeight) {
    source.DrawInto(*this, destX, destY, destWidth, destHeight, sourceX, sourceY, sourceWidth, sourceHeight);
}

void IGraphicsContext::DrawRect(int x, int y, int w, int h) {
    for (const auto& bar : OutlineBarsOf(x, y, w, h, PenSize()).bars)
        FillRect(bar.x, bar.y, bar.w, bar.h);
}
