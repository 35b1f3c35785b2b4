#include "ui/styled/CapsuleButtonStyle.h"

#include "core/drawing/IGraphicsContext.h"
#include "core/drawing/Texture.h"
#include "platform/MainThread.h"
#include "platform/Numbers.h"
#include "ui/assets/StyledButtonPictures.h"
#include "ui/styled/CapsuleButton.h"
#include "ui/theme/UITheme.h"

#include <array>

namespace v7Controls {
namespace {

using PictureSet = std::array<std::shared_ptr<platform::Picture>, 3>;

// Left cap, middle and right cap of a shape; MediumFillLine's fill.
PictureSet FillPictures(CapsuleButtonStyle::ButtonShapeEnum shape) {
    using namespace AssetLibrary;
    switch (shape) {
    case CapsuleButtonStyle::MediumLine:
        return {CapsuleMLeftEdgeLine(), CapsuleMCenterLine(), CapsuleMRightEdgeLine()};
    case CapsuleButtonStyle::SmallFill:
        return {CapsuleSLeftEdgeFill(), CapsuleSCenterFill(), CapsuleSRightEdgeFill()};
    case CapsuleButtonStyle::LargeFill:
        return {CapsuleLLeftEdgeFill(), CapsuleLCenterFill(), CapsuleLRightEdgeFill()};
    case CapsuleButtonStyle::LargeLine:
        return {CapsuleLLeftEdgeLine(), CapsuleLCenterLine(), CapsuleLRightEdgeLine()};
    case CapsuleButtonStyle::MediumFill:
    case CapsuleButtonStyle::MediumFillLine:
        break;
    }
    return {CapsuleMLeftEdgeFill(), CapsuleMCenterFill(), CapsuleMRightEdgeFill()};
}

int Whole(double value) {
    return platform::TruncateToInt32(value);
}

// The caps at their own size at both ends, the middle stretched between them overlapping each by
// one pixel. Answers the middle's width.
int DrawCapsule(IGraphicsContext& g, const Texture& left, const Texture& middle, const Texture& right,
                int width) {
    g.DrawPicture(left, 0, 0, -1, -1, 0, 0, -1, -1);
    g.DrawPicture(right, width - right.Width(), 0, -1, -1, 0, 0, -1, -1);
    const int middleWidth = width - left.Width() - right.Width() + 2;
    g.DrawPicture(middle, left.Width() - 1, 0, middleWidth, middle.Height(), 0, 0, -1, -1);
    return middleWidth;
}

// Draws the icon by its size against the button's height; answers how far the label's centre
// moves away from it.
double DrawIcon(IGraphicsContext& g, const Texture& icon, bool right, int width, int height) {
    const double h = height;
    const double tw = icon.Width();
    const double th = icon.Height();
    if (h < th) {
        const double k = h / th;
        const double x = right ? width - k * tw - h / 4 : h / 4;
        g.DrawPicture(icon, Whole(x), 0, Whole(k * tw), Whole(k * th), 0, 0, -1, -1);
        return right ? -h / 3 : h / 3;
    }
    const double y = h / 2 - th / 2;
    if (tw > 10 && th > 10) {
        const double x = right ? (width - h) - tw / 2 : h - tw / 2;
        g.DrawPicture(icon, Whole(x), Whole(y), -1, -1, 0, 0, -1, -1);
        return right ? -h / 2 : h / 2;
    }
    const double x = right ? width - 2 * h / 3 - tw / 2 : 2 * h / 3 - tw / 2;
    g.DrawPicture(icon, Whole(x), Whole(y), -1, -1, 0, 0, -1, -1);
    return 0;
}

} // namespace

std::shared_ptr<ButtonStyle> CapsuleButtonStyle::Clone() const {
    auto copy = std::make_shared<CapsuleButtonStyle>();
    copy->ButtonShape = ButtonShape;
    copy->BackgroundColor = BackgroundColor;
    copy->TextColor = TextColor;
    copy->IconColor = IconColor;
    copy->IconRight = IconRight;
    copy->RenderCallback = RenderCallback;
    return copy;
}

void CapsuleButtonStyle::PaintButton(Button& button, IGraphicsContext& g) {
    if (RenderCustom(button, g))
        return;
    const auto pictures = FillPictures(ButtonShape);
    const auto left = Tinted(pictures[0], BackgroundColor);
    const auto middle = Tinted(pictures[1], BackgroundColor);
    const auto right = Tinted(pictures[2], BackgroundColor);
    if (!left || !middle || !right)
        return;

    // The button takes the shape's height after this paint: a resize inside the paint would
    // repaint while painting, which the root drops, leaving the newly covered rows unpainted.
    const int height = middle->Height();
    if (button.Height() != height) {
        platform::PostToMainThread([weak = button.weak_from_this(), height] {
            if (const auto shown = weak.lock())
                shown->SetHeight(height);
        });
    }

    const int width = button.Width();
    const int middleWidth = DrawCapsule(g, *left, *middle, *right, width);
    if (ButtonShape == MediumFillLine) {
        const auto lineLeft = Tinted(AssetLibrary::CapsuleMLeftEdgeLine(), IconColor);
        const auto lineMiddle = Tinted(AssetLibrary::CapsuleMCenterLine(), IconColor);
        const auto lineRight = Tinted(AssetLibrary::CapsuleMRightEdgeLine(), IconColor);
        if (lineLeft && lineMiddle && lineRight) {
            g.DrawPicture(*lineLeft, 0, 0, -1, -1, 0, 0, -1, -1);
            g.DrawPicture(*lineRight, width - lineRight->Width(), 0, -1, -1, 0, 0, -1, -1);
            g.DrawPicture(*lineMiddle, lineLeft->Width() - 1, 0, middleWidth, lineMiddle->Height(), 0, 0, -1,
                          -1);
        }
    }

    const auto* capsule = dynamic_cast<const CapsuleButton*>(&button);
    if (!capsule)
        return;
    double shift = 0;
    if (const auto icon = Tinted(capsule->Icon(), IconColor))
        shift = DrawIcon(g, *icon, IconRight, width, height);
    const std::string& label = capsule->Label();
    if (label.empty())
        return;
    g.SetTextFont(UITheme::FontName);
    g.SetForeColor(TextColor);
    g.SetTextUnit(FontUnits::Pixel);
    g.SetTextSize(12);
    const int x = Whole(width / 2.0 + shift - g.StringWidth(label) / 2);
    const int y = Whole(height / 2.0 - g.TextHeight() / 2.0 + g.TextAscent());
    g.DrawString(label, x, y, 0, false);
}

} // namespace v7Controls
