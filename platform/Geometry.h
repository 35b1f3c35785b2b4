#pragma once
// The framework's integer point and rectangle: positions and areas in whole pixels, x growing to
// the right and y downward.
namespace platform {

struct Point {
    int X = 0;
    int Y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    int Width = 0;
    int Height = 0;
    bool operator==(const Size&) const = default;
};

struct Rect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;

    bool operator==(const Rect&) const = default;

    int Right() const { return Left + Width; }
    int Bottom() const { return Top + Height; }
    // The left and top edges belong to the rectangle, the right and bottom edges do not.
    bool Contains(Point p) const { return p.X >= Left && p.X < Right() && p.Y >= Top && p.Y < Bottom(); }
    // The smallest rectangle holding both.
    Rect United(const Rect& other) const {
        const int left = Left < other.Left ? Left : other.Left;
        const int top = Top < other.Top ? Top : other.Top;
        const int right = Right() > other.Right() ? Right() : other.Right();
        const int bottom = Bottom() > other.Bottom() ? Bottom() : other.Bottom();
        return {left, top, right - left, bottom - top};
    }
    // What both cover; no width or no height where they do not meet.
    Rect Intersected(const Rect& other) const {
        const int left = Left > other.Left ? Left : other.Left;
        const int top = Top > other.Top ? Top : other.Top;
        const int right = Right() < other.Right() ? Right() : other.Right();
        const int bottom = Bottom() < other.Bottom() ? Bottom() : other.Bottom();
        return {left, top, right > left ? right - left : 0, bottom > top ? bottom - top : 0};
    }
};

} // namespace platform
