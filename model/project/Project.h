#pragma once
// The record of one project: the one row of table "Project" in the project's own database file.
// The file itself is known only to whoever created or read the record; it is not stored.
#include "core/types/Date.h"
#include "core/types/Guid.h"
#include "persistence/engine/PersistentObject.h"
#include "platform/FolderItem.h"
#include "platform/Picture.h"

#include <memory>
#include <optional>
#include <string>

class Project : public PersistentObject {
public:
    inline static constexpr const char* kTable = "Project";
    inline static constexpr const char* kTheProjectsDetails = "the project's details";
    // The description of a new project.
    inline static constexpr const char* kNewDescription = ".";

    explicit Project(PersistenceManager& engine); // a new random Id
    // The record of the row with that Id, to be filled by a load.
    Project(PersistenceManager& engine, Guid id);
    // A new project of that name, with a new random Id.
    Project(PersistenceManager& engine, std::string name);

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }
    std::string ChangeDescription() const override { return kTheProjectsDetails; }

    // A creation date or creator the record does not know is left out of the write: the new
    // file's first row holds the creation date, and saving the record must not blank it.
    PropertyMap ToPropertyMap(bool forUpdate) const override;
    void ToRecord(platform::DatabaseRecord& record) const override { RecordFromPropertyMap(record); }

    // The creator as stored; the empty id on a new record.
    Guid CreatedBy{true};
    // Stored in column "CreateDate".
    std::optional<Date> CreatedDate;
    std::string Desc = kNewDescription;
    std::optional<Date> LastModified;
    std::string Name;
    std::optional<platform::FolderItem> ProjectDbFile;
    std::shared_ptr<platform::Picture> Thumb;
};
