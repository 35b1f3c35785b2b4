#include "ui/controls/OptionsControl.h"

#include "ui/controls/FlatUICheckBox.h"
#include "ui/controls/TitledFrame.h"

namespace {

constexpr platform::Colour kFrameColor = 0x9B9B9B;

} // namespace

OptionsControl::OptionsControl(std::string label, std::shared_ptr<const OptionList> options)
    : mControlLabel(std::move(label)), mOptionsList(std::move(options)) {}

void OptionsControl::Event_Open() {
    if (!mBuilt) {
        mBuilt = true;
        if (mOptionsList)
            BuildOptions(*mOptionsList);
        return;
    }
    // Added again to the same parent, the control was closed and lost its boxes: they come back
    // with the handlers they have.
    for (const auto& box : mBoxes)
        AdoptChild(box);
}

void OptionsControl::BuildOptions(const OptionList& options) {
    mOptions.clear();
    mBoxes.clear();
    int row = 0;
    for (const auto& [name, state] : options) {
        ++row;
        auto box = std::make_shared<FlatUICheckBox>(name, 12);
        box->SetSelected(state);
        box->SetTop(30 * row);
        box->SetLeft(15);
        box->SetWidth(Width() - 20);
        box->SetHeight(30);
        box->SetVisible(true);
        box->SetTextColor(mTextColor);
        box->SetTextPlacement(FlatUICheckBox::TextPlacementEnum::TextRight);
        // The control owns its boxes, so none outlives it.
        box->SelectedChanged().Add([this](FlatUICheckBox& changed) { HandleOptionChanged(changed); });
        mOptions[name] = box;
        mBoxes.push_back(box);
        AddChild(box);
    }
}

std::shared_ptr<FlatUICheckBox> OptionsControl::Find(const std::string& name) const {
    const auto found = mOptions.find(name);
    return found == mOptions.end() ? nullptr : found->second;
}

bool OptionsControl::GetValue(const std::string& name) const {
    const auto box = Find(name);
    return box && box->Selected();
}

void OptionsControl::SetOption(const std::string& name, bool value) {
    if (const auto box = Find(name))
        box->SetSelected(value);
}

void OptionsControl::EnableOption(const std::string& name) {
    if (const auto box = Find(name))
        box->SetEnabled(true);
}

void OptionsControl::DisableOption(const std::string& name) {
    if (const auto box = Find(name))
        box->SetEnabled(false);
}

void OptionsControl::HandleOptionChanged(FlatUICheckBox& box) {
    mOptionChanged.Raise(*this, box.Text());
}

void OptionsControl::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    DrawTitledFrame(g, mControlLabel, mTextColor, kFrameColor, Width(), Height());
}
