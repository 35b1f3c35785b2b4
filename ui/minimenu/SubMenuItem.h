#pragma once
// A row of the drop-down panel that opens beside a canvas item's mini menu (SubMenuPanel): a
// property item editing one setting with a few small widgets, or a plain text choice
// (SubMenuButton). Every row paints the same background and takes every press, wheel turn and
// context click inside it, so nothing falls through the panel to the canvas beneath.
//
// A row is inert until added to a parent: adding opens it, and a subclass builds its widgets and
// chooses its height in Event_ItemOpen, which the panel honours when it stacks its rows after
// the adding. Main thread only.
#include "ui/core/FlatUIObject.h"
#include "ui/widgets/FlatUIColorPicker.h"
#include "ui/widgets/FlatUISegmentedControl.h"
#include "ui/widgets/FlatUISlider.h"
#include "ui/widgets/FlatUITextField.h"

#include <memory>
#include <string>

class FlatUILabel;

class SubMenuItem : public FlatUIObject {
public:
    static constexpr platform::Colour kLabelColor = 0x333333;

    // The row's background; black until a panel stacks the row and makes it white.
    platform::Colour BGColor() const { return mBGColor; }
    void SetBGColor(platform::Colour colour) { mBGColor = colour; }

protected:
    // The row's own opening and painting, run after the base has blocked the mouse and filled the
    // background: subclasses override these, never the base hooks, so the base always runs first.
    virtual void Event_ItemOpen() {}
    virtual void Event_ItemPaint(IGraphicsContext& /*g*/, const std::vector<Math::AABB>& /*areas*/) {}

    void Event_Open() final;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) final;
    void Event_MouseEnter(const MouseEvent& e) override;
    void Event_MouseExit() override;

    // The builders of a property row's standard widgets, in the row's coordinates. Each makes
    // the widget, places it, attaches the handler and adds the widget to the row (which opens
    // it). A missing handler raises FException and the widget is not added.
    //
    // A label in the size given, grown to its text.
    virtual std::shared_ptr<FlatUILabel> AddLabel(int x, int y, const std::string& text, int size);
    // The same label, not yet added: for items that measure their captions before they open.
    static std::shared_ptr<FlatUILabel> MakeLabel(int x, int y, const std::string& text, int size);
    // A slider 7 high reaching to 11 pixels from the row's right edge as the row is now wide,
    // stretching with the row.
    virtual std::shared_ptr<FlatUISlider> AddSlider(int x, int y,
                                                    FlatUISlider::ValueChangedDelegate valueChanged);
    // A flat right-aligned field of 38 x 20 holding at most `limit` characters, keeping its
    // distance from the row's right edge.
    virtual std::shared_ptr<FlatUITextField>
    AddTextField(int x, int y, FlatUITextField::TextChangedDelegate textChanged, int limit);
    // A colour well of 38 x 20 keeping its distance from the row's right edge.
    virtual std::shared_ptr<FlatUIColorPicker>
    AddColorPicker(int x, int y, FlatUIColorPicker::ColorChosenDelegate colorChosen);
    // A segmented control 20 high, `width` wide when above 0 (else its own width), keeping its
    // distance from the row's right edge.
    virtual std::shared_ptr<FlatUISegmentedControl>
    AddSegmentedControl(int x, int y, int width, FlatUISegmentedControl::ActionDelegate action);

private:
    platform::Colour mBGColor = 0x000000;
};
