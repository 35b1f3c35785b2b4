#pragma once
// The new-project dialog as the project manager asks for it: a modal FlatUIDialogWindow around a
// CreateFilePanel, centred over the main window. Answers the name and folder that passed the
// view model's checks, nothing when the user cancelled.
#include "model/project/ProjectManager.h"

#include <optional>
#include <string>

namespace NewProjectDialog {

// For a new project.
std::optional<ProjectManager::NewProjectChoice> AskNewProject();
// For the copy an import makes, and a project saved elsewhere: the folder and name proposed and
// the header shown.
std::optional<ProjectFiles::ImportDestination>
AskImportDestination(const ProjectFiles::ImportDestination& proposed, const std::string& header);
// Makes both the project manager's dialogs, where none is set yet.
void Register(ProjectManager& projects);

} // namespace NewProjectDialog
