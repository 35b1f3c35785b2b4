#include "modules/wizard/WizardSummaryPanel.h"

#include "ui/widgets/FlatUILabel.h"

namespace {

constexpr platform::Colour kWizardSummaryPanelInk = 0x000000;

} // namespace

WizardSummaryPanel::WizardSummaryPanel() {
    SetBackColor(kSummaryColor);
    SetHeight(30);
}

void WizardSummaryPanel::AddData(const std::string& label, const std::vector<std::string>& values) {
    auto heading = std::make_shared<FlatUILabel>(label + ":", 18, "");
    heading->SetTextColor(kWizardSummaryPanelInk);
    heading->SetBold(true);
    heading->ResizeToText();
    heading->Reposition({15, mNextLine, 0, 0});
    AddChild(heading);
    mNextLine += kLineHeight;
    for (const auto& value : values) {
        auto line = std::make_shared<FlatUILabel>(value, 14, "");
        line->SetItalic(true);
        line->SetTextColor(kWizardSummaryPanelInk);
        line->Reposition({30, mNextLine, 0, 0});
        AddChild(line);
        mNextLine += kLineHeight;
    }
    SetHeight(mNextLine + kMargin);
}
