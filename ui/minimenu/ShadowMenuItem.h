#pragma once
// The drop-shadow item of the drop-down panels: opacity, distance and blur each with a slider and
// a field on a 0 to 100 scale, a colour well and a direction dial. The item holds no shadow: its
// widgets show the values, every change the user makes is reported as an event (after the
// widgets show it), and the Set operations raise nothing.
//
// Typed numbers are held within what a shadow can be: a distance or blur below 0 and an opacity
// beyond 0 to 1 would be drawn as nonsense or fail to draw.
//
// The owner creates the item (its captions are measured then), sets its width, attaches its
// handlers, adds it to its panel, which opens it: the item builds its widgets and sets its own
// size, as wide as its captions need; only then does the owner call the Set operations. Main
// thread only.
#include "ui/minimenu/SubMenuItem.h"
#include "ui/widgets/FlatUIDirectionSpinner.h"

#include <memory>

class FlatUILabel;

class ShadowMenuItem : public SubMenuItem {
public:
    static constexpr const char* kDropShadowText = "Drop Shadow";
    static constexpr const char* kOpacityText = "Opacity";
    static constexpr const char* kDistanceText = "Distance";
    static constexpr const char* kBlurText = "Blur";
    static constexpr const char* kToolTip = "Add and customize drop shadow for images.";
    static constexpr const char* kColorText = "Color";
    static constexpr const char* kDirectionText = "Direction";

    ShadowMenuItem();

    // Each shows a value in its field and slider; none raises an event.
    virtual void SetBlur(double value);
    virtual void SetColor(platform::Colour c);
    // In radians, as the dial's angle (0 right, positive turning down).
    virtual void SetDirection(double angle);
    virtual void SetDistance(double value);
    virtual void SetOpacity(double value);

    // The widest caption plus 20: where the sliders start.
    int SliderOffset() const { return mSliderOffset; }

    // The widgets; the sliders, fields, well and dial are nil until the item is opened.
    const std::shared_ptr<FlatUILabel>& DropShadowLabel() const { return mDropShadowLabel; }
    const std::shared_ptr<FlatUILabel>& OpacityLabel() const { return mOpacityLabel; }
    const std::shared_ptr<FlatUILabel>& DistanceLabel() const { return mDistanceLabel; }
    const std::shared_ptr<FlatUILabel>& BlurLabel() const { return mBlurLabel; }
    const std::shared_ptr<FlatUISlider>& OpacitySlider() const { return mOpacitySlider; }
    const std::shared_ptr<FlatUISlider>& DistanceSlider() const { return mDistanceSlider; }
    const std::shared_ptr<FlatUISlider>& BlurSlider() const { return mBlurSlider; }
    const std::shared_ptr<FlatUITextField>& OpacityField() const { return mOpacityField; }
    const std::shared_ptr<FlatUITextField>& DistanceField() const { return mDistanceField; }
    const std::shared_ptr<FlatUITextField>& BlurField() const { return mBlurField; }
    const std::shared_ptr<FlatUIColorPicker>& ColorPicker() const { return mColorPicker; }
    const std::shared_ptr<FlatUIDirectionSpinner>& DirectionSpinner() const { return mDirectionSpinner; }

    // Blur 0 to 0.05, distance 0 to 0.1 (fractions of the canvas's short side), opacity 0 to 1,
    // the direction in radians.
    Delegates<ShadowMenuItem&, double>& BlurChanged() { return mBlurChanged; }
    Delegates<ShadowMenuItem&, platform::Colour>& ColorChanged() { return mColorChanged; }
    Delegates<ShadowMenuItem&, double>& DirectionChanged() { return mDirectionChanged; }
    Delegates<ShadowMenuItem&, double>& DistanceChanged() { return mDistanceChanged; }
    Delegates<ShadowMenuItem&, double>& OpacityChanged() { return mOpacityChanged; }

protected:
    void Event_ItemOpen() override;

private:
    void BlurFieldChanged(FlatUITextField& field, const std::string& text);
    void BlurSliderChanged(FlatUISlider& slider, int v);
    void ColorValueChanged(FlatUIColorPicker& picker, platform::Colour c);
    void DirectionChanged(FlatUIDirectionSpinner& dial, const Math::Vector2D& direction);
    void DistanceFieldChanged(FlatUITextField& field, const std::string& text);
    void DistanceSliderChanged(FlatUISlider& slider, int v);
    void OpacityFieldChanged(FlatUITextField& field, const std::string& text);
    void OpacitySliderChanged(FlatUISlider& slider, int v);

    std::shared_ptr<FlatUILabel> mDropShadowLabel;
    std::shared_ptr<FlatUILabel> mOpacityLabel;
    std::shared_ptr<FlatUILabel> mDistanceLabel;
    std::shared_ptr<FlatUILabel> mBlurLabel;
    std::shared_ptr<FlatUISlider> mOpacitySlider;
    std::shared_ptr<FlatUISlider> mDistanceSlider;
    std::shared_ptr<FlatUISlider> mBlurSlider;
    std::shared_ptr<FlatUITextField> mOpacityField;
    std::shared_ptr<FlatUITextField> mDistanceField;
    std::shared_ptr<FlatUITextField> mBlurField;
    std::shared_ptr<FlatUIColorPicker> mColorPicker;
    std::shared_ptr<FlatUIDirectionSpinner> mDirectionSpinner;
    int mSliderOffset = 0;

    Delegates<ShadowMenuItem&, double> mBlurChanged;
    Delegates<ShadowMenuItem&, platform::Colour> mColorChanged;
    Delegates<ShadowMenuItem&, double> mDirectionChanged;
    Delegates<ShadowMenuItem&, double> mDistanceChanged;
    Delegates<ShadowMenuItem&, double> mOpacityChanged;
};
