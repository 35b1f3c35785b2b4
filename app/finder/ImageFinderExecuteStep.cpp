#include "app/finder/ImageFinderExecuteStep.h"

#include "app/ImportRun.h"
#include "app/ProjectImageServices.h"
#include "core/events/EventId.h"
#include "core/extensions/TextExtensions.h"
#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "images/finder/FIleCopyErrorControl.h"
#include "images/finder/FIleCopyProgressControl.h"
#include "model/project/Image.h"
#include "model/project/Project.h"
#include "model/project/ProjectFiles.h"
#include "model/project/ProjectManager.h"
#include "modules/wizard/WizardMainPanelBase.h"
#include "platform/Dialogs.h"
#include "platform/Numbers.h"
#include "ui/assets/ImageFinderPictures.h"
#include "ui/controls/FlatUIMessageOverlay.h"
#include "ui/widgets/FlatUIImageButton.h"

#include <algorithm>
#include <exception>

namespace {

int Percent(int done, int total) {
    return total > 0 ? platform::TruncateToInt32(done * 100.0 / total) : 0;
}

} // namespace

ImageFinderExecuteStep::ImageFinderExecuteStep(std::shared_ptr<ImageFinderData> data)
    : ImageFinderStepBase(std::move(data)) {
    SetName(kName);
    SetDescription(kDescription);
    SetHideNextOnStart(true);
    auto& shared = ImageFinderDataObject();
    mCopiedHandler = shared.FileCopied().Add(
        [this](ImageFinderData&, const FileCopyEventArgs& args) { HandleCopiedEvent(args); });
    mCopyFinishedHandler = shared.CopyFinished().Add([this](ImageFinderData&) { CopyFinishedHandler(); });
    mActionExecuteTimer.SetPeriod(kActionDelay);
    mActionExecuteTimer.SetAction([this] { ExecuteAction(); });
}

ImageFinderExecuteStep::~ImageFinderExecuteStep() {
    auto& shared = ImageFinderDataObject();
    shared.FileCopied().Remove(mCopiedHandler);
    shared.CopyFinished().Remove(mCopyFinishedHandler);
}

void ImageFinderExecuteStep::Event_Open() {
    AddHeader("");
    AddDescription();
    mSuccessPanel.reset();
    mFailedFilesControl.reset();
    mFileCopyStatusPanel.reset();
    if (ImageFinderDataObject().Action() != Action::SearchProjectFiles) {
        mFileCopyStatusPanel = std::make_shared<FIleCopyProgressControl>();
        AddUserControl(mFileCopyStatusPanel, 0, 0, 0, 0);
    }
    SetWorking(true);
    mActionExecuteTimer.SetMode(platform::Timer::Mode::Single);
}

void ImageFinderExecuteStep::Event_Closed() {
    mActionExecuteTimer.SetMode(platform::Timer::Mode::Off);
}

void ImageFinderExecuteStep::SetWorking(bool working) {
    mWorking = working;
    const auto panel = MainPanel();
    if (!panel)
        return;
    if (working) {
        mBacktrackingBefore = panel->AllowBacktracking();
        panel->SetAllowBacktracking(false);
        panel->BackButton()->SetVisible(false);
        panel->HideNextButton();
    } else {
        panel->SetAllowBacktracking(mBacktrackingBefore);
        panel->BackButton()->SetVisible(mBacktrackingBefore);
        panel->ShowNextButton();
    }
}

void ImageFinderExecuteStep::ExecuteAction() {
    switch (ImageFinderDataObject().Action()) {
    case Action::AddToProject:
        AddFiles();
        break;
    case Action::CopyToFolder:
        CopyFiles();
        break;
    case Action::CreateNewProject:
        CreateNewProject();
        break;
    case Action::SearchProjectFiles:
        FavoriteFiles();
        break;
    case Action::CreateEmptyProject:
        CreateEmptyProject();
        break;
    case Action::NoAction:
        SetWorking(false);
        break;
    }
    FireSimpleEvent(EventIds::kImageFlagsChanged);
}

void ImageFinderExecuteStep::AddFiles() {
    mImportFiles = ImageFinderDataObject().GetSelectedFolderItems();
    StartImport(GlobalDefs::EnumImportBehaviorType::AddAndUpdate);
}

void ImageFinderExecuteStep::CreateNewProject() {
    mImportFiles = ImageFinderDataObject().GetSelectedFolderItems();
    if (CreateProject())
        StartImport(GlobalDefs::EnumImportBehaviorType::AddNew);
}

