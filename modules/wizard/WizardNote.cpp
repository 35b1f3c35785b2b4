#include "modules/wizard/WizardNote.h"

#include "ui/widgets/FlatUILabel.h"

std::shared_ptr<FlatUILabel> MakeWizardNote(const std::string& text, const platform::Rect& bounds) {
    auto note = std::make_shared<FlatUILabel>(text, 14, "");
    note->SetTextColor(0x333333);
    note->SetMultiline(true);
    note->SetVerticalAlign(FlatUILabel::VerticalAlignment::Top);
    note->Reposition(bounds);
    return note;
}
