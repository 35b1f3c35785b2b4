#pragma once
// The background item of a drop zone's panel: the background's colour in a colour well, its
// opacity, and the zone's horizontal and vertical outer buffers, each of those three with a
// slider and a field on a 0 to 100 scale. The item reports every change the user makes as an
// event after its widgets show it; the Set operations raise nothing.
//
// Colours are 0xTTRRGGBB with T the transparency (0 opaque, 255 fully transparent); the item
// shows it as an opacity percentage and keeps it apart from the colour the well shows.
//
// The owner creates the item (its captions are measured then), attaches its handlers, adds it to
// its panel (which opens it: the item builds its widgets and takes its own size), loads the
// zone's values and then widens it to the panel. Main thread only.
#include "ui/minimenu/SubMenuItem.h"

#include <memory>

class FlatUILabel;

class BackgroundMenuItem : public SubMenuItem {
public:
    static constexpr const char* kBackgroundText = "Background";
    static constexpr const char* kOpacityText = "Opacity";
    static constexpr const char* kHorizontalText = "H. Buffer";
    static constexpr const char* kVerticalText = "V. Buffer";
    static constexpr const char* kToolTip = "The color and opacity of the drop zone's background.";

    BackgroundMenuItem();

    // Takes the colour with its transparency and shows both.
    virtual void SetColor(platform::Colour c);
    // A buffer, 0 to 0.1 of the canvas's long side, shown x 1000.
    virtual void SetHSpacing(double value);
    virtual void SetVSpacing(double value);

    // The colour without its transparency (which is ignored), and the transparency byte.
    platform::Colour RGBColor() const { return mRGBColor; }
    int AlphaValue() const { return mAlphaValue; }
    platform::Colour RGBAColor() const;
    int SliderOffset() const { return mSliderOffset; }

    // The widgets; all but the captions are nil until the item is opened.
    const std::shared_ptr<FlatUILabel>& OpacityLabel() const { return mOpacityLabel; }
    const std::shared_ptr<FlatUILabel>& HBufferLabel() const { return mHBufferLabel; }
    const std::shared_ptr<FlatUILabel>& VBufferLabel() const { return mVBufferLabel; }
    const std::shared_ptr<FlatUIColorPicker>& ColorPicker() const { return mColorPicker; }
    const std::shared_ptr<FlatUITextField>& AField() const { return mAField; }
    const std::shared_ptr<FlatUITextField>& HField() const { return mHField; }
    const std::shared_ptr<FlatUITextField>& VField() const { return mVField; }
    const std::shared_ptr<FlatUISlider>& ASlider() const { return mASlider; }
    const std::shared_ptr<FlatUISlider>& HSlider() const { return mHSlider; }
    const std::shared_ptr<FlatUISlider>& VSlider() const { return mVSlider; }

    // The colour with its transparency.
    Delegates<BackgroundMenuItem&, platform::Colour>& ColorChanged() { return mColorChanged; }
    Delegates<BackgroundMenuItem&, double>& HSpacingChanged() { return mHSpacingChanged; }
    Delegates<BackgroundMenuItem&, double>& VSpacingChanged() { return mVSpacingChanged; }

protected:
    void Event_ItemOpen() override;

private:
    void AFieldValueChanged(FlatUITextField& field, const std::string& text);
    void ASliderValueChanged(FlatUISlider& slider, int v);
    void ColorValueChanged(FlatUIColorPicker& picker, platform::Colour c);
    void HFieldValueChanged(FlatUITextField& field, const std::string& text);
    void HSliderValueChanged(FlatUISlider& slider, int v);
    void VFieldValueChanged(FlatUITextField& field, const std::string& text);
    void VSliderValueChanged(FlatUISlider& slider, int v);
    // The opacity percentage (held within 0 to 100) made the transparency, then shown and sent.
    void OpacityChosen(double percent);

    platform::Colour mRGBColor = 0x000000;
    int mAlphaValue = 255;
    int mSliderOffset = 0;
    std::shared_ptr<FlatUILabel> mOpacityLabel;
    std::shared_ptr<FlatUILabel> mHBufferLabel;
    std::shared_ptr<FlatUILabel> mVBufferLabel;
    std::shared_ptr<FlatUIColorPicker> mColorPicker;
    std::shared_ptr<FlatUITextField> mAField;
    std::shared_ptr<FlatUITextField> mHField;
    std::shared_ptr<FlatUITextField> mVField;
    std::shared_ptr<FlatUISlider> mASlider;
    std::shared_ptr<FlatUISlider> mHSlider;
    std::shared_ptr<FlatUISlider> mVSlider;
    Delegates<BackgroundMenuItem&, platform::Colour> mColorChanged;
    Delegates<BackgroundMenuItem&, double> mHSpacingChanged;
    Delegates<BackgroundMenuItem&, double> mVSpacingChanged;
};