void ImageFinderExecuteStep::CreateEmptyProject() {
    if (!CreateProject())
        return;
    SetWorking(false);
    // The wizard ends once this action has returned: ending it here would free the page while
    // its own timer still runs it.
    platform::Timer::CallLater(0, [weak = weak_from_this()] {
        const auto self = std::dynamic_pointer_cast<ImageFinderExecuteStep>(weak.lock());
        if (const auto panel = self ? self->MainPanel() : nullptr)
            panel->GotoNextStep();
    });
}

bool ImageFinderExecuteStep::CreateProject() {
    auto& data = ImageFinderDataObject();
    try {
        if (!data.Destination())
            throw FException("No folder was chosen for the new project.");
        const auto file = ProjectFiles::ProjectFileIn(*data.Destination(), data.NewProjectName());
        // A project file of that name is refused, never replaced.
        data.Projects().AddProject(data.NewProjectName(), file);
        mCreatedProject = data.Projects().CurrentProject();
        // None when the program is ending meanwhile.
        return mCreatedProject != nullptr;
    } catch (const std::exception& e) {
        AppLog::Error(this, e.what());
        ShowMessage(std::string(kOoops) + "\n\n" + e.what(), false);
        return false;
    }
}

void ImageFinderExecuteStep::StartImport(GlobalDefs::EnumImportBehaviorType behavior) {
    mShownProgress = -1;
    mImport = std::make_unique<ImportWindow::ImportRun>(
        mImportFiles, behavior, false, ImageFinderDataObject().MarkImportedImagesAsFavorites());
    mImport->SetThumbnailBox(kThumbnailSide, false);
    AddFileMetadataHook(*mImport);
    mImport->OnChanged = [this] { ImportProgress(); };
    mImport->OnFinished = [this] { ImportFinished(); };
}

void ImageFinderExecuteStep::ImportProgress() {
    const int done = mImport->Progress();
    if (done == mShownProgress || !mFileCopyStatusPanel)
        return;
    mShownProgress = done;
    const bool updating = mImport->Verb().starts_with(ImportWindow::ImportRun::kUpdatingImage);
    const int total = mImport->ProgressMaximum();
    const std::string text = std::string(updating ? kUpdating : kImporting) + " " + std::to_string(done) +
                             " " + kOf + " " + std::to_string(total);
    const auto& thumbnail = mImport->Thumbnail();
    mFileCopyStatusPanel->UpdateProgress(text, Percent(done, total), thumbnail, thumbnail != nullptr);
}

void ImageFinderExecuteStep::ImportFinished() {
    auto& data = ImageFinderDataObject();
    if (mImport->Cancelled()) {
        // Only the project this run created goes: one that was open before is never deleted.
        if (mCreatedProject && data.Projects().CurrentProject() == mCreatedProject) {
            try {
                data.Projects().DeleteProject(mCreatedProject);
            } catch (const std::exception& e) {
                AppLog::Error(this, e.what());
            }
        }
        mCreatedProject.reset();
        ShowMessage(kCancelled, false);
        return;
    }
    if (data.Action() == Action::CreateNewProject)
        if (const auto& preview = data.Projects().CurrentProjectPreview())
            preview->UpdateImages();

    // Files the run passed over are listed with the reason, never counted as imported.
    std::vector<FileCopyEventArgs> failed;
    const auto list = [&](const std::vector<std::string>& names, const char* reason) {
        for (const auto& name : names)
            for (const auto& file : mImportFiles)
                if (file.Name() == name) {
                    FileCopyEventArgs args(file);
                    args.HasThumb = false;
                    args.Reason = reason;
                    failed.push_back(std::move(args));
                }
    };
    list(mImport->UnreadableFiles(), kNotAPhotograph);
    list(mImport->SkippedFiles(), kSameNameInProject);
    if (failed.empty()) {
        ShowMessage(kFileImportSuccess, true);
        return;
    }
    mFailedFilesControl =
        std::make_shared<FIleCopyErrorControl>(std::move(failed), kSomeImagesCouldNotBeImported);
    ShowResult(mFailedFilesControl);
}

void ImageFinderExecuteStep::CopyFiles() {
    mFailedFiles.clear();
    mRenamedCopies = 0;
    mRepeatedCopies = 0;
    try {
        ImageFinderDataObject().ExecuteCopy();
    } catch (const std::exception& e) {
        AppLog::Error(this, e.what());
        ShowMessage(kOoops, false);
    }
}

