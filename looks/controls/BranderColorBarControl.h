#pragma once
// The on-canvas editor of a look's colour bar: the box around the bar (a corner drag changes only
// its top and bottom edges, a border drag moves it only up and down, both within the bar's outer
// rectangle; the bar always spans that rectangle's width) and a menu below the box with the bar's
// colour, its opacity and a close button that hides it. The bar is pinned to the outer
// rectangle's top or bottom, whichever its centre is nearer; its corner, offset and height are
// stored in look units. The opacity is the colour's transparency byte: 100 on the slider is
// opaque (0), 0 fully transparent (255).
//
// Every change is one edit of the look (LookEdits): drags record no undo step; the colour, a slide
// and hiding one each. Made by the look's hit test; main thread only.
#include "looks/controls/BranderItemControl.h"

#include <string>

class MiniMenuButton;
class MiniMenuColorButton;

class BranderColorBarControl : public BranderItemControl {
public:
    explicit BranderColorBarControl(const std::shared_ptr<BranderLook>& look);

    // The slider position of a transparency byte and back, rounded to the nearest, so a position
    // set by the slider reads back as the same position.
    static int SliderFromAlpha(int alpha);
    static int AlphaFromSlider(int position);

    // The box on the bar's rectangle; nothing when the look has gone.
    void ResyncPosition() override;

    // The bar's colour, its transparency kept.
    void ColorPicked(MiniMenuColorButton& button, platform::Colour colour);
    void OpacityChanged(int value);
    // A double click on the slider: opaque, one undo step; nothing when it is already.
    void OpacityToMax();
    // Hides the bar and closes the control.
    void HideColorBar(MiniMenuButton& button);

protected:
    void AddMenuItems() override;
    void RefreshButtons() override;
    void Event_CornerDragged(int left, int top, int width, int height) override;
    void Event_SideDragged(const std::string& side, const Math::Vector2D& delta) override;
};
