#include "looks/drawing/LookGeometry.h"

#include "looks/canvas/LookHost.h"
#include "model/page/CanvasContent.h"
#include "platform/Numbers.h"

#include <algorithm>

namespace LookGeometry {

namespace {

int Whole(double value) {
    return platform::TruncateToInt32(value);
}

bool IsBranderCanvas(const LookHost& canvas) {
    return canvas.Scaling() == LookHost::LookScaling::BrandedImage;
}

double CentreX(const platform::Rect& r) {
    return r.Left + r.Width / 2.0;
}

double CentreY(const platform::Rect& r) {
    return r.Top + r.Height / 2.0;
}

platform::Rect WholeCanvas(const LookHost& canvas) {
    return {0, 0, canvas.ShownOn().View().CanvasWidth(), canvas.ShownOn().View().CanvasHeight()};
}

bool IsLeft(std::int32_t corner) {
    return corner == BranderLook::TopLeft || corner == BranderLook::BottomLeft ||
           corner == BranderLook::MiddleLeft;
}

bool IsRight(std::int32_t corner) {
    return corner == BranderLook::TopRight || corner == BranderLook::BottomRight ||
           corner == BranderLook::MiddleRight;
}

bool IsTop(std::int32_t corner) {
    return corner == BranderLook::TopLeft || corner == BranderLook::TopRight ||
           corner == BranderLook::TopCenter;
}

bool IsBottom(std::int32_t corner) {
    return corner == BranderLook::BottomLeft || corner == BranderLook::BottomRight ||
           corner == BranderLook::BottomCenter;
}

} // namespace

bool IsCollageCanvas(const LookHost& canvas) {
    return !IsBranderCanvas(canvas) && canvas.ShownOn().DynamicHeightMode();
}

int ScaleFactor(const LookHost& canvas) {
    if (IsBranderCanvas(canvas))
        return Whole(canvas.ShownOn().View().MaxWH() * 2.0 / 3.0);
    if (IsCollageCanvas(canvas))
        return canvas.ShownOn().View().CanvasWidth();
    return canvas.ShownOn().View().MinWH();
}

int ScaleFactorAtExport(const LookHost& canvas) {
    const auto page = canvas.ShownOn().Page();
    if (!page)
        return 0;
    const int w = page->GetWidth();
    const int h = page->GetHeight();
    if (IsBranderCanvas(canvas))
        return Whole(std::max(w, h) * 2.0 / 3.0);
    if (IsCollageCanvas(canvas))
        return w;
    return std::min(w, h);
}

platform::Rect ColorBarOuterRect(const BranderLook& look, const LookHost& canvas) {
    const auto wa = canvas.ShownOn().View().WorkArea();
    const int half = Whole(look.Spacing * canvas.ShownOn().View().MaxWH() / 2);
    int inset = Whole(look.KeylineThickness * canvas.ShownOn().View().MinWH());
    if (IsBranderCanvas(canvas))
        inset += half;
    else if (IsCollageCanvas(canvas))
        inset = Whole(look.Spacing * wa.Width);
    else
        inset = 0;
    return {wa.Left + inset, wa.Top + inset, wa.Width - 2 * inset, wa.Height - 2 * inset};
}

platform::Rect ColorBarArea(const BranderLook& look, const LookHost& canvas) {
    const auto outer = ColorBarOuterRect(look, canvas);
    const double s = ScaleFactor(canvas);
    platform::Rect r{outer.Left, Whole(s * look.BarY), outer.Width, Whole(s * look.BarSize)};
    if (look.BarCorner == BranderLook::TopLeft || look.BarCorner == BranderLook::TopRight)
        r.Top = outer.Top + r.Top;
    else
        r.Top = outer.Top + outer.Height - r.Top - r.Height;
    return r;
}

platform::Rect ExtensionArea(const LookHost& canvas) {
    auto a = WholeCanvas(canvas);
    const auto wa = canvas.ShownOn().View().WorkArea();
    if (wa.Left > 0) {
        a.Width = wa.Left;
    } else if (wa.Width < a.Width) {
        a.Left = wa.Width;
        a.Width -= wa.Width;
    } else if (wa.Top > 0) {
        a.Height = wa.Top;
    } else if (wa.Height < a.Height) {
        a.Top = wa.Height;
        a.Height -= wa.Height;
    }
    return a;
}

void CalculateAreas(BranderLook& look, const LookHost& canvas) {
    look.BarArea = ColorBarArea(look, canvas);
    look.ExtensionArea = ExtensionArea(canvas);
}

std::optional<platform::Rect> GetAnchorArea(const BranderLook& look, const LookHost& canvas,
                                            std::int32_t type) {
    switch (type) {
    case BranderLook::ColorBar:
        return look.BarArea;
    case BranderLook::WorkArea:
        return canvas.ShownOn().View().WorkArea();
    case BranderLook::ExtensionStrip:
        return look.ExtensionArea;
    case BranderLook::WholeCanvas:
        return WholeCanvas(canvas);
    default:
        return std::nullopt;
    }
}

std::int32_t ValidateCorner(const BranderLook& look, std::int32_t corner, std::int32_t type) {
    if (type != BranderLook::ExtensionStrip)
        return corner;
    struct Move {
        std::int32_t from;
        std::int32_t to;
    };
    const auto moved = [corner](std::initializer_list<Move> moves) {
        for (const auto& move : moves)
            if (corner == move.from)
                return move.to;
        return corner;
    };
    using L = BranderLook;
    switch (look.ExtensionSide) {
    case L::Top:
        return moved({{L::BottomLeft, L::TopLeft}, {L::BottomRight, L::TopRight}, {L::Center, L::TopCenter}});
    case L::Bottom:
        return moved(
            {{L::TopLeft, L::BottomLeft}, {L::TopRight, L::BottomRight}, {L::Center, L::BottomCenter}});
    case L::Left:
        return moved(
            {{L::TopRight, L::TopLeft}, {L::BottomRight, L::BottomLeft}, {L::Center, L::MiddleLeft}});
    case L::Right:
        return moved(
            {{L::TopLeft, L::TopRight}, {L::BottomLeft, L::BottomRight}, {L::Center, L::MiddleRight}});
    default:
        return corner;
    }
}

platform::Rect AlignRectToArea(const platform::Rect& rect, const platform::Rect& area, std::int32_t corner,
                               const LookHost& canvas) {
    double vx = rect.Width;
    double vy = rect.Height;
    if (vx > 0) {
        const double f = std::min(1.0, canvas.ShownOn().View().CanvasWidth() / vx);
        vx *= f;
        vy *= f;
    }
    if (vy > 0) {
        const double f = std::min(1.0, canvas.ShownOn().View().CanvasHeight() / vy);
        vx *= f;
        vy *= f;
    }
    platform::Rect r{rect.Left, rect.Top, Whole(vx), Whole(vy)};
    if (IsLeft(corner))
        r.Left = std::min(area.Left + r.Left, canvas.ShownOn().View().CanvasWidth() - r.Width);
    else if (IsRight(corner))
        r.Left = std::max(area.Right() - r.Right(), 0);
    else
        r.Left = Whole(area.Left + area.Width / 2.0 - r.Width / 2.0);
    if (IsTop(corner))
        r.Top = std::min(area.Top + r.Top, canvas.ShownOn().View().CanvasHeight() - r.Height);
    else if (IsBottom(corner))
        r.Top = std::max(area.Bottom() - r.Bottom(), 0);
    else
        r.Top = Whole(area.Top + area.Height / 2.0 - r.Height / 2.0);
    return r;
}

IBAnchorPoint FindAnchorForRect(const BranderLook& look, const LookHost& canvas, const platform::Rect& r) {
    constexpr double T = kCentreTolerance;
    const auto w = canvas.ShownOn().View().WorkArea();
    bool left = CentreX(r) < CentreX(w) - T;
    bool right = CentreX(w) + T < CentreX(r);
    bool top = CentreY(r) < CentreY(w) - T;
    bool bottom = CentreY(w) + T < CentreY(r);
    const bool inside =
        w.Left <= r.Left && w.Top <= r.Top && r.Right() <= w.Right() && r.Bottom() <= w.Bottom();
    const auto& bar = look.BarArea;
    const bool overBar = inside && bar && bar->Top <= CentreY(r) && CentreY(r) < bar->Bottom() &&
                         look.ShowBar && look.BarColorAlpha() < 255;

    IBAnchorPoint anchor;
    platform::Rect a;
    if (overBar) {
        anchor.Type = BranderLook::ColorBar;
        a = *bar;
        top = CentreY(r) < CentreY(a) - T;
        bottom = CentreY(a) + T < CentreY(r);
    } else if (inside) {
        anchor.Type = BranderLook::WorkArea;
        a = w;
    } else if (look.SquareCanvas) {
        anchor.Type = BranderLook::WholeCanvas;
        a = WholeCanvas(canvas);
    } else {
        anchor.Type = BranderLook::ExtensionStrip;
        a = look.ExtensionArea.value_or(ExtensionArea(canvas));
        switch (look.ExtensionSide) {
        case BranderLook::Top:
            top = true;
            bottom = false;
            break;
        case BranderLook::Bottom:
            bottom = true;
            top = false;
            break;
        case BranderLook::Left:
            left = true;
            right = false;
            break;
        case BranderLook::Right:
            right = true;
            left = false;
            break;
        default:
            break;
        }
    }

    using L = BranderLook;
    if (left)
        anchor.Corner = top ? L::TopLeft : bottom ? L::BottomLeft : L::MiddleLeft;
    else if (right)
        anchor.Corner = top ? L::TopRight : bottom ? L::BottomRight : L::MiddleRight;
    else
        anchor.Corner = top ? L::TopCenter : bottom ? L::BottomCenter : L::Center;

    if (left)
        anchor.Offset.X = r.Left - a.Left;
    else if (right)
        anchor.Offset.X = a.Right() - r.Right();
    if (top)
        anchor.Offset.Y = r.Top - a.Top;
    else if (bottom)
        anchor.Offset.Y = a.Bottom() - r.Bottom();

    // In a strip both offsets hold the distance from the strip's edge, so whichever edge the
    // corner is moved onto when drawing, the item keeps that distance from it.
    if (anchor.Type == L::ExtensionStrip) {
        if (anchor.Corner == L::TopCenter || anchor.Corner == L::BottomCenter) {
            anchor.Corner = L::Center;
            anchor.Offset.X = anchor.Offset.Y;
        } else if (anchor.Corner == L::MiddleLeft || anchor.Corner == L::MiddleRight) {
            anchor.Corner = L::Center;
            anchor.Offset.Y = anchor.Offset.X;
        }
    }
    return anchor;
}

IBAnchorPoint FindAnchorForColorBar(const BranderLook& look, const LookHost& canvas,
                                    const platform::Rect& r) {
    const auto outer = ColorBarOuterRect(look, canvas);
    IBAnchorPoint anchor;
    anchor.Type = BranderLook::WorkArea;
    if (CentreY(r) < CentreY(outer)) {
        anchor.Corner = BranderLook::TopLeft;
        anchor.Offset = {0, r.Top - outer.Top};
    } else {
        anchor.Corner = BranderLook::BottomLeft;
        anchor.Offset = {0, outer.Bottom() - r.Bottom()};
    }
    return anchor;
}

} // namespace LookGeometry
