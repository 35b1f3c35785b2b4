#include "model/project/Project.h"

#include "core/reflection/PropertyDeclarations.h"
#include "persistence/engine/ColumnAttributes.h"

#include <iterator>
#include <vector>

using namespace Introspection;

Project::Project(PersistenceManager& engine) : PersistentObject(engine) {}

Project::Project(PersistenceManager& engine, Guid id) : PersistentObject(engine, std::move(id)) {}

Project::Project(PersistenceManager& engine, std::string name)
    : PersistentObject(engine), Name(std::move(name)) {}

const TypeInfo& Project::ClassInfo() {
    static const TypeInfo info("Project", &PersistentObject::ClassInfo(), {{"table", kTable}},
                               {Property("CreatedBy", &Project::CreatedBy, Column("CreatedBy")),
                                Property("CreatedDate", &Project::CreatedDate, Column("CreateDate")),
                                Property("Desc", &Project::Desc, Column("Desc")),
                                Property("LastModified", &Project::LastModified, Column("LastModified")),
                                Property("Name", &Project::Name, Column("Name")),
                                Property("Thumb", &Project::Thumb, Column("Thumb"))},
                               StoredFactory<Project>());
    return info;
}

PersistentObject::PropertyMap Project::ToPropertyMap(bool forUpdate) const {
    auto map = PersistentObject::ToPropertyMap(forUpdate);
    const auto unknown = [this](const std::string& column) {
        return (column == "CreateDate" && !CreatedDate) || (column == "CreatedBy" && CreatedBy.IsEmpty());
    };
    for (auto it = map.begin(); it != map.end();) {
        std::erase_if(it->second, [&](const auto& entry) { return unknown(entry.first); });
        it = it->second.empty() ? map.erase(it) : std::next(it);
    }
    return map;
}
