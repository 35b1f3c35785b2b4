#include "app/dashboard/NewProjectDialog.h"

#include "app/WindowHelpers.h"
#include "app/dashboard/CreateFilePanel.h"
#include "app/dashboard/NewProjectViewModel.h"
#include "app/mainwindow/MainFrame.h"
#include "ui/dialogs/FlatUIDialogWindow.h"

namespace NewProjectDialog {
namespace {

// Shows the panel and answers its name and folder once it closed confirmed.
std::optional<ProjectFiles::ImportDestination> Run(const std::shared_ptr<CreateFilePanel>& panel) {
    const auto window = FlatUIDialogWindow::Create(panel);
    if (const auto main = MainFrame::Current()) {
        const auto at =
            WindowHelpers::CentredIn(main->Bounds(), {CreateFilePanel::kWidth, CreateFilePanel::kHeight});
        window->Move(at.X, at.Y);
    }
    window->ShowModal();
    const auto& model = *panel->ViewModel();
    if (!window->Result() || !model.Folder())
        return std::nullopt;
    return ProjectFiles::ImportDestination{*model.Folder(), model.FileName()};
}

} // namespace

std::optional<ProjectManager::NewProjectChoice> AskNewProject() {
    const auto chosen = Run(std::make_shared<CreateFilePanel>(std::make_shared<NewProjectViewModel>()));
    if (!chosen)
        return std::nullopt;
    return ProjectManager::NewProjectChoice{chosen->Name, chosen->Folder};
}

std::optional<ProjectFiles::ImportDestination>
AskImportDestination(const ProjectFiles::ImportDestination& proposed, const std::string& header) {
    auto panel = std::make_shared<CreateFilePanel>(std::make_shared<NewProjectViewModel>());
    panel->SetFolder(proposed.Folder);
    panel->SetFileName(proposed.Name);
    panel->SetHeaderText(header);
    return Run(panel);
}

void Register(ProjectManager& projects) {
    auto& shell = projects.Shell();
    if (!shell.AskNewProject)
        shell.AskNewProject = &AskNewProject;
    if (!shell.ImportDestinationDialog)
        shell.ImportDestinationDialog = &AskImportDestination;
}

} // namespace NewProjectDialog
