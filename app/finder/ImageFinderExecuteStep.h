#pragma once
// The image finder's results page. 50 ms after it opens it carries out the chosen action on the
// files left selected in the review: adds them to the open project (a file whose name the
// project holds updates that image), creates the new project in the chosen folder and imports
// them into it, copies them to the destination, marks the matching project images as favourites,
// or creates an empty project and ends the wizard. Imports run through the program's import run
// (ImportWindow::ImportRun), one file per tick, and copies through the finder's copy task; a
// progress panel shows each file, and the outcome replaces it: a success message, or the list of
// files that could not be copied or imported (an unreadable file is never counted as imported),
// with the reason of each. Copies that had to take a new name are told as well, and which of them
// the destination held already, byte for byte.
//
// While the work runs the wizard offers neither Finish nor Back; closing the wizard cancels the
// work: an import stops after the file in hand (a project the run created is deleted again,
// never one that existed before), a copy after the file in hand, saying how far it came.
#include "app/finder/ImageFinderStepBase.h"
#include "images/finder/FileCopyEventArgs.h"
#include "model/project/ImageKinds.h"
#include "platform/Timer.h"

#include <memory>
#include <string>
#include <vector>

class FIleCopyErrorControl;
class FIleCopyProgressControl;
class FlatUIMessageOverlay;
class Project;
namespace ImportWindow {
class ImportRun;
}

class ImageFinderExecuteStep : public ImageFinderStepBase {
public:
    inline static constexpr const char* kName = "Results";
    inline static constexpr const char* kDescription = "Wizard Completion Results";
    inline static constexpr const char* kImporting = "Importing Image";
    inline static constexpr const char* kUpdating = "Updating Image";
    inline static constexpr const char* kOf = "of";
    inline static constexpr const char* kCopiedProgress = "Copied {0} of {1} files";
    // The photographer stopped the copy: "{0}" the files handled, "{1}" the copy's files; "{0}" the
    // destination.
    inline static constexpr const char* kCopyStopped = "The copy was stopped after {0} of {1} files.";
    inline static constexpr const char* kCopyStoppedWhere = "The files copied so far are in \"{0}\".";
    inline static constexpr const char* kFileImportSuccess = "All files have been imported successfully";
    inline static constexpr const char* kCancelled = "File import has been cancelled.";
    inline static constexpr const char* kFileCopySuccess = "All files have been copied successfully";
    inline static constexpr const char* kFileFavoriteSuccess =
        "The selected files have been added to your favorites";
    inline static constexpr const char* kOoops = "Ooops.  Something went wrong.";
    inline static constexpr const char* kCopiedWithNewNames =
        "{0} of the copies were given new names, as files of their names were already in the destination.";
    inline static constexpr const char* kCopiedWithNewNameOne =
        "1 of the copies was given a new name, as a file of its name was already in the destination.";
    inline static constexpr const char* kCopiedAgain =
        "{0} of them are the very files already there, which the destination now holds twice.";
    inline static constexpr const char* kCopiedAgainOne =
        "1 of them is the very file already there, which the destination now holds twice.";
    inline static constexpr const char* kSomeImagesCouldNotBeImported = "Some images could not be imported";
    inline static constexpr const char* kNotAPhotograph = "The file could not be read as a JPEG photograph.";
    inline static constexpr const char* kSameNameInProject =
        "The project holds another photograph of the same name.";
    static constexpr int kActionDelay = 50;
    static constexpr int kThumbnailSide = 300;

    explicit ImageFinderExecuteStep(std::shared_ptr<ImageFinderData> data);
    ~ImageFinderExecuteStep() override;

    // True while the action runs.
    bool Working() const { return mWorking; }
    // Made when the page opens (not for a project search).
    const std::shared_ptr<FIleCopyProgressControl>& FileCopyStatusPanel() const {
        return mFileCopyStatusPanel;
    }
    // The outcome shown last: a message, or the list of files that failed.
    const std::shared_ptr<FlatUIMessageOverlay>& SuccessPanel() const { return mSuccessPanel; }
    const std::shared_ptr<FIleCopyErrorControl>& FailedFilesControl() const { return mFailedFilesControl; }
    // The copies that failed, in the order reported.
    const std::vector<FileCopyEventArgs>& FailedFiles() const { return mFailedFiles; }

    // Finish is never refused.
    bool Validate() override { return true; }
    void Cancel() override;

protected:
    void Event_Open() override;
    void Event_Closed() override;

private:
    void ExecuteAction();
    void AddFiles();
    void CreateNewProject();
    void CreateEmptyProject();
    void CopyFiles();
    void FavoriteFiles();
    // The new project's file in the destination, created and opened; false, with the reason
    // shown, when it cannot be (a file of that name is never replaced).
    bool CreateProject();
    void StartImport(GlobalDefs::EnumImportBehaviorType behavior);
    void ImportProgress();
    void ImportFinished();
    void HandleCopiedEvent(const FileCopyEventArgs& args);
    void CopyFinishedHandler();
    void ShowMessage(const std::string& text, bool success);
    // Shows the outcome in the progress panel's place (the page's free space without one) and
    // ends the work.
    void ShowResult(const std::shared_ptr<FlatUIObject>& result);
    // Hides Finish and Back, and the step list's way back, while the work runs.
    void SetWorking(bool working);

    platform::Timer mActionExecuteTimer;
    std::shared_ptr<FIleCopyProgressControl> mFileCopyStatusPanel;
    std::shared_ptr<FlatUIMessageOverlay> mSuccessPanel;
    std::shared_ptr<FIleCopyErrorControl> mFailedFilesControl;
    std::vector<FileCopyEventArgs> mFailedFiles;
    int mRenamedCopies = 0;
    int mRepeatedCopies = 0;
    int mCopiedHandler = 0;
    int mCopyFinishedHandler = 0;
    std::unique_ptr<ImportWindow::ImportRun> mImport;
    std::vector<platform::FolderItem> mImportFiles;
    int mShownProgress = -1;
    // The project this page created, deleted again when its import is cancelled.
    std::shared_ptr<Project> mCreatedProject;
    bool mWorking = false;
    bool mBacktrackingBefore = true;
};
