#pragma once
// What the project queries need of the project model's stored classes (the project record, its
// sub-projects and its images) and of the keyword catalogue. Those classes live above the
// persistence engine; the model and the keyword manager register these services at start-up.
#include "core/types/Date.h"
#include "core/types/Guid.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class PersistenceManager;
class PersistentObject;

class IProjectModel {
public:
    virtual ~IProjectModel() = default;

    // New objects of the model's stored classes, each with a new Id, stored through `engine`.
    virtual std::shared_ptr<PersistentObject> NewProject(PersistenceManager& engine) = 0;
    virtual std::shared_ptr<PersistentObject> NewProjectItem(PersistenceManager& engine) = 0;
    virtual std::shared_ptr<PersistentObject> NewImage(PersistenceManager& engine) = 0;

    // The project's database file, which is not stored in its row.
    virtual std::filesystem::path ProjectDbFile(const PersistentObject& project) = 0;
    virtual void SetProjectDbFile(PersistentObject& project, const std::filesystem::path& file) = 0;
    virtual std::string ProjectName(const PersistentObject& project) = 0;
    virtual std::optional<Date> ProjectLastModified(const PersistentObject& project) = 0;

    // An image's keywords (the keyword catalogue's own objects) and the ids of its groups.
    virtual void SetImageKeywords(PersistentObject& image,
                                  std::vector<std::shared_ptr<PersistentObject>> keywords) = 0;
    virtual void SetImageGroups(PersistentObject& image, std::vector<Guid> groups) = 0;
};

// The registered model. Raises FException when nothing is registered.
IProjectModel& ProjectModel();
// nullptr unregisters.
void SetProjectModel(std::shared_ptr<IProjectModel> model);

// The keyword catalogue's keyword of an id; nullptr when it holds none. It reads no database.
using KeywordTranslator = std::function<std::shared_ptr<PersistentObject>(const Guid& id)>;
// The managed keyword of the id; nullptr when none is registered or the catalogue has none.
std::shared_ptr<PersistentObject> TranslateToManagedKeyword(const Guid& id);
// An empty function unregisters.
void SetKeywordTranslator(KeywordTranslator translator);
