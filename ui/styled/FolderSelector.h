#pragma once
// A one-row folder picker: a box showing the chosen folder's path, then an orange outline Browse
// button, flush right and centred vertically, that opens the desktop's folder chooser (prompted
// with SourceLabel, starting in the chosen folder). The path box only shows the path: text typed
// into it never changes Folder. A cancelled chooser keeps the folder chosen before.
//
// The layout is made once, when the selector is added to its parent; set its size before.
#include "platform/FolderItem.h"
#include "ui/core/FlatUIObject.h"

#include <memory>
#include <optional>
#include <string>

class FlatUITextField;

namespace v7Controls {

class Button;
class CapsuleButton;

class FolderSelector : public FlatUIObject {
public:
    inline static const std::string kBrowseButtonLabel = "Browse";
    static constexpr int kBrowseButtonWidth = 120;
    static constexpr int kGap = 20;

    // `label` is the chooser's prompt and the path box's cue text; `text` is not used.
    FolderSelector(const std::string& label, const std::string& text, bool textEditable);

    const std::optional<platform::FolderItem>& Folder() const { return mFolder; }
    // A folder shows its path in the box; none leaves the box's text as it was. Repaints.
    void SetFolder(std::optional<platform::FolderItem> folder);
    bool TextEditable() const { return mTextEditable; }
    void SetTextEditable(bool editable);

    const std::shared_ptr<CapsuleButton>& BrowseButton() const { return mBrowseButton; }
    const std::string& SourceLabel() const { return mSourceLabel; }
    const std::shared_ptr<FlatUITextField>& SourceTextBox() const { return mSourceTextBox; }

    // The Browse button's click: the chooser, and the folder picked.
    void HandleBrowseButtonClicked(Button& button);

protected:
    // Takes back the button and the box and lays them out.
    void Event_Open() override;

private:
    std::shared_ptr<CapsuleButton> mBrowseButton;
    std::optional<platform::FolderItem> mFolder;
    bool mTextEditable = false;
    std::string mSourceLabel;
    std::shared_ptr<FlatUITextField> mSourceTextBox;
};

} // namespace v7Controls
