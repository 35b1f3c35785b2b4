#include "ui/core/DragAssistant.h"

#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "ui/core/FlatUIObject.h"

#include <cstdlib>
#include <string>

DragAssistant::DragAssistant(Caller caller, DragDelegate beginDrag, DragDelegate midDrag)
    : mCaller(std::move(caller)), mBeginDragCallback(std::move(beginDrag)) {
    if (!mBeginDragCallback)
        throw FException("DragAssistant needs a begin-drag callback");
    if (midDrag) {
        mMidDragCallback = std::move(midDrag);
        mMidDragTimer = std::make_unique<platform::Timer>();
        mMidDragTimer->SetPeriod(kMidDragPeriod);
        mMidDragTimer->SetAction([this] { MidDragAction(); });
    }
}

void DragAssistant::MouseDown(int x, int y) {
    mMouseDown = true;
    mMouseDownX = x;
    mMouseDownY = y;
    if (const auto* source = std::get_if<PointerSource>(&mCaller); source && *source) {
        const auto pointer = (*source)();
        mAbsoluteMouseDownX = pointer.X;
        mAbsoluteMouseDownY = pointer.Y;
    }
}

void DragAssistant::MouseDrag(int x, int y, int left, int top) {
    const bool moved =
        std::abs(x - mMouseDownX) >= mDragTolerance || std::abs(y - mMouseDownY) >= mDragTolerance;
    if (moved) {
        if (mMidDragTimer && !mDragging)
            mMidDragTimer->SetMode(platform::Timer::Mode::Multiple);
        mDragging = true;
    }
    if (mDragging) {
        mStartDragLeft = left;
        mStartDragTop = top;
        mBeginDragCallback(x, y);
    }
}

void DragAssistant::MouseUp() {
    mDragging = false;
    if (mMidDragTimer)
        mMidDragTimer->SetMode(platform::Timer::Mode::Off);
}

void DragAssistant::MidDragAction() {
    if (!mMidDragCallback)
        return;
    const auto pointer = CurrentPointer();
    mMidDragCallback(pointer.X, pointer.Y);
}

std::optional<platform::Point> DragAssistant::CallerPointer() const {
    if (const auto* object = std::get_if<std::weak_ptr<FlatUIObject>>(&mCaller)) {
        if (const auto live = object->lock())
            return platform::Point{live->RelativeMouseX(), live->RelativeMouseY()};
        return std::nullopt;
    }
    if (const auto* source = std::get_if<PointerSource>(&mCaller); source && *source) {
        const auto pointer = (*source)();
        return platform::Point{pointer.X + mMouseDownX - mAbsoluteMouseDownX,
                               pointer.Y + mMouseDownY - mAbsoluteMouseDownY};
    }
    return std::nullopt;
}

platform::Point DragAssistant::CurrentPointer() const {
    if (const auto pointer = CallerPointer())
        return *pointer;
    AppLog::Error(this, "DragAssistant unable to extract Mouse coordinates from caller.");
    return {0, 0};
}

int DragAssistant::MouseX() const {
    return CurrentPointer().X;
}

int DragAssistant::MouseY() const {
    return CurrentPointer().Y;
}

std::shared_ptr<platform::Picture> DragAssistant::MakeDragCountPic(int count) {
    auto pic = platform::Picture::Create(kCountPicSize, kCountPicSize);
    auto g = pic->Graphics();
    g->SetForeColor(0x00FF0000);
    g->FillOval(0, 0, kCountPicSize, kCountPicSize);
    g->SetForeColor(0x00FFFFFF);
    const auto text = std::to_string(count);
    const int x = platform::TruncateToInt32(pic->Width() / 2.0 - g->StringWidth(text) / 2.0);
    const int y = pic->Height() - g->TextHeight();
    g->DrawString(text, x, y);
    return pic;
}
