#include "album/wizard/WizardCustomSizeUIController.h"

#include "album/wizard/WizardStep.h"
#include "core/math/Math.h"
#include "core/types/TextCompare.h"
#include "ui/widgets/FlatUILabel.h"
#include "ui/widgets/FlatUINumberField.h"
#include "ui/widgets/FlatUIPopupMenu.h"

#include <array>
#include <cmath>
#include <stdexcept>

namespace {

constexpr platform::Colour kCustomSizeInk = 0x000000;
constexpr double kLabelSize = 12;
constexpr int kFirstLeft = 5;
constexpr int kFieldHeight = 25;
constexpr std::array<const char*, 3> kUnitRows = {"Inches", "Millimeters", "Pixels"};

std::shared_ptr<FlatUILabel> AddLabel(FlatUIObject& panel, const std::string& text, platform::Rect bounds,
                                      FlatUILabel::Alignment align) {
    auto label = std::make_shared<FlatUILabel>(text, kLabelSize, "");
    label->SetTextAlign(align);
    label->SetVerticalAlign(FlatUILabel::VerticalAlignment::Middle);
    label->SetTextColor(kCustomSizeInk);
    label->Reposition(bounds);
    panel.AddChild(label);
    return label;
}

// A number field bound to one value of the size; it shows the value when there is one to show.
std::shared_ptr<FlatUINumberField> AddNumberField(FlatUIObject& panel, const char* cue, int left, int top,
                                                  const std::string& text,
                                                  std::function<void(double)> store) {
    auto field = std::make_shared<FlatUINumberField>(false);
    field->SetCueText(cue);
    field->SetLiveUpdate(true);
    field->Reposition({left, top, 50, kFieldHeight});
    field->SetText(text);
    field->ValueChanged().Add([store = std::move(store)](FlatUINumberField&, double value) { store(value); });
    panel.AddChild(field);
    return field;
}

std::string LengthText(double value) {
    return value > 0 ? FlatUINumberField::NumberText(value) : std::string();
}

// The length in the new units to hundredths; a conversion that has nothing to divide by gives no
// number, and then the length stays as it was, as it does over no units (nothing to convert from).
double ConvertedLength(double value, const std::string& from, const std::string& to, int dpi) {
    double converted = from.empty() ? value : Math::ConvertUnits(value, from, to, dpi);
    if (!std::isfinite(converted))
        converted = value;
    const double rounded = std::round(converted * 100) / 100;
    return std::isfinite(rounded) ? rounded : converted;
}

void Convert(WizardSize& size, FlatUITextField& widthField, FlatUITextField& heightField,
             const std::string& from, const std::string& to, int dpi) {
    size.Height = ConvertedLength(size.Height, from, to, dpi);
    size.Width = ConvertedLength(size.Width, from, to, dpi);
    heightField.SetText(FlatUINumberField::NumberText(size.Height));
    widthField.SetText(FlatUINumberField::NumberText(size.Width));
    heightField.Invalidate();
    widthField.Invalidate();
}

} // namespace

WizardCustomSizeUIController::WizardCustomSizeUIController(std::shared_ptr<FlatUITextField> widthField,
                                                           std::shared_ptr<FlatUITextField> heightField,
                                                           std::shared_ptr<WizardSize> size)
    : mWidthField(std::move(widthField)), mHeightField(std::move(heightField)), mSize(std::move(size)) {}

void WizardCustomSizeUIController::AddEntry(WizardStepBase& step, const std::string& label,
                                            const std::shared_ptr<WizardSize>& size,
                                            const std::string& singleLabel,
                                            const std::shared_ptr<WizardSize>& singleSize) {
    auto controller = AddRow(step, label, size, nullptr);
    if (singleSize)
        AddRow(step, singleLabel, singleSize, controller);
}

std::shared_ptr<WizardCustomSizeUIController>
WizardCustomSizeUIController::AddRow(WizardStepBase& step, const std::string& label,
                                     const std::shared_ptr<WizardSize>& size,
                                     const std::shared_ptr<WizardCustomSizeUIController>& controller) {
    const std::shared_ptr<FlatUIObject> panel = step.LastRadioChoice();
    if (!panel)
        throw std::logic_error("Custom size fields need a radio choice to go into");
    const int y = step.SubLayoutY();
    int x = kFirstLeft;

    if (!label.empty()) {
        AddLabel(*panel, label, {x, y, 90, 26}, FlatUILabel::Alignment::Right);
        x = 105;
    }
    auto widthField = AddNumberField(*panel, WizardStep::kWidth, x, y, LengthText(size->Width),
                                     [size](double value) { size->SetWidth(value); });
    x += 55;
    AddLabel(*panel, "X", {x - 5, y, 20, kFieldHeight}, FlatUILabel::Alignment::Centre);
    x += 15;
    auto heightField = AddNumberField(*panel, WizardStep::kHeight, x, y, LengthText(size->Height),
                                      [size](double value) { size->SetHeight(value); });
    x += 60;
    if (size->HasOwnDPI()) {
        AddLabel(*panel, "@", {x - 5, y, 20, kFieldHeight}, FlatUILabel::Alignment::Centre);
        x += 20;
        AddNumberField(*panel, kDPI, x, y, size->DPI > 0 ? std::to_string(size->DPI) : std::string(),
                       [size](double value) { size->SetDPI(value); });
        x += 70;
    }

    std::shared_ptr<WizardCustomSizeUIController> result = controller;
    if (size->HasOwnUnits() && !controller) {
        auto popup = std::make_shared<FlatUIPopupMenu>();
        popup->Reposition({x, y, 90, kFieldHeight});
        for (const char* units : kUnitRows)
            popup->AddRow(units);
        popup->SetCueText(kUnits);
        popup->SetTextSize(10);
        for (int row = 0; row < static_cast<int>(kUnitRows.size()); ++row)
            if (EqualsIgnoringCase(size->Units, kUnitRows[static_cast<std::size_t>(row)]))
                popup->SetListIndex(row);
        result = std::make_shared<WizardCustomSizeUIController>(widthField, heightField, size);
        popup->Change().Add(
            [result](FlatUIPopupMenu& menu, const std::string& units) { result->UnitsChanged(menu, units); });
        panel->AddChild(popup);
    } else if (!size->HasOwnUnits() && controller) {
        controller->Link(widthField, heightField, size);
    }

    step.SetSubLayoutY(y + kRowHeight);
    panel->SetHeight(step.SubLayoutY());
    step.SetLayoutY(panel->Top() + panel->Height() + WizardStep::kChoiceGap);
    return result;
}

void WizardCustomSizeUIController::UnitsChanged(FlatUIPopupMenu&, const std::string& units) {
    const std::string from = mSize->Units;
    Convert(*mSize, *mWidthField, *mHeightField, from, units, mSize->DPI);
    if (mSingleSize)
        Convert(*mSingleSize, *mSingleWidthField, *mSingleHeightField, from, units, mSize->DPI);
    mSize->SetUnits(units);
}

void WizardCustomSizeUIController::Link(std::shared_ptr<FlatUITextField> widthField,
                                        std::shared_ptr<FlatUITextField> heightField,
                                        std::shared_ptr<WizardSize> size) {
    mSingleWidthField = std::move(widthField);
    mSingleHeightField = std::move(heightField);
    mSingleSize = std::move(size);
}
