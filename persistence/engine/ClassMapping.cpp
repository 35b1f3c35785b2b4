#include "persistence/engine/ClassMapping.h"
#include "core/types/FException.h"
#include "persistence/engine/PersistentObject.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

using namespace Introspection;

ClassMapping::ClassMapping(const TypeInfo& type)
    : mTable(GetAttribute(type.GetAttributes(), "table").ToText()) {
    bool hasParentIdColumn = false;
    for (const PropertyInfo* property : type.GetProperties()) {
        const auto& attributes = property->GetAttributes();
        if (ContainsAttribute(attributes, "column")) {
            ColumnMapping column;
            column.property = property;
            column.column = property->AttributeText("column");
            const auto& type = property->PropertyType();
            column.kind = PersistentObject::GetSqlType(type);
            if (type.kind == TypeKind::Enumeration)
                column.form = ColumnForm::EnumNumber;
            else if (type.kind == TypeKind::Class && type.FullName() == "Guid")
                column.form = ColumnForm::GuidText;
            column.hasLazy = ContainsAttribute(attributes, "lazy");
            column.lazy = GetAttribute(attributes, "lazy").ToBoolean();
            column.neverUpdate = ContainsAttribute(attributes, "neverUpdate");
            column.kept = ContainsAttribute(attributes, "persist", true) &&
                          !ContainsAttribute(attributes, "lazy", true);
            mColumns.push_back(std::move(column));
        }
        if (ContainsAttribute(attributes, "persist", true)) {
            mPersisted.push_back(property);
            if (!ContainsAttribute(attributes, "lazy", true))
                mCopied.push_back(property);
        }
        if (ContainsAttribute(attributes, "childTable")) {
            mChildren.push_back(property);
            ChildMapping child;
            child.property = property;
            child.imageParent = ContainsAttribute(attributes, "imageParent");
            child.hasParentIdColumn = ContainsAttribute(attributes, "parentIdColumn");
            child.parentIdColumn = property->AttributeText("parentIdColumn");
            const auto tables = property->AttributeText("childTable");
            for (std::size_t start = 0;;) {
                const auto comma = tables.find(',', start);
                child.tables.push_back(tables.substr(start, comma - start));
                if (comma == std::string::npos)
                    break;
                start = comma + 1;
            }
            mChildLinks.push_back(std::move(child));
        }
        if (ContainsAttribute(attributes, "parentIdColumn"))
            hasParentIdColumn = true;
        if (ContainsAttribute(attributes, "sortIndex"))
            mSortIndexes.push_back(property);
    }
    mHasStoredChildren = !mChildren.empty() && hasParentIdColumn;
    if (!mSortIndexes.empty())
        mSortIndex = mSortIndexes.front();
    for (const auto& column : mColumns)
        mReadOrder.push_back(&column);
    std::stable_sort(mReadOrder.begin(), mReadOrder.end(),
                     [](const ColumnMapping* a, const ColumnMapping* b) { return a->kind < b->kind; });
    for (std::size_t i = 0; i < mColumns.size() && mColumnsDistinct; ++i)
        for (std::size_t j = i + 1; j < mColumns.size(); ++j)
            if (mColumns[i].column == mColumns[j].column)
                mColumnsDistinct = false;
}

PersistentObject* StoredChildIn(const Variant& value, const PropertyInfo& property) {
    const auto* object = value.Get<Variant::ObjectRef>();
    auto* stored = object && *object ? AsStoredObject(**object) : nullptr;
    if (stored == nullptr && !value.IsNil())
        throw FException("Illegal cast: a child of " + property.Name() + " is not a stored object");
    return stored;
}

std::shared_ptr<PersistentObject> StoredChild(const Variant& value, const PropertyInfo& property) {
    auto* stored = StoredChildIn(value, property);
    return stored != nullptr ? std::shared_ptr<PersistentObject>(value.ToObject(), stored) : nullptr;
}

std::vector<std::shared_ptr<PersistentObject>> StoredChildren(const Variant& value,
                                                              const PropertyInfo& property) {
    std::vector<std::shared_ptr<PersistentObject>> children;
    if (const auto* items = value.Get<Variant::Array>()) {
        children.reserve(items->size());
        for (const auto& item : *items) {
            if (auto child = StoredChild(item, property))
                children.push_back(std::move(child));
        }
    } else if (auto child = StoredChild(value, property)) {
        children.push_back(std::move(child));
    }
    return children;
}

void ForEachInGraph(const std::shared_ptr<PersistentObject>& root,
                    const std::function<void(const std::shared_ptr<PersistentObject>&)>& visit) {
    // An object reached twice (an image shown by two frames) is visited once.
    std::unordered_set<const PersistentObject*> seen;
    std::vector<std::shared_ptr<PersistentObject>> pending;
    if (root)
        pending.push_back(root);
    while (!pending.empty()) {
        auto object = std::move(pending.back());
        pending.pop_back();
        if (!seen.insert(object.get()).second)
            continue;
        visit(object);
        const auto& children = ClassMapping::For(object->GetTypeInfo()).Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            auto below = StoredChildren((*it)->Value(*object), **it);
            pending.insert(pending.end(), std::make_move_iterator(below.rbegin()),
                           std::make_move_iterator(below.rend()));
        }
    }
}

const ClassMapping& ClassMapping::For(const TypeInfo& type) {
    // Mappings are never taken away, so each thread keeps the last it was given: reading a
    // project's records asks for the same class's mapping twice an object on every reader.
    thread_local const TypeInfo* lastType = nullptr;
    thread_local const ClassMapping* lastMapping = nullptr;
    if (lastType == &type)
        return *lastMapping;
    static std::mutex mutex;
    static std::unordered_map<const TypeInfo*, std::unique_ptr<const ClassMapping>> mappings;
    {
        std::lock_guard guard(mutex);
        if (auto found = mappings.find(&type); found != mappings.end()) {
            lastType = &type;
            lastMapping = found->second.get();
            return *lastMapping;
        }
    }
    // Built outside the lock: an unhandled column type raises, and FException logs.
    std::unique_ptr<const ClassMapping> mapping(new ClassMapping(type));
    std::lock_guard guard(mutex);
    auto [entry, added] = mappings.emplace(&type, std::move(mapping));
    lastType = &type;
    lastMapping = entry->second.get();
    return *lastMapping;
}
