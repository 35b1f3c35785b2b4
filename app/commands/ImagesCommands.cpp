// The commands of the Images menu: importing and updating the project's images from folders,
// bringing image records back in line with their files, metadata, the exports of the images a
// sub-project uses, and the image finder.
#include "app/App.h"
#include "app/commands/CommandEvents.h"
#include "app/commands/ImagesInUse.h"
#include "app/commands/ImportRequest.h"
#include "app/dashboard/LightroomCopyList.h"
#include "app/mainwindow/MainFrame.h"
#include "core/extensions/TextExtensions.h"
#include "core/files/Extensions.h"
#include "core/files/ReplacingFile.h"
#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "images/browser/ImageViewHostWindow.h"
#include "model/project/Image.h"
#include "model/project/Project.h"
#include "model/project/ProjectItem.h"
#include "model/project/ProjectManager.h"
#include "modules/framework/MainTopBar.h"
#include "platform/Dialogs.h"

#include <algorithm>
#include <cstdio>

namespace {

using Behavior = GlobalDefs::EnumImportBehaviorType;

constexpr const char* kChooseFolder = "Choose a folder";
constexpr const char* kCouldNotWriteList = "The list of images in use could not be written.";

std::optional<platform::FolderItem> AskForFolder() {
    const auto chosen = platform::Dialogs().ChooseFolder(kChooseFolder, {});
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

void App::ShowCopyList(const std::vector<std::shared_ptr<Image>>& images) {
    if (mCopyList)
        mCopyList->Close();
    mCopyList = std::make_unique<LightroomCopyList>(images);
    mCopyList->Show();
}

void App::ShowImageBrowser(const std::vector<std::shared_ptr<Image>>& images,
                           const std::shared_ptr<Image>& start) {
    const auto mainWindow = MainFrame::Instance();
    if (!mainWindow)
        return;
    if (!mImageBrowser) {
        mImageBrowser = ImageViewHostWindow::ImageViewHostWindow::Create(ProjectManager::Instance(), images,
                                                                         start, 0, mainWindow->Bounds());
        // The next opening makes a new window, which opens on the view used last. The main window
        // takes the keyboard back, so its shortcuts (Save, Quit) answer again.
        mImageBrowser->Closed = [this](ImageViewHostWindow::ImageViewHostWindow& closed) {
            if (mImageBrowser.get() == &closed)
                mImageBrowser.reset();
            if (const auto main = MainFrame::Instance())
                main->Window().Activate();
        };
    }
    mImageBrowser->Show();
}

bool App::_ImagesAddAndUpdateImages_Action() {
    const auto folder = AskForFolder();
    if (!folder)
        return true;
    ShowImportWindow(ImportOfFolder(*folder, Behavior::AddAndUpdate));
    return true;
}

bool App::_ImagesAddImagesToProject_Action() {
    const auto folder = AskForFolder();
    if (!folder)
        return true;
    // Files whose name is already an image of the project are passed over.
    ShowImportWindow(ImportOfFolder(*folder, Behavior::AddNew));
    return true;
}

bool App::_ImagesCopyListForLightroom_Action() {
    FireCommand(EventManager(), kImagesCopyListForLightroom);
    return true;
}

bool App::_ImagesDeleteUnusedImages_Action() {
    ProjectManager::Instance().DeleteUnusedImages();
    return true;
}

bool App::_ImagesExportImagesInAlbum_Action() {
    // Without a current sub-project there is nothing in use to export.
    const auto subProject = ProjectManager::Instance().CurrentSubproject();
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
    const auto outcome = ImagesInUse::CopyFiles(paths, *target);
    if (outcome.notCopied == 0) {
        platform::Dialogs().ShowMessage(Extensions::ReplaceFirst(
            Extensions::ReplaceFirst(kAllImagesCopied, "{0}", subProject->Name), "{1}", target->Name()));
        return true;
    }
    std::string message =
        Extensions::ReplaceFirst(kNumImagesCopied, "{0}", std::to_string(outcome.total - outcome.notCopied));
    message = Extensions::ReplaceFirst(message, "{1}", std::to_string(outcome.total));
    message = Extensions::ReplaceFirst(message, "{2}", subProject->Name);
    platform::Dialogs().ShowMessage(Extensions::ReplaceFirst(message, "{3}", target->Name()));
    return true;
}

bool App::_ImagesExportListOfImagesInAlbum_Action() {
    auto& projects = ProjectManager::Instance();
    const auto subProject = projects.CurrentSubproject();
    if (!projects.CurrentProject() || !subProject)
        return true;
    // Offered as a name only; the photographer's folder is chosen in the dialog.
    std::string suggested = projects.CurrentProject()->Name + " - " + subProject->Name + ".csv";
    std::replace(suggested.begin(), suggested.end(), '/', '-');
    const auto chosen =
        platform::Dialogs().ChooseSaveFile(kImagesExportListOfImagesInAlbum, suggested, ".csv");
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

bool App::_ImagesFindImages_Action() {
    ProjectManager::Instance().SaveProject("Saving");
    MainTopBar::Instance().LaunchImageFinder(false);
    return true;
}

bool App::_ImagesReadMetaData_Action() {
    auto& projects = ProjectManager::Instance();
    if (projects.CurrentProject())
        projects.ReadImageMetaData(projects.Images());
    return true;
}

bool App::_ImagesWriteMetaData_Action() {
    auto& projects = ProjectManager::Instance();
    if (projects.CurrentProject())
        projects.WriteImageMetaData(projects.Images());
    return true;
}

bool App::_ImagesRebuildProxyImages_Action() {
    std::vector<platform::FolderItem> files;
    for (const auto& image : ProjectManager::Instance().Images())
        if (image && Extensions::PathExists(image->FolderPath()))
            files.emplace_back(image->FolderPath());
    if (files.empty())
        return true;
    // Forced: every listed image is rebuilt from its file, whatever its dates.
    ShowImportWindow({std::move(files), Behavior::UpdateOnly, true, false});
    return true;
}

bool App::_ImagesReSyncImages_Action() {
    const auto folder = AskForFolder();
    if (!folder)
        return true;
    auto queue = ImagesInUse::FilesToReSync(*folder, ProjectManager::Instance().GetImagesByName());
    if (queue.empty()) {
        platform::Dialogs().ShowMessage(kNoImagesFound);
        return true;
    }
    ShowImportWindow({std::move(queue), Behavior::UpdateOnly, false, false});
    return true;
}
