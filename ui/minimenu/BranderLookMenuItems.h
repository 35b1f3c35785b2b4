#pragma once
// The items of a brander look's background panel besides its extension: the look's background
// colour with the size of its outer border (BranderBGMenuItem), and whether the branded image is
// made square (BranderSquareMenuItem), which makes images ready for square feeds. The items
// report each change as an event; their Set operations raise nothing.
//
// The owner sets an item's width, attaches its handlers, adds it to its panel (which opens it and
// builds the widgets) and only then calls the Set operations. Main thread only.
#include "ui/minimenu/SubMenuItem.h"

class FlatUIImageButton;

#include <memory>
#include <string>

class BranderBGMenuItem : public SubMenuItem {
public:
    static constexpr const char* kBackgroundText = "Background";
    static constexpr const char* kBorderText = "Border";
    static constexpr const char* kToolTip = "The color and size of the look's background and outer border.";

    // Shows the colour in the well without its transparency.
    virtual void SetColor(platform::Colour c);
    // The border, 0 to 0.1 of the look's canvas, shown x 1000 (the nearest whole position, so a
    // border chosen on the slider shows where it was chosen).
    virtual void SetSpacing(double value);

    const std::shared_ptr<FlatUIColorPicker>& ColorPicker() const { return mColorPicker; }
    const std::shared_ptr<FlatUISlider>& Slider() const { return mSlider; }
    const std::shared_ptr<FlatUITextField>& Field() const { return mField; }

    Delegates<BranderBGMenuItem&, platform::Colour>& ColorChanged() { return mColorChanged; }
    // The border, 0 to 0.1.
    Delegates<BranderBGMenuItem&, double>& SpacingChanged() { return mSpacingChanged; }

protected:
    void Event_ItemOpen() override;

private:
    void ColorValueChanged(FlatUIColorPicker& picker, platform::Colour c);
    void FieldValueChanged(FlatUITextField& field, const std::string& text);
    void SliderValueChanged(FlatUISlider& slider, int v);
    // The border a position on the 0 to 100 scale stands for (held within it).
    static double SpacingAt(double position);

    std::shared_ptr<FlatUIColorPicker> mColorPicker;
    std::shared_ptr<FlatUISlider> mSlider;
    std::shared_ptr<FlatUITextField> mField;
    Delegates<BranderBGMenuItem&, platform::Colour> mColorChanged;
    Delegates<BranderBGMenuItem&, double> mSpacingChanged;
};

class BranderSquareMenuItem : public SubMenuItem {
public:
    static constexpr const char* kSquareCanvas = "Square Canvas";
    static constexpr const char* kSquareOn = "On";
    static constexpr const char* kSquareOff = "Off";
    static constexpr const char* kToolTip = "Square branding creates Instagram ready images";

    // Presses the "On" or the "Off" segment.
    virtual void SetValue(bool on);
    // Whether "On" is the pressed segment.
    bool Value() const;

    const std::shared_ptr<FlatUISegmentedControl>& Segments() const { return mSegments; }
    const std::shared_ptr<FlatUIImageButton>& Logo() const { return mLogo; }

    // True when "On" was chosen, false when "Off" was (captions in any letter case).
    Delegates<BranderSquareMenuItem&, bool>& ValueChanged() { return mValueChanged; }

protected:
    void Event_ItemOpen() override;

private:
    void SegmentChosen(FlatUISegmentedControl& segments, const std::string& text);

    std::shared_ptr<FlatUISegmentedControl> mSegments;
    std::shared_ptr<FlatUIImageButton> mLogo;
    Delegates<BranderSquareMenuItem&, bool> mValueChanged;
};
