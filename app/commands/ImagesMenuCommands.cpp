#include "app/commands/ImagesMenuCommands.h"

#include "app/App.h"
#include "app/commands/CommandEvents.h"
#include "app/commands/ImagesInUse.h"
#include "app/commands/ImportRequest.h"
#include "app/mainwindow/WorkWindow.h"
#include "core/extensions/TextExtensions.h"
#include "core/files/Extensions.h"
#include "core/files/ReplacingFile.h"
#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "images/finder/FileCopyTask.h"
#include "model/project/Image.h"
#include "model/project/Project.h"
#include "model/project/ProjectItem.h"
#include "model/project/ProjectManager.h"
#include "modules/framework/MainTopBar.h"
#include "platform/Dialogs.h"
#include "platform/Thread.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace {

using Behavior = GlobalDefs::EnumImportBehaviorType;

constexpr const char* kChooseFolder = "Choose a folder";
constexpr const char* kCouldNotWriteList = "The list of images in use could not be written.";

std::optional<platform::FolderItem> AskForFolder(const std::string& start = {}) {
    const auto chosen = platform::Dialogs().ChooseFolder(kChooseFolder, start);
    if (!chosen || chosen->empty())
        return std::nullopt;
    return platform::FolderItem(*chosen);
}

std::vector<std::string> UsageKeys(const ProjectItem& subProject, const std::string& field) {
    std::vector<std::string> keys;
    for (const auto& [key, used] : subProject.GetImageStats(field))
        keys.push_back(key);
    return keys;
}

} // namespace

bool ImagesMenuCommands::_ImagesAddAndUpdateImages_Action() {
    const auto folder = AskForFolder();
    if (!folder)
        return true;
    ShowImportWindow(ImportOfFolder(*folder, Behavior::AddAndUpdate));
    return true;
}

bool ImagesMenuCommands::_ImagesAddImagesToProject_Action() {
    const auto folder = AskForFolder();
    if (!folder)
        return true;
    // Files whose name is already an image of the project are passed over.
    ShowImportWindow(ImportOfFolder(*folder, Behavior::AddNew));
    return true;
}

bool ImagesMenuCommands::_ImagesCopyListForLightroom_Action() {
    FireCommand(mBus, App::kImagesCopyListForLightroom);
    return true;
}

bool ImagesMenuCommands::_ImagesDeleteUnusedImages_Action() {
    mProjects.ImageRecords().DeleteUnusedImages();
    return true;
}

std::optional<ImagesInUse::CopyOutcome>
ImagesMenuCommands::CopyImagesInUse(const std::vector<std::string>& paths,
                                    const platform::FolderItem& target) {
    RunningWork::Note note;
    note.Kind = FileCopyTask::kRecordKind;
    note.Place = target.NativePathText();
    note.Total = static_cast<int>(paths.size());
    note.Module = mProjects.Work().Module();
    note.Words = Extensions::ReplaceFirst(
        Extensions::ReplaceFirst(paths.size() == 1 ? kCopyingImagesInUseOne : kCopyingImagesInUse, "{0}",
                                 std::to_string(paths.size())),
        "{1}", note.Place);
    note.Items = paths;
    const auto record = mProjects.Work().Enter(std::move(note));
    std::atomic<bool> stop{false};
    std::atomic<bool> ended{false};
    ImagesInUse::CopyOutcome outcome;
    {
        // Off the main thread, the window following it; the thread is joined before it goes.
        platform::Thread copier("ImagesInUseCopy");
        copier.Start([&](std::stop_token) {
            outcome = ImagesInUse::CopyFiles(paths, target, *record, stop);
            ended = true;
        });
        WorkWindow window(*record, App::kImagesExportImagesInAlbum,
                          Extensions::ReplaceFirst(kCopyingImagesInUseText, "{0}", target.NativePathText()),
                          WorkWindow::Stopping::ByThePhotographer);
        window.ShowUntil([&] {
            if (window.StopPressed())
                stop = true;
            return ended.load();
        });
        copier.Join();
    }
    // Cut short by the program's end: the note stays, for the next start to tell.
    if (record->StopAsked()) {
        record->Ended(false);
        return std::nullopt;
    }
    record->Ended(outcome.handled == outcome.total);
    return outcome;
}

