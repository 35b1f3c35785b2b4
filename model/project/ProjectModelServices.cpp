#include "model/project/ProjectModelServices.h"

#include "core/types/FException.h"
#include "core/types/InstanceFactory.h"
#include "model/project/Image.h"
#include "model/project/Project.h"
#include "persistence/databases/DatabaseManager.h"

namespace {

template <class T> T& As(PersistentObject& object, const char* what) {
    auto* typed = dynamic_cast<T*>(&object);
    if (typed == nullptr)
        throw FException(std::string("Illegal cast: ") + object.GetTypeInfo().FullName() + " is not " + what);
    return *typed;
}

template <class T> const T& As(const PersistentObject& object, const char* what) {
    return As<T>(const_cast<PersistentObject&>(object), what);
}

// What the database manager writes into the first row of a new project's file.
std::optional<ProjectFileInfo> DescribeProject(PersistentObject& object) {
    const auto* project = dynamic_cast<const Project*>(&object);
    if (project == nullptr)
        return std::nullopt;
    ProjectFileInfo info;
    info.ProjectDbFile = project->ProjectDbFile;
    info.Id = project->Id();
    info.Name = project->Name;
    info.Desc = project->Desc;
    info.Thumb = project->Thumb;
    return info;
}

} // namespace

ProjectModelServices::ProjectModelServices(ProjectItemFactory newProjectItem)
    : mNewProjectItem(std::move(newProjectItem)) {}

void ProjectModelServices::Register(ProjectItemFactory newProjectItem) {
    GlobalDefs::RegisterClass(Project::ClassInfo());
    GlobalDefs::RegisterClass(Image::ClassInfo());
    SetProjectModel(std::make_shared<ProjectModelServices>(std::move(newProjectItem)));
    DatabaseManager::SetProjectDescriber(DescribeProject);
}

void ProjectModelServices::Unregister() {
    SetProjectModel(nullptr);
    DatabaseManager::SetProjectDescriber(nullptr);
    GlobalDefs::UnregisterClass(Image::ClassInfo().FullName());
    GlobalDefs::UnregisterClass(Project::ClassInfo().FullName());
}

std::shared_ptr<PersistentObject> ProjectModelServices::NewProject(PersistenceManager& engine) {
    return std::make_shared<Project>(engine);
}

std::shared_ptr<PersistentObject> ProjectModelServices::NewProjectItem(PersistenceManager& engine) {
    if (!mNewProjectItem)
        throw FException("No sub-project record class is registered");
    return mNewProjectItem(engine);
}

std::shared_ptr<PersistentObject> ProjectModelServices::NewImage(PersistenceManager& engine) {
    return std::make_shared<Image>(engine);
}

std::filesystem::path ProjectModelServices::ProjectDbFile(const PersistentObject& project) {
    const auto& file = As<Project>(project, "a Project").ProjectDbFile;
    return file ? file->NativePath() : std::filesystem::path();
}

void ProjectModelServices::SetProjectDbFile(PersistentObject& project, const std::filesystem::path& file) {
    As<Project>(project, "a Project").ProjectDbFile = platform::FolderItem(file);
}

std::string ProjectModelServices::ProjectName(const PersistentObject& project) {
    return As<Project>(project, "a Project").Name;
}

std::optional<Date> ProjectModelServices::ProjectLastModified(const PersistentObject& project) {
    return As<Project>(project, "a Project").LastModified;
}

void ProjectModelServices::SetImageKeywords(PersistentObject& image,
                                            std::vector<std::shared_ptr<PersistentObject>> keywords) {
    As<Image>(image, "an Image").SetKeywords(std::move(keywords));
}

void ProjectModelServices::SetImageGroups(PersistentObject& image, std::vector<Guid> groups) {
    As<Image>(image, "an Image").SetGroups(std::move(groups));
}
