#include "ordering/review/ROFileInfoPanel.h"

#include "core/extensions/TextExtensions.h"
#include "online/service/RoFile.h"
#include "ui/widgets/FlatUILabel.h"

namespace {

constexpr double kTextSize = 18;

} // namespace

ROFileInfoPanel::ROFileInfoPanel() {
    SetHeight(140);
    SetWidth(200);
}

void ROFileInfoPanel::Event_Open() {
    const int w = Width();
    const auto make = [this](const platform::Rect& bounds) {
        auto label = std::make_shared<FlatUILabel>("", kTextSize, "");
        label->SetTextColor(mForeColor);
        label->Reposition(bounds);
        AddChild(label);
        return label;
    };
    mFileNameLabel = make({static_cast<int>(w / 2.0 - 150), 5, 300, 30});
    mFileDimensionsLabel = make({w - 300, 5, 300, 30});
    mPageNumberLabel = make({20, 5, 200, 30});
    UpdateUI();
}

void ROFileInfoPanel::SetFile(std::shared_ptr<RoFile> file) {
    mFile = std::move(file);
    UpdateUI();
}

void ROFileInfoPanel::SetForeColor(platform::Colour colour) {
    mForeColor = colour;
    for (const auto& label : {mFileDimensionsLabel, mFileNameLabel, mPageNumberLabel}) {
        if (!label)
            continue;
        label->SetTextColor(colour);
        label->Invalidate();
    }
}

void ROFileInfoPanel::UpdateUI() {
    if (!mFile || !mFileNameLabel)
        return;
    mFileNameLabel->SetText(Extensions::ReplaceFirst(kFileNameLabelText, "{0}", mFile->FileName));
    mFileDimensionsLabel->SetText(Extensions::ReplaceFirst(
        Extensions::ReplaceFirst(kFileDimensionsLabelText, "{0}", std::to_string(mFile->Width)), "{1}",
        std::to_string(mFile->Height)));
    mPageNumberLabel->SetText(
        Extensions::ReplaceFirst(kPageLabelText, "{0}", std::to_string(mFile->PageNumber)));
    Invalidate();
}
