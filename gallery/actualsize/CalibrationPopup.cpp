#include "gallery/actualsize/CalibrationPopup.h"

#include "core/math/Math.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Numbers.h"
#include "ui/styled/CapsuleButton.h"
#include "ui/styled/CapsuleButtonStyle.h"
#include "ui/theme/UITheme.h"
#include "ui/widgets/FlatUILabel.h"
#include "ui/widgets/FlatUINumberField.h"

#include <charconv>
#include <cmath>

namespace GD::UI {

namespace {

constexpr int kCalibrationFieldTop = 150;
constexpr int kCalibrationFieldWidth = 50;
constexpr int kCalibrationLabelWidth = 30;
constexpr int kCalibrationRowHeight = 25;
constexpr int kCalibrationFieldLimit = 6;

// The length typed into a field; nothing for a text without a number.
std::optional<double> TypedBarLength(const std::string& text) {
    return FlatUINumberField::NumberIn(text);
}

} // namespace

std::string CalibrationPopup::InchesText(double inches, int maxDecimals) {
    char buffer[64];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, inches, std::chars_format::fixed, maxDecimals);
    if (error != std::errc())
        return {};
    std::string text(buffer, end);
    // At least one decimal stays; the others only where they count.
    while (text.size() > 1 && text.back() == '0' && text[text.size() - 2] != '.')
        text.pop_back();
    return text;
}

std::string CalibrationPopup::CentimetersText(double inches) {
    const double millimetres = std::round(Math::ConvertUnits(inches, "Inches", "Millimeters", 0));
    return FlatUINumberField::NumberText(millimetres / 10);
}

double CalibrationPopup::DpiForLength(double inches) {
    if (!(inches > 0) || !std::isfinite(inches))
        return 0;
    const double dpi = kBarLength / inches;
    return dpi >= kSmallestDpi && dpi <= kLargestDpi ? dpi : 0;
}

void CalibrationPopup::Build() {
    OrvixPopup::Build();
    AddHeader(kHeaderText);
    if (Body)
        Body->SetText(kBodyText);
    SetHeight(kHeight);
    SetVisible(true);
    const double stored = mSettings.GetPreference(kDpiPreference).ToDouble();
    mDpi = std::isfinite(stored) ? stored : 0;
    const int left = Width() / 2 - 110;
    const std::weak_ptr<CalibrationPopup> weak =
        std::static_pointer_cast<CalibrationPopup>(shared_from_this());

    const auto field = [&](int fieldLeft) {
        auto made = std::make_shared<FlatUINumberField>(false);
        made->SetLiveUpdate(true);
        made->Reposition({fieldLeft, kCalibrationFieldTop, kCalibrationFieldWidth, kCalibrationRowHeight});
        made->SetLocks(Anchors::Left | Anchors::Bottom);
        made->SetLimitText(kCalibrationFieldLimit);
        return made;
    };
    const auto label = [&](const char* text, int labelLeft) {
        auto made = std::make_shared<FlatUILabel>(text, 12, "");
        made->Reposition({labelLeft, kCalibrationFieldTop, kCalibrationLabelWidth, kCalibrationRowHeight});
        made->SetVerticalAlign(FlatUILabel::VerticalAlignment::Middle);
        made->SetTextColor(0x333333);
        made->SetLocks(Anchors::Left | Anchors::Bottom);
        AddChild(made);
        return made;
    };

    mInchesField = field(left);
    mCMField = field(left + 90);
    if (mDpi > 0) {
        mInchesField->SetText(InchesText(kBarLength / mDpi, 2));
        mCMField->SetText(CentimetersText(kBarLength / mDpi));
    }
    mInchesField->ValueChanged().Add([weak](FlatUINumberField& f, double) {
        if (const auto popup = weak.lock())
            popup->InchesSet(f.Text());
    });
    mCMField->ValueChanged().Add([weak](FlatUINumberField& f, double) {
        if (const auto popup = weak.lock())
            popup->CentimetersSet(f.Text());
    });
    AddChild(mInchesField);
    mInchesLabel = label(kInches, left + 55);
    AddChild(mCMField);
    mCMLabel = label(kCentimeters, left + 145);
    if (mDpi == 0)
        mDpi = kDefaultDpi;

    const auto done = AddButton(kDoneButtonText, 80, UITheme::OrangeCapsuleStyle(0));
    done->SetHoverStyle(UITheme::OrangeCapsuleStyle(1));
    done->Action().Add([weak](v7Controls::Button&) {
        if (const auto popup = weak.lock())
            popup->OnDoneButton();
    });
}

void CalibrationPopup::PanelPaint(IGraphicsContext& g) {
    g.SetForeColor(kBarColor);
    g.FillRect(22, 120, kBarLength, 10);
}

void CalibrationPopup::InchesSet(const std::string& text) {
    mDpi = DpiForLength(TypedBarLength(text).value_or(0));
    mCMField->SetText(mDpi > 0 ? CentimetersText(kBarLength / mDpi) : std::string());
    Invalidate();
}

void CalibrationPopup::CentimetersSet(const std::string& text) {
    const double centimetres = TypedBarLength(text).value_or(0);
    mDpi = DpiForLength(Math::ConvertUnits(centimetres * 10, "Millimeters", "Inches", 0));
    mInchesField->SetText(mDpi > 0 ? InchesText(kBarLength / mDpi, 3) : std::string());
    Invalidate();
}

void CalibrationPopup::OnDoneButton() {
    // Only a positive, finite calibration is stored; a stored negative one stays as it is.
    if (mDpi > 0 && std::isfinite(mDpi)) {
        mSettings.SetPreference(kDpiPreference, mDpi);
        mCalibrated.Raise(*this);
    }
    if (const auto parent = Parent())
        parent->Close();
}

} // namespace GD::UI
