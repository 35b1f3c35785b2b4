#include "ui/assets/CanvasControlIcons.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/assets/ShippedIcons.h"

namespace AssetLibrary {
namespace {

constexpr int kCanvasControlSize = 32;

// A transparent 32-pixel square and its smoothed drawing in black.
struct Drawing {
    std::shared_ptr<platform::Picture> picture;
    std::shared_ptr<platform::Graphics> g;
};
Drawing StartDrawing(int pen = 2) {
    Drawing drawing{platform::Picture::Create(kCanvasControlSize, kCanvasControlSize), nullptr};
    drawing.g = drawing.picture->Graphics();
    drawing.g->SetAntiAlias(true);
    drawing.g->SetForeColor(0x000000);
    drawing.g->SetPenWidth(pen);
    return drawing;
}

// A picture frame with a pencil across its corner.
std::shared_ptr<platform::Picture> DrawEditImage() {
    const auto [picture, g] = StartDrawing();
    g->DrawRect(4, 6, 20, 18);
    g->SetPenWidth(4);
    g->DrawLine(14, 24, 27, 9);
    return picture;
}

// Three sheets stacked one above the other.
std::shared_ptr<platform::Picture> DrawLayers() {
    const auto [picture, g] = StartDrawing();
    for (int i = 0; i < 3; ++i)
        g->DrawRect(6 + 3 * i, 4 + 6 * i, 16, 12);
    return picture;
}

// Two crossing arrows.
std::shared_ptr<platform::Picture> DrawShuffle() {
    const auto [picture, g] = StartDrawing();
    g->DrawLine(4, 8, 12, 8);
    g->DrawLine(12, 8, 22, 24);
    g->DrawLine(22, 24, 28, 24);
    g->DrawLine(4, 24, 12, 24);
    g->DrawLine(12, 24, 22, 8);
    g->DrawLine(22, 8, 28, 8);
    g->DrawLine(24, 4, 28, 8);
    g->DrawLine(24, 28, 28, 24);
    return picture;
}

// Four arrows out of the middle: grab here and move.
std::shared_ptr<platform::Picture> DrawPlannerNavigation() {
    const auto [picture, g] = StartDrawing();
    g->DrawLine(16, 3, 16, 29);
    g->DrawLine(3, 16, 29, 16);
    g->DrawLine(12, 7, 16, 3);
    g->DrawLine(20, 7, 16, 3);
    g->DrawLine(12, 25, 16, 29);
    g->DrawLine(20, 25, 16, 29);
    g->DrawLine(7, 12, 3, 16);
    g->DrawLine(7, 20, 3, 16);
    g->DrawLine(25, 12, 29, 16);
    g->DrawLine(25, 20, 29, 16);
    return picture;
}

// A wand with sparks at its tip: a new automatic design.
std::shared_ptr<platform::Picture> DrawPlannerAutoDesign() {
    const auto [picture, g] = StartDrawing();
    g->SetPenWidth(3);
    g->DrawLine(5, 27, 19, 13);
    g->SetPenWidth(2);
    g->DrawLine(24, 3, 24, 11);
    g->DrawLine(20, 7, 28, 7);
    g->DrawLine(11, 6, 11, 10);
    g->DrawLine(9, 8, 13, 8);
    g->DrawLine(26, 17, 26, 21);
    g->DrawLine(24, 19, 28, 19);
    return picture;
}

// A page divided into a large frame and two small ones: the quick design picker.
std::shared_ptr<platform::Picture> DrawLayouts() {
    const auto [picture, g] = StartDrawing();
    g->DrawRect(3, 5, 26, 22);
    g->FillRect(6, 8, 12, 16);
    g->FillRect(20, 8, 6, 7);
    g->FillRect(20, 17, 6, 7);
    return picture;
}

// A box centred between two guide lines.
std::shared_ptr<platform::Picture> DrawCenter2() {
    const auto [picture, g] = StartDrawing();
    g->DrawLine(16, 2, 16, 30);
    g->FillRect(8, 10, 16, 12);
    return picture;
}

// A paint bucket's filled square under an outline.
std::shared_ptr<platform::Picture> DrawBackgroundColor() {
    const auto [picture, g] = StartDrawing();
    g->DrawRect(4, 4, 24, 24);
    g->FillRect(9, 9, 14, 14);
    return picture;
}

// A disc half filled: the black-and-white filter.
std::shared_ptr<platform::Picture> DrawBlackAndWhite() {
    const auto [picture, g] = StartDrawing();
    g->DrawOval(4, 4, 24, 24);
    g->FillRect(16, 5, 11, 22);
    return picture;
}

// Three sliders with their knobs.
std::shared_ptr<platform::Picture> DrawTools() {
    const auto [picture, g] = StartDrawing();
    for (int i = 0; i < 3; ++i) {
        g->DrawLine(4, 8 + 8 * i, 28, 8 + 8 * i);
        g->FillOval(8 + 7 * i, 5 + 8 * i, 6, 6);
    }
    return picture;
}

// Three columns, or three rows.
std::shared_ptr<platform::Picture> DrawColumns() {
    const auto [picture, g] = StartDrawing();
    for (int i = 0; i < 3; ++i)
        g->FillRect(4 + 9 * i, 4, 6, 24);
    return picture;
}
std::shared_ptr<platform::Picture> DrawRows() {
    const auto [picture, g] = StartDrawing();
    for (int i = 0; i < 3; ++i)
        g->FillRect(4, 4 + 9 * i, 24, 6);
    return picture;
}

// A circle that turns back on itself: the lock of the arrangement.
std::shared_ptr<platform::Picture> DrawRotate() {
    const auto [picture, g] = StartDrawing(3);
    g->DrawOval(6, 6, 20, 20);
    g->SetForeColor(0x000000);
    g->FillRect(20, 2, 8, 8);
    return picture;
}

// A ring with a question mark made of a hook and a dot.
std::shared_ptr<platform::Picture> DrawHelp() {
    const auto [picture, g] = StartDrawing();
    g->DrawOval(2, 2, 28, 28);
    g->DrawOval(11, 7, 10, 9);
    g->DrawLine(16, 16, 16, 20);
    g->FillOval(14, 22, 4, 4);
    return picture;
}

// Two triangles mirrored about a vertical line.
std::shared_ptr<platform::Picture> DrawFlip() {
    const auto [picture, g] = StartDrawing();
    g->DrawLine(16, 2, 16, 30);
    for (int y = 0; y < 16; ++y) {
        g->DrawLine(12 - y / 2, 8 + y, 12, 8 + y);
        g->DrawLine(20, 8 + y, 20 + y / 2, 8 + y);
    }
    return picture;
}

// A front sheet over a back one: the opacity slider.
std::shared_ptr<platform::Picture> DrawBring2Front() {
    const auto [picture, g] = StartDrawing();
    g->DrawRect(4, 4, 16, 16);
    g->FillRect(12, 12, 16, 16);
    return picture;
}

// A magnifier.
std::shared_ptr<platform::Picture> DrawZoom() {
    const auto [picture, g] = StartDrawing(3);
    g->DrawOval(4, 4, 18, 18);
    g->SetPenWidth(5);
    g->DrawLine(19, 19, 28, 28);
    return picture;
}

// A square turned a little.
std::shared_ptr<platform::Picture> DrawRotation() {
    const auto [picture, g] = StartDrawing();
    g->DrawLine(10, 4, 28, 10);
    g->DrawLine(28, 10, 22, 28);
    g->DrawLine(22, 28, 4, 22);
    g->DrawLine(4, 22, 10, 4);
    return picture;
}

// A box between two guides across its middle, or against one edge: the text box alignments.
std::shared_ptr<platform::Picture> DrawAligned(bool vertical, bool horizontal, int boxX, int boxY) {
    const auto [picture, g] = StartDrawing();
    if (vertical)
        g->DrawLine(16, 2, 16, 30);
    if (horizontal)
        g->DrawLine(2, 16, 30, 16);
    g->FillRect(boxX, boxY, 12, 12);
    return picture;
}
std::shared_ptr<platform::Picture> DrawCenter() {
    return DrawAligned(true, true, 10, 10);
}
std::shared_ptr<platform::Picture> DrawCenterHoriz() {
    return DrawAligned(true, false, 10, 10);
}
std::shared_ptr<platform::Picture> DrawCenterVertical() {
    return DrawAligned(false, true, 10, 10);
}
std::shared_ptr<platform::Picture> DrawEdge(int lineX1, int lineY1, int lineX2, int lineY2, int boxX,
                                            int boxY) {
    const auto [picture, g] = StartDrawing();
    g->DrawLine(lineX1, lineY1, lineX2, lineY2);
    g->FillRect(boxX, boxY, 12, 12);
    return picture;
}
std::shared_ptr<platform::Picture> DrawLeft() {
    return DrawEdge(3, 2, 3, 30, 6, 10);
}
std::shared_ptr<platform::Picture> DrawRight() {
    return DrawEdge(29, 2, 29, 30, 14, 10);
}
std::shared_ptr<platform::Picture> DrawTop() {
    return DrawEdge(2, 3, 30, 3, 10, 6);
}
std::shared_ptr<platform::Picture> DrawBottom() {
    return DrawEdge(2, 29, 30, 29, 10, 14);
}

// The letters are drawn as strokes: the build draws without a font system.
// A heavy B: its stem and two bowls.
std::shared_ptr<platform::Picture> DrawTextBold() {
    const auto [picture, g] = StartDrawing(4);
    g->DrawLine(9, 5, 9, 27);
    g->DrawRoundRect(9, 5, 13, 11, 8, 8);
    g->DrawRoundRect(9, 15, 15, 12, 8, 8);
    return picture;
}
// A slanted I with its serifs.
std::shared_ptr<platform::Picture> DrawTextItalic() {
    const auto [picture, g] = StartDrawing(3);
    g->DrawLine(19, 5, 13, 27);
    g->DrawLine(14, 5, 24, 5);
    g->DrawLine(8, 27, 18, 27);
    return picture;
}
// A small and a large A side by side.
std::shared_ptr<platform::Picture> DrawTextSize() {
    const auto [picture, g] = StartDrawing();
    g->DrawLine(2, 27, 7, 15);
    g->DrawLine(7, 15, 12, 27);
    g->DrawLine(4, 23, 10, 23);
    g->DrawLine(13, 27, 21, 5);
    g->DrawLine(21, 5, 29, 27);
    g->DrawLine(16, 19, 26, 19);
    return picture;
}

// A zone's outline with a block of images placed inside it: -1 at the start, 0 in the middle, 1 at
// the end of each axis. The drop-zone control's image-alignment buttons.
std::shared_ptr<platform::Picture> DrawImagesPlaced(int x, int y) {
    const auto [picture, g] = StartDrawing(1);
    g->SetForeColor(0x333333);
    g->DrawRect(1, 1, kCanvasControlSize - 2, kCanvasControlSize - 2);
    constexpr int kBlock = 10;
    constexpr int kInset = 5;
    const auto position = [](int where) {
        return where < 0   ? kInset
               : where > 0 ? kCanvasControlSize - kInset - kBlock
                           : (kCanvasControlSize - kBlock) / 2;
    };
    g->FillRect(position(x), position(y), kBlock, kBlock);
    return picture;
}
std::shared_ptr<platform::Picture> DrawImagesCenter() {
    return DrawImagesPlaced(0, 0);
}
std::shared_ptr<platform::Picture> DrawImagesLeft() {
    return DrawImagesPlaced(-1, 0);
}
std::shared_ptr<platform::Picture> DrawImagesRight() {
    return DrawImagesPlaced(1, 0);
}
std::shared_ptr<platform::Picture> DrawImagesTop() {
    return DrawImagesPlaced(0, -1);
}
std::shared_ptr<platform::Picture> DrawImagesBottom() {
    return DrawImagesPlaced(0, 1);
}

const std::vector<DrawnPicture> kCanvasControlPictures = {
    {"Edit Image.png", DrawEditImage},
    {"Layers.png", DrawLayers},
    {"Shuffle.png", DrawShuffle},
    {"planner-navigation.png", DrawPlannerNavigation},
    {"Planner-AutoDesign.png", DrawPlannerAutoDesign},
    {"Layouts.png", DrawLayouts},
    {"Center2.png", DrawCenter2},
    {"Background Color.png", DrawBackgroundColor},
    {"Imagezone-blackandwhite.png", DrawBlackAndWhite},
    {"Tools.png", DrawTools},
    {"ColumnsIcon3.png", DrawColumns},
    {"RowsIcon3.png", DrawRows},
    {"RotateIcon.png", DrawRotate},
    {"HelpIcon.png", DrawHelp},
    {"Flip Design.png", DrawFlip},
    {"Dropzone-bring2front.png", DrawBring2Front},
    {"Imagezone-zoom.png", DrawZoom},
    {"ImageRotation.png", DrawRotation},
    {"center.png", DrawCenter},
    {"center-horiz.png", DrawCenterHoriz},
    {"center-vertical.png", DrawCenterVertical},
    {"left.png", DrawLeft},
    {"right.png", DrawRight},
    {"top.png", DrawTop},
    {"bottom.png", DrawBottom},
    {"Text-bold.png", DrawTextBold},
    {"Text-italic.png", DrawTextItalic},
    {"Text Size.png", DrawTextSize},
    {"images-center.png", DrawImagesCenter},
    {"imagesleft.png", DrawImagesLeft},
    {"imagesright.png", DrawImagesRight},
    {"images-top.png", DrawImagesTop},
    {"images-bottom.png", DrawImagesBottom},
};

} // namespace

const std::vector<DrawnPicture>& CanvasControlPictureFiles() {
    return kCanvasControlPictures;
}

// clang-format off
std::shared_ptr<platform::Picture> EditImageIcon() { return KeptShipped("Edit Image.png"); }
std::shared_ptr<platform::Picture> LayersIcon() { return KeptShipped("Layers.png"); }
std::shared_ptr<platform::Picture> ShuffleIcon() { return KeptShipped("Shuffle.png"); }
std::shared_ptr<platform::Picture> PlannerNavigation() { return KeptShipped("planner-navigation.png"); }
std::shared_ptr<platform::Picture> PlannerAutoDesign() { return KeptShipped("Planner-AutoDesign.png"); }
std::shared_ptr<platform::Picture> LayoutsIcon() { return KeptShipped("Layouts.png"); }
std::shared_ptr<platform::Picture> Center2Icon() { return KeptShipped("Center2.png"); }
std::shared_ptr<platform::Picture> BackgroundColorIcon() { return KeptShipped("Background Color.png"); }
std::shared_ptr<platform::Picture> ImagezoneBlackandwhite() { return KeptShipped("Imagezone-blackandwhite.png"); }
std::shared_ptr<platform::Picture> ToolsIcon() { return KeptShipped("Tools.png"); }
std::shared_ptr<platform::Picture> ColumnsIcon3() { return KeptShipped("ColumnsIcon3.png"); }
std::shared_ptr<platform::Picture> RowsIcon3() { return KeptShipped("RowsIcon3.png"); }
std::shared_ptr<platform::Picture> RotateIcon() { return KeptShipped("RotateIcon.png"); }
std::shared_ptr<platform::Picture> HelpIcon() { return KeptShipped("HelpIcon.png"); }
std::shared_ptr<platform::Picture> FlipDesignIcon() { return KeptShipped("Flip Design.png"); }
std::shared_ptr<platform::Picture> DropzoneBring2front() { return KeptShipped("Dropzone-bring2front.png"); }
std::shared_ptr<platform::Picture> ImagezoneZoom() { return KeptShipped("Imagezone-zoom.png"); }
std::shared_ptr<platform::Picture> ImageRotation() { return KeptShipped("ImageRotation.png"); }
std::shared_ptr<platform::Picture> CenterIcon() { return KeptShipped("center.png"); }
std::shared_ptr<platform::Picture> CenterHorizIcon() { return KeptShipped("center-horiz.png"); }
std::shared_ptr<platform::Picture> CenterVerticalIcon() { return KeptShipped("center-vertical.png"); }
std::shared_ptr<platform::Picture> LeftIcon() { return KeptShipped("left.png"); }
std::shared_ptr<platform::Picture> RightIcon() { return KeptShipped("right.png"); }
std::shared_ptr<platform::Picture> BottomIcon() { return KeptShipped("bottom.png"); }
std::shared_ptr<platform::Picture> TopIcon() { return KeptShipped("top.png"); }
std::shared_ptr<platform::Picture> TextBold() { return KeptShipped("Text-bold.png"); }
std::shared_ptr<platform::Picture> TextItalic() { return KeptShipped("Text-italic.png"); }
std::shared_ptr<platform::Picture> TextSizeIcon() { return KeptShipped("Text Size.png"); }
std::shared_ptr<platform::Picture> ImagesCenterIcon() { return KeptShipped("images-center.png"); }
std::shared_ptr<platform::Picture> ImagesLeftIcon() { return KeptShipped("imagesleft.png"); }
std::shared_ptr<platform::Picture> ImagesRightIcon() { return KeptShipped("imagesright.png"); }
std::shared_ptr<platform::Picture> ImagesBottomIcon() { return KeptShipped("images-bottom.png"); }
std::shared_ptr<platform::Picture> ImagesTopIcon() { return KeptShipped("images-top.png"); }
// clang-format on

} // namespace AssetLibrary