bool ImagesMenuCommands::_ImagesExportImagesInAlbum_Action() {
    // Without a current sub-project there is nothing in use to export.
    const auto subProject = mProjects.SubProjectList().Current();
    if (!subProject)
        return true;
    const auto target = AskForFolder();
    if (!target)
        return true;
    const auto paths = UsageKeys(*subProject, "FolderPath");
    if (paths.empty()) {
        platform::Dialogs().ShowMessage(kNoImagesCanceling);
        return true;
    }
    const auto outcome = CopyImagesInUse(paths, *target);
    if (!outcome)
        return true;
    if (outcome->handled < outcome->total) {
        platform::Dialogs().ShowMessage(
            Extensions::ReplaceFirst(
                Extensions::ReplaceFirst(kImagesCopyStopped, "{0}", std::to_string(outcome->handled)), "{1}",
                std::to_string(outcome->total)),
            Extensions::ReplaceFirst(kImagesCopyStoppedWhere, "{0}", target->NativePathText()));
        return true;
    }
    if (outcome->notCopied == 0) {
        platform::Dialogs().ShowMessage(Extensions::ReplaceFirst(
            Extensions::ReplaceFirst(kAllImagesCopied, "{0}", subProject->Name), "{1}", target->Name()));
        return true;
    }
    std::string message = Extensions::ReplaceFirst(kNumImagesCopied, "{0}",
                                                   std::to_string(outcome->total - outcome->notCopied));
    message = Extensions::ReplaceFirst(message, "{1}", std::to_string(outcome->total));
    message = Extensions::ReplaceFirst(message, "{2}", subProject->Name);
    platform::Dialogs().ShowMessage(Extensions::ReplaceFirst(message, "{3}", target->Name()));
    return true;
}

bool ImagesMenuCommands::_ImagesExportListOfImagesInAlbum_Action() {
    const auto subProject = mProjects.SubProjectList().Current();
    if (!mProjects.CurrentProject() || !subProject)
        return true;
    // Offered as a name only; the photographer's folder is chosen in the dialog.
    std::string suggested = mProjects.CurrentProject()->Name + " - " + subProject->Name + ".csv";
    std::replace(suggested.begin(), suggested.end(), '/', '-');
    const auto chosen =
        platform::Dialogs().ChooseSaveFile(App::kImagesExportListOfImagesInAlbum, suggested, ".csv");
    if (!chosen || chosen->empty())
        return true;
    const auto names = UsageKeys(*subProject, "FileName");
    if (names.empty()) {
        platform::Dialogs().ShowMessage(kNoImagesCanceling);
        return true;
    }
    try {
        ReplacingFile file{std::filesystem::path(*chosen)};
        const std::string text = ImagesInUse::ListText(names);
        if (std::fwrite(text.data(), 1, text.size(), file.Stream()) != text.size())
            throw FException("Could not write " + *chosen);
        file.Commit();
    } catch (const FException& e) {
        AppLog::Error(this, e.Message());
        platform::Dialogs().ShowMessage(kCouldNotWriteList, e.Message());
    }
    return true;
}

bool ImagesMenuCommands::_ImagesFindImages_Action() {
    mProjects.SaveProject("Saving");
    MainTopBar::Instance().LaunchImageFinder(false);
    return true;
}

bool ImagesMenuCommands::_ImagesNewProjectFromImages_Action() {
    mProjects.SaveProject("Saving");
    MainTopBar::Instance().LaunchImageFinder(true);
    return true;
}

bool ImagesMenuCommands::_ImagesReadMetaData_Action() {
    if (mProjects.CurrentProject())
        mProjects.ImageRecords().ReadImageMetaData(mProjects.Images());
    return true;
}

bool ImagesMenuCommands::_ImagesWriteMetaData_Action() {
    if (mProjects.CurrentProject())
        mProjects.ImageRecords().WriteImageMetaData(mProjects.Images());
    return true;
}

bool ImagesMenuCommands::_ImagesRebuildProxyImages_Action() {
    std::vector<platform::FolderItem> files;
    for (const auto& image : mProjects.Images())
        if (image && Extensions::PathExists(image->FolderPath()))
            files.emplace_back(image->FolderPath());
    if (files.empty())
        return true;
    // Forced: every listed image is rebuilt from its file, whatever its dates.
    ShowImportWindow({std::move(files), Behavior::UpdateOnly, true, false});
    return true;
}

bool ImagesMenuCommands::_ImagesReSyncImages_Action() {
    const auto folder = AskForFolder(ImagesInUse::ReSyncStartFolder(mProjects.Images()));
    if (!folder)
        return true;
    auto queue = ImagesInUse::FilesToReSync(*folder, mProjects.ImageRecords().GetImagesByName());
    if (queue.empty()) {
        platform::Dialogs().ShowMessage(kNoImagesFound);
        return true;
    }
    ShowImportWindow({std::move(queue), Behavior::UpdateOnly, false, false});
    return true;
}
