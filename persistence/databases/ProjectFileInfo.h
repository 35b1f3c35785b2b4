#pragma once
// What the database manager reads of a project to create and open its database file. The
// project model lives above this library; it describes its projects through this record and
// registers a describer so that the persistence engine can create a new project's file before
// the first transaction for it.
#include "core/types/Guid.h"
#include "platform/FolderItem.h"
#include "platform/Picture.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class PersistentObject;

struct ProjectFileInfo {
    std::optional<platform::FolderItem> ProjectDbFile;
    Guid Id{true};
    std::string Name;
    std::string Desc;
    std::shared_ptr<platform::Picture> Thumb;
};

// The project record of a stored object, nullopt for an object that is not a project.
using ProjectDescriber = std::function<std::optional<ProjectFileInfo>(PersistentObject&)>;