void ImageFinderExecuteStep::HandleCopiedEvent(const FileCopyEventArgs& args) {
    if (args.Renamed()) {
        ++mRenamedCopies;
        mRepeatedCopies += args.SameAsExisting;
        AppLog::Info(this, "Copied " + args.SourceFile.NativePathText() + " as " +
                               args.Destination->NativePathText() + ": the name was taken.");
    }
    if (!args.Success)
        mFailedFiles.push_back(args);
    if (!mFileCopyStatusPanel || Closed())
        return;
    std::string text = Extensions::ReplaceFirst(kCopiedProgress, "{0}", std::to_string(args.Number));
    text = Extensions::ReplaceFirst(std::move(text), "{1}", std::to_string(args.TotalToBeCopied));
    mFileCopyStatusPanel->UpdateProgress(text, Percent(args.Number, args.TotalToBeCopied), args.Thumbnail,
                                         args.HasThumb);
}

void ImageFinderExecuteStep::CopyFinishedHandler() {
    if (Closed())
        return;
    if (mFailedFiles.empty()) {
        std::string text = kFileCopySuccess;
        const auto count = [](int n, const char* one, const char* several) {
            return n == 1 ? std::string(one) : Extensions::ReplaceFirst(several, "{0}", std::to_string(n));
        };
        if (mRenamedCopies > 0)
            text += "\n\n" + count(mRenamedCopies, kCopiedWithNewNameOne, kCopiedWithNewNames);
        if (mRepeatedCopies > 0)
            text += " " + count(mRepeatedCopies, kCopiedAgainOne, kCopiedAgain);
        ShowMessage(text, true);
        return;
    }
    mFailedFilesControl = std::make_shared<FIleCopyErrorControl>(mFailedFiles);
    ShowResult(mFailedFilesControl);
}

void ImageFinderExecuteStep::FavoriteFiles() {
    try {
        for (const auto& record : ImageFinderDataObject().GetSelectedImages())
            if (const auto& image = record->ProjectImage()) {
                image->SetReviewStatus(GlobalDefs::EnumReviewStatus::Favorite);
                image->Save(SaveFlags::None);
            }
    } catch (const std::exception& e) {
        AppLog::Error(this, e.what());
        ShowMessage(std::string(kOoops) + "\n\n" + e.what(), false);
        return;
    }
    ShowMessage(kFileFavoriteSuccess, true);
}

void ImageFinderExecuteStep::Cancel() {
    auto& data = ImageFinderDataObject();
    // A copy cut short by the photographer says how far it came: the finder closes over it.
    if (const auto stopped = data.StopCopy()) {
        AppLog::Info(this, "The copy was stopped after " + std::to_string(stopped->Copied) + " of " +
                               std::to_string(stopped->Total) + " files");
        std::string text = Extensions::ReplaceFirst(kCopyStopped, "{0}", std::to_string(stopped->Copied));
        text = Extensions::ReplaceFirst(std::move(text), "{1}", std::to_string(stopped->Total));
        platform::Dialogs().ShowMessage(
            text, data.Destination() ? Extensions::ReplaceFirst(kCopyStoppedWhere, "{0}",
                                                                data.Destination()->NativePathText())
                                     : std::string());
    }
    data.Cancel();
    if (mImport && !mImport->IsFinished())
        mImport->Close();
}

void ImageFinderExecuteStep::ShowMessage(const std::string& text, bool success) {
    mSuccessPanel = std::make_shared<FlatUIMessageOverlay>(text, success ? AssetLibrary::SuccessIcon()
                                                                         : AssetLibrary::ShrugIcon());
    ShowResult(mSuccessPanel);
}

void ImageFinderExecuteStep::ShowResult(const std::shared_ptr<FlatUIObject>& result) {
    if (Closed()) {
        mWorking = false;
        return;
    }
    // In the progress panel's place: the outcome is what the photographer looks at now.
    if (mFileCopyStatusPanel)
        AddUserControl(result, mFileCopyStatusPanel->Height(), mFileCopyStatusPanel->Width(),
                       mFileCopyStatusPanel->Left(), mFileCopyStatusPanel->Top());
    else
        AddUserControl(result, 0, 0, 0, 0);
    Refresh();
    SetWorking(false);
}
