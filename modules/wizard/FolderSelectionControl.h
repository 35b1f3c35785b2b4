#pragma once
// The folder row of wizard pages: a caption set into a thin grey frame, a read-only (unless told
// otherwise) box with the chosen folder's path, a blue Browse button that opens the desktop's
// folder chooser, and, when the owner gives option text, a check box above the box for an option
// that goes with the folder (search sub-folders, keep the folder structure). A read-only box looks
// it: grey, with the arrow pointer, and no stop of Tab's order, so that nobody types into a box
// that takes no keys; the folder is chosen with Browse (where a new folder's name may be typed).
//
// Steps make it with WizardStepBase::AddFolderSelectionControl, which places it before adding it,
// so its children are laid out for its final width when it opens. The owner reads Folder and
// StructureOption()->Selected() when it validates. A cancelled chooser keeps the folder chosen
// before, and the box always shows the path of Folder; text typed into an editable box never
// changes Folder. Main thread only.
#include "platform/FolderItem.h"
#include "ui/core/FlatUIObject.h"

#include <memory>
#include <optional>
#include <string>

class FlatUICheckBox;
class FlatUITextField;
namespace v7Controls {
class Button;
class CapsuleButton;
} // namespace v7Controls

class FolderSelectionControl : public FlatUIObject {
public:
    inline static constexpr const char* kBrowseButtonLabel = "Browse";
    static constexpr int kHeight = 90;
    static constexpr int kHeightWithOption = 110;
    static constexpr int kOptionRoom = 20;
    static constexpr platform::Colour kFrameColor = 0x9B9B9B;
    static constexpr platform::Colour kReadOnlyFill = 0xE3E3E3;
    static constexpr platform::Colour kEditableFill = 0xFFFFFF;

    // `label` is the caption and the chooser's title; empty `optionText` means no check box.
    // 90 high, or 110 with an option; the width is the owner's.
    FolderSelectionControl(std::string label, std::string optionText, bool editable);

    const std::string& SourceLabel() const { return mSourceLabel; }
    const std::string& OptionText() const { return mOptionText; }
    // 20 with an option (the box and the button sit that much lower), else 0.
    int OptionOffset() const { return mOptionText.empty() ? 0 : kOptionRoom; }

    // Nothing until chosen or set. A folder writes its path into the box (so set one only after
    // the control has opened); nothing leaves the box as it was. Repaints.
    const std::optional<platform::FolderItem>& Folder() const { return mFolder; }
    void SetFolder(std::optional<platform::FolderItem> folder);
    // The caption's and the check box's text colour; black unless set. Repaints.
    platform::Colour TextColor() const { return mTextColor; }
    void SetTextColor(platform::Colour colour);
    bool TextEditable() const { return mTextEditable; }
    void SetTextEditable(bool editable);

    // Made when the control opens; nothing before.
    const std::shared_ptr<v7Controls::CapsuleButton>& BrowseButton() const { return mBrowseButton; }
    const std::shared_ptr<FlatUITextField>& SourceTextBox() const { return mSourceTextBox; }
    // Made even without option text, then hidden.
    const std::shared_ptr<FlatUICheckBox>& StructureOption() const { return mStructureOption; }

protected:
    void Event_Open() override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;

private:
    void HandleBrowseButtonClicked(v7Controls::Button& button);
    // The box's editing and its look follow TextEditable.
    void ShowEditable();

    std::string mSourceLabel;
    std::string mOptionText;
    std::optional<platform::FolderItem> mFolder;
    platform::Colour mTextColor = 0x000000;
    bool mTextEditable = false;
    std::shared_ptr<v7Controls::CapsuleButton> mBrowseButton;
    std::shared_ptr<FlatUITextField> mSourceTextBox;
    std::shared_ptr<FlatUICheckBox> mStructureOption;
};
