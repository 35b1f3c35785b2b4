#pragma once
// The property items of the drop-down panels that edit one number with a slider and a short
// number field kept in step: image spacing, stroke weight (with its colour), contrast and font
// size. The items hold no value: the widgets show it, and every change the user makes leaves the
// item as an event (sender first) raised after the widgets show the new value; the owner stores
// it. Set operations only show a value and raise nothing, so loading never echoes back.
//
// The owner sets the item's width (before or after adding it: the field and the well follow the
// right edge and the slider stretches), attaches its handlers, adds the item to its panel (which
// opens it and builds the widgets) and only then calls the Set operations. Main thread only.
//
// Typed numbers that make no sense for the setting are held at its limit before they are shown
// or reported: a negative spacing or stroke weight would draw frames over each other and a font
// size below one point draws nothing.
#include "ui/minimenu/SubMenuItem.h"

#include <memory>
#include <string>

class FlatUILabel;

// What the four items share: the caption, the field and the slider, and writing both widgets
// without raising either's event.
class SliderFieldMenuItem : public SubMenuItem {
public:
    static constexpr int kItemHeight = 66;
    static constexpr int kFieldWidth = 38;

    // The widgets, nil until the item is opened; owners go through the Set operations and events.
    const std::shared_ptr<FlatUISlider>& Slider() const { return mSlider; }
    const std::shared_ptr<FlatUITextField>& TextField() const { return mTextField; }

protected:
    // Height, tooltip and caption as every item has them.
    void OpenWithCaption(const std::string& caption, const std::string& toolTip);
    // The panel-style field 38 x 20 at (fieldLeft, 36) and, 6 pixels before it, the slider from
    // the left margin at 42, 7 high, stretching with the item.
    void AddFieldAndSlider(FlatUITextField::TextChangedDelegate committed,
                           FlatUISlider::ValueChangedDelegate moved, int fieldLeft);
    // Writes the field's text and the slider's position; neither widget reports the write.
    void Show(const std::string& fieldText, int sliderPosition);

    std::shared_ptr<FlatUISlider> mSlider;
    std::shared_ptr<FlatUITextField> mTextField;
};

class SpacingMenuItem : public SliderFieldMenuItem {
public:
    static constexpr const char* kSpacingText = "Spacing";
    static constexpr const char* kToolTip = "Change image spacing.";

    // The spacing in the drop zone's units (0 to 0.1 on the slider), shown x 1000.
    virtual void SetValue(double x);

    // The spacing x 1000, the number the field shows (a typed number as typed, at least 0).
    Delegates<SpacingMenuItem&, double>& ValueChanged() { return mValueChanged; }

protected:
    void Event_ItemOpen() override;

private:
    void SliderValueChanged(FlatUISlider& slider, int v);
    void ValueChanged(FlatUITextField& field, const std::string& text);

    Delegates<SpacingMenuItem&, double> mValueChanged;
};

class StrokeMenuItem : public SliderFieldMenuItem {
public:
    static constexpr const char* kStrokeText = "Stroke";
    static constexpr const char* kToolTip = "Change stroke around images.";

    // Shows the colour in the well.
    virtual void SetColor(platform::Colour c);
    // The weight in the drop zone's units (0 to 0.1 on the slider), shown x 1000.
    virtual void SetWeight(double x);

    const std::shared_ptr<FlatUIColorPicker>& ColorPicker() const { return mColorPicker; }

    Delegates<StrokeMenuItem&, platform::Colour>& ColorChanged() { return mColorChanged; }
    // The weight itself, not x 1000.
    Delegates<StrokeMenuItem&, double>& WeightChanged() { return mWeightChanged; }

protected:
    void Event_ItemOpen() override;

private:
    void ColorValueChanged(FlatUIColorPicker& picker, platform::Colour c);
    void FieldValueChanged(FlatUITextField& field, const std::string& text);
    void SliderValueChanged(FlatUISlider& slider, int v);

    std::shared_ptr<FlatUIColorPicker> mColorPicker;
    Delegates<StrokeMenuItem&, platform::Colour> mColorChanged;
    Delegates<StrokeMenuItem&, double> mWeightChanged;
};

class ContrastMenuItem : public SliderFieldMenuItem {
public:
    static constexpr const char* kContrastText = "Contrast";
    static constexpr const char* kToolTip = "Change image contrast.";
    static constexpr int kMaximum = 25;

    // The contrast of a recoloured image, 0 to 25, shown as it is.
    virtual void SetValue(double x);

    // The contrast itself, within 0 to 25 (a slider gives whole numbers, a typed one keeps its
    // fraction).
    Delegates<ContrastMenuItem&, double>& ValueChanged() { return mValueChanged; }

protected:
    void Event_ItemOpen() override;

private:
    void SliderValueChanged(FlatUISlider& slider, int v);
    void ValueChanged(FlatUITextField& field, const std::string& text);

    Delegates<ContrastMenuItem&, double> mValueChanged;
};

class FontSizeMenuItem : public SliderFieldMenuItem {
public:
    static constexpr const char* kFontSizeText = "Font Size (Points)";

    // The size in points, 1 to 144 on the slider.
    virtual void SetValue(double x);

    // The size in points (a typed size as typed, at least 1).
    Delegates<FontSizeMenuItem&, double>& ValueChanged() { return mValueChanged; }

protected:
    void Event_ItemOpen() override;

private:
    void SliderValueChanged(FlatUISlider& slider, int v);
    void ValueChanged(FlatUITextField& field, const std::string& text);

    Delegates<FontSizeMenuItem&, double> mValueChanged;
};
