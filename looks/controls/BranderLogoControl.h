#pragma once
// The on-canvas editor of a look's logo: the box around the logo's rectangle (corner drags
// resize it in its own proportions, border drags move it, neither beyond the canvas) and a menu
// below the box with the opacity slider, a quarter-turn button and a close button that hides the
// logo. The new rectangle is anchored anew (the nearest corner, edge or centre of its area, with a
// dead band of 10 pixels about the centre lines) and stored in look units; no canvas pixel is
// stored. While the control is open the look draws the centre guides of a centred logo.
//
// Every change is one edit of the look (LookEdits), one undo step: a drag one for the whole drag, a
// slide one. Made by the look's hit test; main thread only.
#include "looks/controls/BranderItemControl.h"

#include <string>

class MiniMenuButton;

class BranderLogoControl : public BranderItemControl {
public:
    explicit BranderLogoControl(const std::shared_ptr<BranderLook>& look);

    // The box on the logo's rectangle; nothing when the look has gone.
    void ResyncPosition() override;
    bool EditsLogo() const override { return true; }

    void OpacityChanged(int value);
    // A double click on the slider: fully opaque, one undo step; nothing when it is already.
    void OpacityToMax();
    // A quarter turn anticlockwise: 0, 270, 180, 90, 0.
    void RotateLogo(MiniMenuButton& button);
    // Hides the logo and closes the control.
    void HideLogo(MiniMenuButton& button);

protected:
    void AddMenuItems() override;
    void RefreshButtons() override;
    void Event_CornerDragged(int left, int top, int width, int height) override;
    void Event_SideDragged(const std::string& side, const Math::Vector2D& delta) override;
};
