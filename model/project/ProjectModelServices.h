#pragma once
// The project model's stored classes as the persistence engine sees them: the records its
// project queries make from rows (projects, images, sub-projects), the files of projects, and
// which stored objects are projects, so that a new project's database file is created before
// its first save. Registered once at start-up.
#include "persistence/databases/ProjectModelAccess.h"

#include <functional>
#include <memory>

class ProjectModelServices : public IProjectModel {
public:
    // Makes the record of one stored sub-project row, stored through `engine`.
    using ProjectItemFactory = std::function<std::shared_ptr<PersistentObject>(PersistenceManager& engine)>;

    explicit ProjectModelServices(ProjectItemFactory newProjectItem);

    // Registers the project and image classes and installs the services with the persistence
    // engine and the database manager.
    static void Register(ProjectItemFactory newProjectItem);
    static void Unregister();

    std::shared_ptr<PersistentObject> NewProject(PersistenceManager& engine) override;
    // Raises FException when no sub-project factory was given.
    std::shared_ptr<PersistentObject> NewProjectItem(PersistenceManager& engine) override;
    std::shared_ptr<PersistentObject> NewImage(PersistenceManager& engine) override;

    std::filesystem::path ProjectDbFile(const PersistentObject& project) override;
    void SetProjectDbFile(PersistentObject& project, const std::filesystem::path& file) override;
    std::string ProjectName(const PersistentObject& project) override;
    std::optional<Date> ProjectLastModified(const PersistentObject& project) override;

    void SetImageKeywords(PersistentObject& image,
                          std::vector<std::shared_ptr<PersistentObject>> keywords) override;
    void SetImageGroups(PersistentObject& image, std::vector<Guid> groups) override;

private:
    ProjectItemFactory mNewProjectItem;
};
