#pragma once
// The flat light-grey chooser that sits in a floating mini menu (the gallery's material and wrap
// choices): the pop-up chooser's list and behaviour with its own look. The closed box is filled in
// one of three colours (open, pointer over it, otherwise) with a grey outline, the current entry
// (or the cue text) in dark grey and a dark down arrow 23 pixels from its right edge. The panel
// opens directly under the box, inset by a pixel on each side, with rows as tall as the box and no
// border; above the box when the hosting canvas has no room below, never past the canvas's top.
// The hovered row and the current row show the over colour, the others the normal colour.
//
// Made with std::make_shared; main thread only.
#include "ui/minimenu/IMiniMenuItem.h"
#include "ui/widgets/FlatUIPopupMenu.h"

class MiniMenuPopupMenu : public FlatUIPopupMenu, public IMiniMenuItem {
public:
    static constexpr platform::Colour kOutlineColor = 0xB3B3B3;
    static constexpr platform::Colour kTextColor = 0x333333;
    static constexpr int kArrowWidth = 14;
    static constexpr int kArrowHeight = 8;
    static constexpr int kArrowRightInset = 23;
    static constexpr int kRowLabelLeft = 5;

    MiniMenuPopupMenu() = default;

    platform::Colour MouseDownColor() const { return mMouseDownColor; }
    void SetMouseDownColor(platform::Colour colour) { mMouseDownColor = colour; }
    platform::Colour MouseOverColor() const { return mMouseOverColor; }
    void SetMouseOverColor(platform::Colour colour) { mMouseOverColor = colour; }
    platform::Colour NormalColor() const { return mNormalColor; }
    void SetNormalColor(platform::Colour colour) { mNormalColor = colour; }
    // True while the pointer is over the closed box.
    bool Rollover() const { return mRollover; }

    PopupGeometry PopupLayout() const override;
    // The base's panel, its row labels in kTextColor.
    void MakePopup() override;

protected:
    void Event_MouseEnter(const MouseEvent& e) override;
    void Event_MouseExit() override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;
    // The rows cover the panel; its shadow frames it.
    void PopupPaint(FlatUIObject& panel, IGraphicsContext& g) override;
    void RowPaint(FlatUIObject& row, IGraphicsContext& g) override;

private:
    // The down arrow in kTextColor, from the shipped arrow's shape; none without that picture.
    static std::shared_ptr<platform::Picture> MakeDarkArrow();

    platform::Colour mMouseDownColor = 0x999999;
    platform::Colour mMouseOverColor = 0xB3B3B3;
    platform::Colour mNormalColor = 0xF2F2F2;
    bool mRollover = false;
};
