#pragma once
// What the new-project dialog asks for: the project's name and the folder its file goes in. It
// supplies the folder the dialog starts with, remembers the folder of the last project made, and
// decides, in a fixed order, whether a name and folder may be used; before a file of that name
// would be replaced it asks the user. Creating or replacing the file is the project manager's
// work, not this.
//
// Validate checks, in order: a name (not blank, not only the extension, one file name) and a
// folder; not the earlier version's projects folder; consent to replace an existing file, asked
// in words; not the file of the open project while it is there (a project whose file is gone may
// be saved under its old name). Main thread only; Validate blocks in the overwrite question.
#include "platform/FolderItem.h"
#include "ui/dialogs/IValidator.h"

#include <optional>
#include <string>

class NewProjectViewModel : public IValidator {
public:
    inline static constexpr const char* kInvalidNameOrDestination =
        "Please provide both a project name and the location where the project should be saved.";
    inline static constexpr const char* kV6ProjectDirectoryConflict =
        "To avoid conflicts with projects created for Orvix Vuzedido V6, please choose a different directory."
        "\n\n{0} is reserved for V6 projects.";
    inline static constexpr const char* kOverwritePrompt =
        "A file by the name of {0} already exists in the destination folder.  Do you want to overwrite it?";
    // What the overwrite prompt says it does, and its answers; Cancel is the one Return gives.
    inline static constexpr const char* kOverwriteExplanation =
        "Replace deletes that file, and the project it holds with everything in it, and puts this "
        "project in its place.";
    inline static constexpr const char* kReplace = "Replace";
    inline static constexpr const char* kCancel = "Cancel";
    inline static constexpr const char* kNewProjectCancelled = "Project creation cancelled.";
    inline static constexpr const char* kProjectIsInUse =
        "{0} is currently in use and cannot be overwritten to create a new project.";
    inline static constexpr const char* kInvalidProjectName = "\"{0}\" cannot be used as a project name.";
    inline static constexpr const char* kLocationKey = "NEWPROJECTLOCATIONKEY";

    // Starts in the remembered folder when it still exists, else in the Documents folder.
    NewProjectViewModel();

    const std::string& FileName() const { return mFileName; }
    void SetFileName(std::string name) { mFileName = std::move(name); }
    const std::optional<platform::FolderItem>& Folder() const { return mFolder; }
    void SetFolder(std::optional<platform::FolderItem> folder) { mFolder = std::move(folder); }

    // True when the name and folder may be used; otherwise GetLastError says why. Writes no file,
    // folder or setting.
    bool Validate() override;
    // Empty after a successful Validate.
    std::string GetLastError() override { return mError; }
    // Remembers Folder for the next dialog; nothing without a folder.
    void SetDefaultFileLocation();

private:
    bool Refuse(std::string message);

    std::string mError;
    std::string mFileName;
    std::optional<platform::FolderItem> mFolder;
};
