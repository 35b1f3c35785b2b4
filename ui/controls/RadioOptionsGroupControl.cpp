#include "ui/controls/RadioOptionsGroupControl.h"

#include "ui/controls/FlatUIRadioButton.h"
#include "ui/controls/TitledFrame.h"

RadioOptionsGroupControl::RadioOptionsGroupControl(std::string label, OptionArray options)
    : mControlLabel(std::move(label)), mOptionsList(std::move(options)) {}

void RadioOptionsGroupControl::Event_Open() {
    if (!mBuilt) {
        mBuilt = true;
        BuildOptions(mOptionsList);
        return;
    }
    // Added again to the same parent, the group was closed and lost its rows: they come back
    // with the handlers they have.
    for (const auto& option : mBuiltOptions)
        AdoptChild(option);
}

void RadioOptionsGroupControl::BuildOptions(const OptionArray& options) {
    int row = 0;
    for (const auto& option : options) {
        ++row;
        option->SetTop(row * 30);
        option->SetLeft(15);
        option->SetWidth(Width() - 20);
        option->SetHeight(30);
        option->SetVisible(true);
        option->SetForeColor(mForeColor);
        // The group owns the option, so the option never outlives it.
        option->SelectedEvent().Add([this](FlatUIRadioButton& button) { HandleOptionSelected(button); });
        mBuiltOptions.push_back(option);
        AddChild(option);
    }
}

void RadioOptionsGroupControl::HandleOptionSelected(FlatUIRadioButton& button) {
    mSelectedButton = std::dynamic_pointer_cast<FlatUIRadioButton>(button.shared_from_this());
    mOptionChanged.Raise(*this, button);
}

void RadioOptionsGroupControl::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    DrawTitledFrame(g, mControlLabel, mForeColor, mForeColor, Width(), Height());
}
