#include "modules/framework/ModulePanelBase.h"

#include "core/log/AppLog.h"
#include "core/types/InterfaceColors.h"
#include "model/project/ProjectItem.h"
#include "ui/widgets/FlatUILabel.h"

#include <exception>
#include <string>

ModulePanelBase::ModulePanelBase(std::shared_ptr<ProjectItem> item, bool autoSave)
    : mCurrentItem(std::move(item)), mAutoSave(autoSave) {
    SetWidth(kWidth);
    SetHeight(kHeight);
    SetClosesOnEscape(true);
    // Tab walks the panel's controls together, beside the view they edit.
    SetTabGroup(true);
}

void ModulePanelBase::Event_Open() {
    AppLog::Info(this, kOpeningPanel);
    Event_PanelOpen();
}

void ModulePanelBase::Event_Closed() {
    if (!mAutoSave || !mCurrentItem)
        return;
    try {
        mCurrentItem->Save(false);
    } catch (const std::exception& e) {
        AppLog::Error(this, std::string(kUnableToSave) + e.what());
    }
}

std::shared_ptr<FlatUILabel> ModulePanelBase::AddLabel(const std::string& text, double size,
                                                       const std::string& font,
                                                       const platform::Rect& bounds) {
    auto label = std::make_shared<FlatUILabel>(text, size, font);
    label->Reposition(bounds);
    label->SetTextColor(GlobalDefs::LabelTextColor().value);
    AddChild(label);
    return label;
}

std::shared_ptr<FlatUINumberField>
ModulePanelBase::AddNumberField(const std::string& text, FlatUINumberField::ValueChangedDelegate handler,
                                bool liveUpdate, const platform::Rect& bounds) {
    auto field = std::make_shared<FlatUINumberField>(false);
    field->Reposition(bounds);
    field->SetText(text);
    field->SetLiveUpdate(liveUpdate);
    field->ValueChanged().Add(std::move(handler));
    AddChild(field);
    return field;
}

std::shared_ptr<FlatUISlider> ModulePanelBase::AddSlider(int minimum, int maximum,
                                                         FlatUISlider::ValueChangedDelegate valueChanged,
                                                         FlatUIObject::DoubleClickDelegate doubleClick) {
    auto slider = std::make_shared<FlatUISlider>();
    slider->SetMinimum(minimum);
    slider->SetMaximum(maximum);
    slider->ValueChanged().Add(std::move(valueChanged));
    slider->DoubleClickHandlers().Add(std::move(doubleClick));
    AddChild(slider);
    return slider;
}
