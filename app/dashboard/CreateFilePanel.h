#pragma once
// The NEW PROJECT dialog's panel (500 x 260): a header, the name field, the project-location row
// with its Browse button, and Cancel and OK. Bound to one NewProjectViewModel: every edit of the
// name reaches the view model at once, the folder when OK is pressed. OK closes the dialog with a
// positive Result only when the view model validates, and then remembers the folder; otherwise
// the view model's message is shown and the dialog stays open as it was.
//
// The new-project flow shows it as it is; the import flow sets FileName and the header text
// (ProjectManager::kImportProject) before showing it. Main thread only.
#include "ui/dialogs/FlatUIDialogPanelBase.h"

#include "platform/FolderItem.h"

#include <memory>
#include <optional>
#include <string>

class NewProjectViewModel;
namespace v7Controls {
class FolderSelector;
}

class CreateFilePanel : public FlatUIDialogPanelBase {
public:
    inline static const std::string kTitle = "NEW PROJECT";
    inline static const std::string kName = "Name";
    inline static const std::string kLocation = "Project Location";
    static constexpr int kWidth = 500;
    static constexpr int kHeight = 260;

    explicit CreateFilePanel(std::shared_ptr<NewProjectViewModel> viewModel);

    // The view model's name. Setting fills the name field and the view model alike.
    std::string FileName() const;
    void SetFileName(const std::string& name);
    // The location row's folder (the view model takes it at OK).
    std::optional<platform::FolderItem> Folder() const;
    void SetFolder(std::optional<platform::FolderItem> folder);

    const std::shared_ptr<NewProjectViewModel>& ViewModel() const { return mViewModel; }
    const std::shared_ptr<FlatUITextField>& InputTextBox() const { return mInputTextBox; }
    const std::shared_ptr<v7Controls::FolderSelector>& FolderSelector() const { return mFolderSelector; }

    void HandleInputChanged(FlatUITextField& field, const std::string& text) override;
    void OkButtonPressed(v7Controls::Button& button);
    void CancelButtonPressed(v7Controls::Button& button);

protected:
    // The buttons' layout, the header at top 20, the name field and the location row; the name
    // field takes the keyboard.
    void HandleOpen() override;
    // Return or Enter confirm as OK does, Escape cancels.
    bool Event_KeyDown(const KeyEvent& e) override;

private:
    void Confirm();
    void Cancel();

    std::shared_ptr<v7Controls::FolderSelector> mFolderSelector;
    std::shared_ptr<FlatUITextField> mInputTextBox;
    std::shared_ptr<NewProjectViewModel> mViewModel;
};
