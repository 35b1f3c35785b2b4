#pragma once
// The item of a brander look's background panel that sets how far, and on which side, the
// canvas of a branded image is extended: a size from 0 to 0.2 with a slider and a field (shown
// as 0 to 100), and the side from a popup list. The item reports each change as an event; its
// Set operations raise nothing.
//
// The owner sets the item's width, attaches its handlers, adds it to its panel (which opens it
// and builds the widgets against that width) and then loads the look's size and side. Main
// thread only.
#include "ui/minimenu/SubMenuItem.h"
#include "ui/widgets/FlatUIPopupMenu.h"

#include <memory>
#include <string>

class BranderExtensionMenuItem : public SubMenuItem {
public:
    // The side a look extends its canvas to, numbered as the look stores it (ExtensionSide).
    enum class Extension : int { Top = 0, Bottom = 1, Left = 2, Right = 3 };

    static constexpr const char* kExtensionText = "Extension";
    static constexpr const char* kBottomText = "Bottom";
    static constexpr const char* kTopText = "Top";
    static constexpr const char* kLeftText = "Left";
    static constexpr const char* kRightText = "Right";
    static constexpr const char* kToolTip = "The size and direction to expand the canvas.";

    // Selects the side's row (the list starts with Bottom); a number that names no side changes
    // nothing.
    virtual void SetDirection(int side);
    // The extension, 0 to 0.2 of the look's canvas, shown x 500.
    virtual void SetSize(double value);

    const std::shared_ptr<FlatUIPopupMenu>& PopupMenu() const { return mPopupMenu; }
    const std::shared_ptr<FlatUITextField>& Field() const { return mField; }
    const std::shared_ptr<FlatUISlider>& Slider() const { return mSlider; }

    Delegates<BranderExtensionMenuItem&, Extension>& DirectionChanged() { return mDirectionChanged; }
    Delegates<BranderExtensionMenuItem&, double>& SizeChanged() { return mSizeChanged; }

protected:
    void Event_ItemOpen() override;

private:
    void FieldValueChanged(FlatUITextField& field, const std::string& text);
    void PopupChange(FlatUIPopupMenu& popup, const std::string& text);
    void SliderValueChanged(FlatUISlider& slider, int v);
    // A position on the 0 to 100 scale (held within it) made the size, then shown and sent.
    void SizeChosen(double position);

    std::shared_ptr<FlatUIPopupMenu> mPopupMenu;
    std::shared_ptr<FlatUITextField> mField;
    std::shared_ptr<FlatUISlider> mSlider;
    Delegates<BranderExtensionMenuItem&, Extension> mDirectionChanged;
    Delegates<BranderExtensionMenuItem&, double> mSizeChanged;
};
