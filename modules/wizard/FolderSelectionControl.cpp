#include "modules/wizard/FolderSelectionControl.h"

#include "platform/Dialogs.h"
#include "ui/controls/FlatUICheckBox.h"
#include "ui/styled/CapsuleButton.h"
#include "ui/theme/UITheme.h"
#include "ui/widgets/FlatUITextField.h"

namespace {
constexpr int kButtonWidth = 100;
constexpr int kButtonRightMargin = 20;
constexpr int kRowTop = 30;
constexpr int kTextLeft = 12;
constexpr int kTextHeight = 30;
constexpr int kTextToButton = 20;
constexpr int kCheckSize = 12;
constexpr double kCaptionSize = 12;
constexpr int kCaptionBaseline = 15;
constexpr int kFrameEdge = 5;
constexpr int kFrameTop = 10;
constexpr int kFrameBottom = 80;
} // namespace

FolderSelectionControl::FolderSelectionControl(std::string label, std::string optionText, bool editable)
    : mSourceLabel(std::move(label)), mOptionText(std::move(optionText)), mTextEditable(editable) {
    SetHeight(mOptionText.empty() ? kHeight : kHeightWithOption);
}

void FolderSelectionControl::Event_Open() {
    const int offset = OptionOffset();
    mBrowseButton = std::make_shared<v7Controls::CapsuleButton>(UITheme::BlueCapsuleStyle(0));
    mBrowseButton->SetHoverStyle(UITheme::BlueCapsuleStyle(1));
    mBrowseButton->SetLabel(kBrowseButtonLabel);
    mBrowseButton->Reposition(
        {Width() - kButtonWidth - kButtonRightMargin, offset + kRowTop, kButtonWidth, 0});
    // The button is the control's child, so its handler may refer to the control directly.
    mBrowseButton->Action().Add([this](v7Controls::Button& button) { HandleBrowseButtonClicked(button); });
    AddChild(mBrowseButton);

    mSourceTextBox = std::make_shared<FlatUITextField>(false);
    mSourceTextBox->Reposition(
        {kTextLeft, offset + kRowTop, mBrowseButton->Left() - kTextToButton, kTextHeight});
    if (mFolder)
        mSourceTextBox->SetText(mFolder->NativePathText());
    AddChild(mSourceTextBox);
    // After its opening, which gives every box the text pointer.
    ShowEditable();

    mStructureOption = std::make_shared<FlatUICheckBox>(mOptionText, kCheckSize);
    mStructureOption->SetTextColor(mTextColor);
    mStructureOption->SetTextPlacement(FlatUICheckBox::TextPlacementEnum::TextRight);
    mStructureOption->Reposition({kTextLeft, kRowTop, 0, 0});
    mStructureOption->SetVisible(offset != 0);
    AddChild(mStructureOption);
}

void FolderSelectionControl::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    g.SetTextSize(kCaptionSize);
    g.SetForeColor(mTextColor);
    g.DrawString(mSourceLabel, kTextLeft, kCaptionBaseline);
    const int captionWidth = static_cast<int>(g.StringWidth(mSourceLabel));
    const int right = Width() - kFrameEdge;
    const int bottom = kFrameBottom + OptionOffset();
    g.SetForeColor(kFrameColor);
    // The top edge leaves a gap for the caption, from x 9 to 2 pixels past its end.
    g.DrawLine(kFrameEdge, kFrameTop, kFrameEdge + 4, kFrameTop);
    g.DrawLine(captionWidth + kTextLeft + 2, kFrameTop, right, kFrameTop);
    g.DrawLine(kFrameEdge, kFrameTop, kFrameEdge, bottom);
    g.DrawLine(right, kFrameTop, right, bottom);
    g.DrawLine(kFrameEdge, bottom, right, bottom);
}

void FolderSelectionControl::SetFolder(std::optional<platform::FolderItem> folder) {
    mFolder = std::move(folder);
    if (mFolder && mSourceTextBox)
        mSourceTextBox->SetText(mFolder->NativePathText());
    Invalidate();
}

void FolderSelectionControl::SetTextColor(platform::Colour colour) {
    mTextColor = colour;
    if (mStructureOption)
        mStructureOption->SetTextColor(colour);
    Invalidate();
}

void FolderSelectionControl::SetTextEditable(bool editable) {
    mTextEditable = editable;
    if (mSourceTextBox)
        ShowEditable();
}

void FolderSelectionControl::ShowEditable() {
    mSourceTextBox->SetEditable(mTextEditable);
    mSourceTextBox->SetFieldBackColor(mTextEditable ? kEditableFill : kReadOnlyFill);
    mSourceTextBox->SetMouseCursor(mTextEditable ? platform::MouseCursor::IBeam : platform::MouseCursor::StandardPointer);
    mSourceTextBox->Invalidate();
}

void FolderSelectionControl::HandleBrowseButtonClicked(v7Controls::Button&) {
    const auto chosen =
        platform::Dialogs().ChooseFolder(mSourceLabel, mFolder ? mFolder->NativePathText() : std::string());
    // A cancelled chooser answers nothing: the folder chosen before stays, and so does its path.
    if (chosen)
        SetFolder(platform::FolderItem(*chosen));
}
