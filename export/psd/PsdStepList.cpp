#include "export/psd/PsdStepList.h"

#include "ui/widgets/FlatUILabel.h"

namespace {

std::shared_ptr<FlatUILabel> Note(const char* text, platform::Colour colour, const platform::Rect& bounds) {
    auto label = std::make_shared<FlatUILabel>(text, 12, "");
    label->SetTextColor(colour);
    label->SetMultiline(true);
    label->Reposition(bounds);
    return label;
}

} // namespace

void PsdStepList::Event_Open() {
    WizardStepListBase::Event_Open();
    const int w = Width();
    const int h = Height();
    mUsageLabel = Note(kPSDRequiredVersion, 0x000000, {10, h - 120, w - 20, 50});
    AddChild(mUsageLabel);
    mPatternLabel = Note(kNoPatternExport, kPatternNoteColor, {10, h - 85, w - 20, 70});
    AddChild(mPatternLabel);
}
