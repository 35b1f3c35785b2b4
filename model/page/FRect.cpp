#include "model/page/FRect.h"

#include "platform/Numbers.h"

void FRect::SetLeft(double value) {
    mLeft = value;
    Event_Moved();
}

void FRect::SetTop(double value) {
    mTop = value;
    Event_Moved();
}

void FRect::SetWidth(double value) {
    mWidth = value;
    Event_Resized();
}

void FRect::SetHeight(double value) {
    mHeight = value;
    Event_Resized();
}

void FRect::PlaceAt(double left, double top, double width, double height) {
    SetLeft(left);
    SetTop(top);
    SetWidth(width);
    SetHeight(height);
}

bool FRect::Contains(int x, int y) const {
    const double px = x;
    const double py = y;
    return Left() <= px && px < Right() && Top() <= py && py < Bottom();
}

std::array<std::array<int, 2>, 4> FRect::GetBoundingCoordinates() const {
    const int left = platform::TruncateToInt32(Left());
    const int top = platform::TruncateToInt32(Top());
    const int right = platform::TruncateToInt32(Right());
    const int bottom = platform::TruncateToInt32(Bottom());
    return {{{left, bottom}, {right, bottom}, {right, top}, {left, top}}};
}
