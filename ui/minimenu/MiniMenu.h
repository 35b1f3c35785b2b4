#pragma once
// The small floating strip of buttons and sliders shown beside a selected canvas item and in the
// modules' top bars. It lays its items (the children that are IMiniMenuItems and visible) out in
// one row or one column with a fixed gap, gives every button its cross size, takes the length of
// what it laid out, and keeps itself on its anchor: centred on OriginalLeft (OriginalTop for a
// column), with its right (bottom) edge in place when locked only there, else with its left (top)
// edge in place. It draws nothing itself, so the gaps show what lies beneath.
//
// Owners construct it at the anchor, set the orientation, centring, gap, cross size and locks,
// add items with the builders, add the menu to its parent and call ArrangeChildren. Builders do
// not arrange; every move of the menu does.
#include "platform/Colour.h"
#include "ui/core/FlatUIObject.h"

#include <functional>
#include <memory>
#include <string>

class MiniMenuButton;
class MiniMenuColorButton;
class MiniMenuSlider;

class MiniMenu : public FlatUIObject {
public:
    using ActionDelegate = std::function<void(MiniMenuButton&)>;
    using ColorDelegate = std::function<void(MiniMenuColorButton&, platform::Colour)>;
    using SliderDelegate = std::function<void(MiniMenuSlider&, int)>;

    // At (left, top), 29 x 22 times the touch multiplier (one image button in a 22-pixel row).
    MiniMenu(int left, int top);

    bool Centered() const { return mCentered; }
    void SetCentered(bool centered) { mCentered = centered; }
    bool Horizontal() const { return mHorizontal; }
    void SetHorizontal(bool horizontal) { mHorizontal = horizontal; }
    // The owner's name for the menu; the menu never reads it.
    const std::string& IdString() const { return mIdString; }
    void SetIdString(std::string id) { mIdString = std::move(id); }
    // The anchor: the centre of a centred row (column) lies on OriginalLeft (OriginalTop).
    int OriginalLeft() const { return mOriginalLeft; }
    void SetOriginalLeft(int left) { mOriginalLeft = left; }
    int OriginalTop() const { return mOriginalTop; }
    void SetOriginalTop(int top) { mOriginalTop = top; }
    int Spacing() const { return mSpacing; }
    void SetSpacing(int spacing) { mSpacing = spacing; }

    // Each builder makes one item, connects its event to the delegate and appends it, without
    // arranging. A missing delegate raises FException and adds nothing. A missing picture shows
    // no icon.
    void AddImageButton(std::shared_ptr<platform::Picture> picture, ActionDelegate action,
                        std::string toolTip, bool useOverlay);
    void AddTextButton(std::string caption, ActionDelegate action, std::string toolTip);
    void AddImageTextButton(std::shared_ptr<platform::Picture> picture, std::string caption,
                            ActionDelegate action, std::string toolTip);
    void AddColorButton(platform::Colour colour, ColorDelegate picked, std::string toolTip);
    // The dark square with the light shipped cross and no outline.
    void AddCloseButton(ActionDelegate action, std::string toolTip);
    // A 128 x 32 slider item at the menu's height over minimum..maximum (the value untouched);
    // doubleClick, when given, goes to the inner slider.
    void AddSlider(std::shared_ptr<platform::Picture> picture, int minimum, int maximum,
                   SliderDelegate valueChanged, FlatUIObject::DoubleClickDelegate doubleClick,
                   std::string toolTip);

    // Lays the items out and re-anchors the menu; repaints every child.
    virtual void ArrangeChildren();

protected:
    void Event_Moved() override;

private:
    void ArrangeRow();
    // Moves the menu to its new anchor without arranging it again.
    void Reanchor(int left, int top);
    void ArrangeColumn();
    // A button of the builders' size, 32 x 32 times the touch multiplier.
    template <typename Button> std::shared_ptr<Button> NewButton() const;

    bool mCentered = false;
    bool mHorizontal = true;
    std::string mIdString;
    int mOriginalLeft = 0;
    int mOriginalTop = 0;
    int mSpacing = 4;
    bool mReanchoring = false;
};
