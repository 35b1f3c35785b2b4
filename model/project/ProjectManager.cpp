#include "model/project/ProjectManager.h"

#include "core/log/AppLog.h"
#include "model/project/Image.h"
#include "persistence/settings/SettingsManager.h"

namespace {
std::unique_ptr<ProjectManager>& Current() {
    static std::unique_ptr<ProjectManager> manager;
    return manager;
}

bool IsKind(const std::shared_ptr<ProjectItem>& item, GlobalDefs::EnumSubProjects kind) {
    return item && item->ItemType == kind;
}
} // namespace

ProjectManager& ProjectManager::Instance() {
    auto& manager = Current();
    if (!manager)
        manager.reset(new ProjectManager());
    return *manager;
}

void ProjectManager::Reset() {
    Current().reset();
}

ProjectManager::ProjectManager() {
    SubscribeImageEvents();
    AutosaveTimer.SetAction([this] { Autosave(); });
    AutosaveTimer.SetPeriod(kAutosavePeriod);
    AutosaveTimer.SetMode(platform::Timer::Mode::Multiple);
    ThumbLoadTimer.SetAction([this] { ThumbLoadTimerAction(); });
    ThumbLoadTimer.SetPeriod(kThumbLoadPeriod);
    ThumbLoadTimer.SetMode(platform::Timer::Mode::Multiple);
    OpenProjectFile = [this](const platform::FolderItem& file) { return Open(file, true); };
    UnloadOpenProject = [this] { UnloadProject(); };
    Shell.ImportProject = [this](const platform::FolderItem& file) { return ImportProject(file); };
}

ProjectManager::~ProjectManager() = default;

void ProjectManager::FinishSettingCurrentProject(std::shared_ptr<ProjectPreview> preview) {
    mCurrentProjectPreview = std::move(preview);
    DisallowExport = false;
}

void ProjectManager::SetCurrentProjectPreview(std::shared_ptr<ProjectPreview> value) {
    mCurrentProjectPreview = std::move(value);
    DisallowExport = false;
}

void ProjectManager::SetCurrentSubproject(std::shared_ptr<ProjectItem> value) {
    mCurrentSubproject = std::move(value);
    if (mCurrentSubproject)
        DisallowExport = false;
}

std::shared_ptr<ProjectItem> ProjectManager::CurrentAlbum() const {
    return IsKind(mCurrentSubproject, GlobalDefs::EnumSubProjects::Album) ? mCurrentSubproject : nullptr;
}

std::shared_ptr<ProjectItem> ProjectManager::CurrentBrander() const {
    return IsKind(mCurrentSubproject, GlobalDefs::EnumSubProjects::ImageBrander) ? mCurrentSubproject
                                                                                 : nullptr;
}

std::shared_ptr<ProjectItem> ProjectManager::CurrentCollage() const {
    return IsKind(mCurrentSubproject, GlobalDefs::EnumSubProjects::BlogCollage) ? mCurrentSubproject
                                                                                : nullptr;
}

std::shared_ptr<ProjectItem> ProjectManager::CurrentGallery() const {
    return IsKind(mCurrentSubproject, GlobalDefs::EnumSubProjects::Gallery) ? mCurrentSubproject : nullptr;
}

std::shared_ptr<ProjectItem> ProjectManager::GetCurrentProjectItem(const Guid& id) const {
    if (mCurrentSubproject && mCurrentSubproject->Id() == id)
        return mCurrentSubproject;
    return nullptr;
}

ProjectManager::SubProjectMapping& ProjectManager::SubProjectMap() {
    if (!mSubProjectMap)
        mSubProjectMap = std::make_shared<SubProjectMapping>();
    return *mSubProjectMap;
}

std::string ProjectManager::ExportProfile() const {
    return mExportProfile.empty() ? GetColorProfile() : mExportProfile;
}

std::shared_ptr<PrintSize> ProjectManager::GetPrintSize(const Guid& id) const {
    if (id.IsEmpty())
        return nullptr;
    if (mPrintSizeLookup)
        return mPrintSizeLookup(id);
    return SettingsManager::Instance().GetPrintSize(id);
}
