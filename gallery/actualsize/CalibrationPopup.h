#pragma once
// The calibration of the display for the actual-size view: an orange bar exactly 400 pixels long
// that the user measures with a ruler and types in inches or in centimetres (either unit follows
// the other as it is typed; "3,5" reads as 3.5). Done stores the display's pixels per inch (400
// over the length in inches) as the preference "ActualSizeDPI" and raises Calibrated, then closes
// the object the popup lies on. A length of 0, or one that gives fewer than 20 or more than 1000
// pixels per inch, is no calibration: the other field empties and Done stores nothing.
//
// Without a stored calibration both fields start empty and Done stores 124, a common display.
// Made with OrvixPopup::Create; main thread only.
#include "ui/popups/OrvixPopup.h"

#include <memory>
#include <string>

class FlatUILabel;
class FlatUINumberField;
class SettingsManager;

namespace GD::UI {

class CalibrationPopup : public OrvixPopup {
public:
    inline static constexpr const char* kHeaderText = "Calibration";
    inline static constexpr const char* kBodyText =
        "Measure the length of the orange line and enter it below to calibrate Actual Size View for "
        "this display device.";
    inline static constexpr const char* kDoneButtonText = "Done";
    inline static constexpr const char* kInches = "in";
    inline static constexpr const char* kCentimeters = "cm";
    inline static constexpr const char* kDpiPreference = "ActualSizeDPI";
    inline static constexpr int kBarLength = 400;
    inline static constexpr double kDefaultDpi = 124;
    inline static constexpr double kSmallestDpi = 20;
    inline static constexpr double kLargestDpi = 1000;
    inline static constexpr platform::Colour kBarColor = 0xE25F21;
    inline static constexpr int kHeight = 200;

    explicit CalibrationPopup(SettingsManager& settings) : OrvixPopup(true, true), mSettings(settings) {}

    // The pixels per inch of the current entry; 0 while the entry is no calibration.
    double DPI() const { return mDpi; }
    const std::shared_ptr<FlatUINumberField>& InchesField() const { return mInchesField; }
    const std::shared_ptr<FlatUINumberField>& CMField() const { return mCMField; }

    // The bar's length at that calibration, in inches with one or two decimals ("4.0", "3.23"),
    // and a length in inches as whole millimetres written in centimetres ("10.2", "10").
    static std::string InchesText(double inches, int maxDecimals);
    static std::string CentimetersText(double inches);
    // The calibration a length of the bar in inches gives; 0 when it gives none.
    static double DpiForLength(double inches);

    // The fields' handlers: the length as typed (the field's text, "," read as ".").
    void InchesSet(const std::string& text);
    void CentimetersSet(const std::string& text);
    // Stores a calibration and raises Calibrated; always closes the popup's parent.
    void OnDoneButton();

    Delegates<CalibrationPopup&>& Calibrated() { return mCalibrated; }

protected:
    void Build() override;
    void PanelPaint(IGraphicsContext& g) override;

private:
    SettingsManager& mSettings;
    double mDpi = 0;
    std::shared_ptr<FlatUINumberField> mInchesField;
    std::shared_ptr<FlatUINumberField> mCMField;
    std::shared_ptr<FlatUILabel> mInchesLabel;
    std::shared_ptr<FlatUILabel> mCMLabel;
    Delegates<CalibrationPopup&> mCalibrated;
};

} // namespace GD::UI
