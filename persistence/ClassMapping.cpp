#include "persistence/ClassMapping.h"
#include "persistence/PersistentObject.h"

#include <memory>
#include <mutex>
#include <unordered_map>

using namespace Introspection;

ClassMapping::ClassMapping(const TypeInfo& type)
    : mTable(GetAttribute(type.GetAttributes(), "table").ToText()) {
    for (const PropertyInfo* property : type.GetProperties()) {
        const auto& attributes = property->GetAttributes();
        if (ContainsAttribute(attributes, "column")) {
            ColumnMapping column;
            column.property = property;
            column.column = property->AttributeText("column");
            column.kind = PersistentObject::GetSqlType(property->PropertyType());
            column.hasLazy = ContainsAttribute(attributes, "lazy");
            column.lazy = GetAttribute(attributes, "lazy").ToBoolean();
            column.neverUpdate = ContainsAttribute(attributes, "neverUpdate");
            mColumns.push_back(std::move(column));
        }
        if (ContainsAttribute(attributes, "persist", true)) {
            mPersisted.push_back(property);
            if (!ContainsAttribute(attributes, "lazy", true))
                mCopied.push_back(property);
        }
        if (ContainsAttribute(attributes, "childTable"))
            mChildren.push_back(property);
    }
}

const ClassMapping& ClassMapping::For(const TypeInfo& type) {
    static std::mutex mutex;
    static std::unordered_map<const TypeInfo*, std::unique_ptr<const ClassMapping>> mappings;
    {
        std::lock_guard guard(mutex);
        if (auto found = mappings.find(&type); found != mappings.end())
            return *found->second;
    }
    // Built outside the lock: an unhandled column type raises, and FException logs.
    std::unique_ptr<const ClassMapping> mapping(new ClassMapping(type));
    std::lock_guard guard(mutex);
    auto [entry, added] = mappings.emplace(&type, std::move(mapping));
    return *entry->second;
}
