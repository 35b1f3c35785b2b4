#include "ui/assets/DesignViewPictures.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/assets/ShippedIcons.h"

namespace AssetLibrary {
namespace {

constexpr int kDesignViewSize = 32;

Sketch Icon(platform::Colour ink = 0x000000) {
    auto sketch = StartSketch(kDesignViewSize, kDesignViewSize, ink);
    sketch.g->SetPenWidth(2);
    return sketch;
}

// An eye: two arcs as a flattened ring with the pupil.
std::shared_ptr<platform::Picture> DrawEye() {
    const auto [picture, g] = Icon();
    g->DrawOval(3, 9, 26, 14);
    g->FillOval(11, 10, 10, 10);
    return picture;
}

// A capital T.
std::shared_ptr<platform::Picture> DrawText() {
    const auto [picture, g] = Icon();
    g->FillRect(6, 5, 20, 4);
    g->FillRect(14, 5, 4, 22);
    return picture;
}

// A magnifier with a plus.
std::shared_ptr<platform::Picture> DrawDesignViewZoom() {
    const auto [picture, g] = Icon();
    g->DrawOval(3, 3, 18, 18);
    g->DrawLine(8, 12, 16, 12);
    g->DrawLine(12, 8, 12, 16);
    g->SetPenWidth(4);
    g->DrawLine(19, 19, 28, 28);
    return picture;
}

// A push pin: a head, a collar and a needle.
void Pin(platform::Graphics& g, int x, int y) {
    g.FillOval(x - 6, y, 12, 10);
    g.FillRect(x - 8, y + 10, 16, 3);
    g.DrawLine(x, y + 13, x, y + 22);
}

std::shared_ptr<platform::Picture> DrawPinDesign() {
    const auto [picture, g] = Icon();
    g->DrawRect(2, 6, 28, 22);
    Pin(*g, 16, 2);
    return picture;
}

std::shared_ptr<platform::Picture> DrawPin() {
    const auto [picture, g] = Icon();
    Pin(*g, 16, 4);
    return picture;
}

// Two facing pages of a spread.
std::shared_ptr<platform::Picture> DrawDesignView() {
    const auto [picture, g] = Icon();
    g->DrawRect(2, 7, 14, 18);
    g->DrawRect(16, 7, 14, 18);
    g->FillRect(5, 10, 8, 6);
    return picture;
}

// A page with a plus beside it.
std::shared_ptr<platform::Picture> DrawNavigationAdd() {
    const auto [picture, g] = Icon();
    g->DrawRect(3, 5, 16, 22);
    g->FillRect(22, 14, 9, 3);
    g->FillRect(25, 11, 3, 9);
    return picture;
}

// A canvas split into three zones.
std::shared_ptr<platform::Picture> DrawCanvasLayout() {
    const auto [picture, g] = Icon();
    g->DrawRect(3, 4, 26, 24);
    g->FillRect(6, 7, 12, 18);
    g->FillRect(20, 7, 6, 8);
    g->FillRect(20, 17, 6, 8);
    return picture;
}

// A canvas with lines of text.
std::shared_ptr<platform::Picture> DrawCanvasText() {
    const auto [picture, g] = Icon();
    g->DrawRect(3, 4, 26, 24);
    for (int y = 9; y <= 21; y += 6)
        g->FillRect(7, y, y == 21 ? 10 : 18, 2);
    return picture;
}

// A picture with a band across its foot.
std::shared_ptr<platform::Picture> DrawColorBar() {
    const auto [picture, g] = Icon();
    g->DrawRect(3, 4, 26, 24);
    g->FillRect(3, 21, 26, 7);
    return picture;
}

std::shared_ptr<platform::Picture> DrawHash() {
    const auto [picture, g] = Icon();
    g->SetPenWidth(3);
    g->DrawLine(12, 4, 9, 28);
    g->DrawLine(22, 4, 19, 28);
    g->DrawLine(5, 12, 27, 12);
    g->DrawLine(4, 20, 26, 20);
    return picture;
}

// An arrow's head pointing up and right.
std::shared_ptr<platform::Picture> DrawArrowhead() {
    const auto [picture, g] = Icon();
    g->SetPenWidth(3);
    g->DrawLine(6, 26, 26, 6);
    g->DrawLine(26, 6, 14, 6);
    g->DrawLine(26, 6, 26, 18);
    return picture;
}

// A paint brush over a swatch.
std::shared_ptr<platform::Picture> DrawStyles() {
    const auto [picture, g] = Icon();
    g->FillRoundRect(3, 20, 12, 9, 4, 4);
    g->SetPenWidth(4);
    g->DrawLine(11, 22, 27, 5);
    return picture;
}

// A circle mark above a bar: a logo placeholder.
std::shared_ptr<platform::Picture> DrawDesignViewLogo() {
    const auto [picture, g] = Icon();
    g->DrawRect(2, 4, 28, 24);
    g->FillOval(10, 8, 12, 12);
    g->FillRect(8, 22, 16, 2);
    return picture;
}

// A ruler: a bar with ticks.
std::shared_ptr<platform::Picture> DrawActualSize() {
    const auto [picture, g] = Icon();
    g->DrawRect(2, 10, 28, 12);
    for (int x = 6; x < 30; x += 4)
        g->DrawLine(x, 10, x, x % 8 == 6 ? 17 : 14);
    return picture;
}

// A calculator in white: the body, the display and the keys.
std::shared_ptr<platform::Picture> DrawCalculator() {
    const auto [picture, g] = Icon(0xFFFFFF);
    g->DrawRoundRect(6, 2, 20, 28, 4, 4);
    g->FillRect(9, 5, 14, 6);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            g->FillRect(9 + 5 * column, 14 + 5 * row, 3, 3);
    return picture;
}

// A yellow square with a dark bar and dot.
std::shared_ptr<platform::Picture> DrawWarning() {
    auto picture = platform::Picture::Create(kDesignViewSize, kDesignViewSize);
    const auto g = picture->Graphics();
    g->SetForeColor(0xFFCC00);
    g->FillRect(0, 0, kDesignViewSize, kDesignViewSize);
    g->SetForeColor(0x202020);
    g->FillRect(14, 5, 4, 15);
    g->FillRect(14, 23, 4, 4);
    return picture;
}

const std::vector<DrawnPicture> kDesignViewPictures = {
    {"EyeIcon.png", DrawEye},
    {"Text.png", DrawText},
    {"Zoom.png", DrawDesignViewZoom},
    {"Pin Design.png", DrawPinDesign},
    {"Planner-DesignView.png", DrawDesignView},
    {"Navigation-Add.png", DrawNavigationAdd},
    {"Canvas-layout.png", DrawCanvasLayout},
    {"Canvas-text.png", DrawCanvasText},
    {"colorbar.png", DrawColorBar},
    {"hash.png", DrawHash},
    {"pin.png", DrawPin},
    {"arrowhead.png", DrawArrowhead},
    {"Styles.png", DrawStyles},
    {"logo.png", DrawDesignViewLogo},
    {"actualsize.png", DrawActualSize},
    {"CalculatorIcon_White.png", DrawCalculator},
    {"warning-icon.png", DrawWarning},
};

} // namespace

const std::vector<DrawnPicture>& DesignViewPictureFiles() {
    return kDesignViewPictures;
}

// clang-format off
std::shared_ptr<platform::Picture> EyeIcon() { return KeptShipped("EyeIcon.png"); }
std::shared_ptr<platform::Picture> TextIcon() { return KeptShipped("Text.png"); }
std::shared_ptr<platform::Picture> ZoomIcon() { return KeptShipped("Zoom.png"); }
std::shared_ptr<platform::Picture> PinDesignIcon() { return KeptShipped("Pin Design.png"); }
std::shared_ptr<platform::Picture> PlannerDesignView() { return KeptShipped("Planner-DesignView.png"); }
std::shared_ptr<platform::Picture> NavigationAdd() { return KeptShipped("Navigation-Add.png"); }
std::shared_ptr<platform::Picture> CanvasLayoutIcon() { return KeptShipped("Canvas-layout.png"); }
std::shared_ptr<platform::Picture> CanvasTextIcon() { return KeptShipped("Canvas-text.png"); }
std::shared_ptr<platform::Picture> ColorBarIcon() { return KeptShipped("colorbar.png"); }
std::shared_ptr<platform::Picture> HashIcon() { return KeptShipped("hash.png"); }
std::shared_ptr<platform::Picture> PinIcon() { return KeptShipped("pin.png"); }
std::shared_ptr<platform::Picture> CoverMaterialPattern() { return KeptShipped("CoverMaterialPattern.png"); }
std::shared_ptr<platform::Picture> ArrowheadIcon() { return KeptShipped("arrowhead.png"); }
std::shared_ptr<platform::Picture> StylesIcon() { return KeptShipped("Styles.png"); }
std::shared_ptr<platform::Picture> LogoIcon() { return KeptShipped("logo.png"); }
std::shared_ptr<platform::Picture> ActualSizeIcon() { return KeptShipped("actualsize.png"); }
std::shared_ptr<platform::Picture> CalculatorIconWhite() { return KeptShipped("CalculatorIcon_White.png"); }
std::shared_ptr<platform::Picture> WarningIcon() { return KeptShipped("warning-icon.png"); }
// clang-format on

} // namespace AssetLibrary
