#pragma once
// What the engine needs of a stored class's descriptor table, worked out once per class and
// kept for the rest of the run: its table, its columns with their kinds, and the properties
// that cloning, change tracking and the graph walks visit, each in property order.
#include "core/reflection/TypeInfo.h"
#include "persistence/engine/SqlDataType.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

class PersistentObject;

// How a property's value becomes the value its column stores, besides the column kind.
enum class ColumnForm {
    AsIs,       // a primitive, a date, a picture or a variant
    GuidText,   // a Guid, stored as its text
    EnumNumber, // an enumeration, stored as its integer
};

struct ColumnMapping {
    const Introspection::PropertyInfo* property = nullptr;
    std::string column;
    GlobalDefs::EnumSqlDataType kind = GlobalDefs::EnumSqlDataType::Text;
    ColumnForm form = ColumnForm::AsIs;
    bool hasLazy = false;     // "lazy" present: written only while the value is not nil
    bool lazy = false;        // "lazy" is True: read only when a load asks for lazy columns
    bool neverUpdate = false; // "neverUpdate" present: written on insert only
    bool kept = false;        // "persist" True and "lazy" not True: a snapshot holds its value
};

// What the graph walks of a save read of one child property's attributes.
struct ChildMapping {
    const Introspection::PropertyInfo* property = nullptr;
    bool imageParent = false;        // "imageParent" present: the child is not the parent's own
    bool hasParentIdColumn = false;  // "parentIdColumn" present
    std::string parentIdColumn;      // its text
    std::vector<std::string> tables; // "childTable", split at its commas
};

class ClassMapping {
public:
    // Raises FException, every time it is asked, for a class with a column of a type that has
    // no column kind.
    static const ClassMapping& For(const Introspection::TypeInfo& type);

    const std::string& Table() const { return mTable; }
    const std::vector<ColumnMapping>& Columns() const { return mColumns; }
    // The columns in the order a read from a record sets them: by column kind, and in the order
    // declared within a kind.
    const std::vector<const ColumnMapping*>& ReadOrder() const { return mReadOrder; }
    // No two columns of the class have the same name.
    bool ColumnsDistinct() const { return mColumnsDistinct; }
    // "persist" True: the values change tracking compares.
    const std::vector<const Introspection::PropertyInfo*>& Persisted() const { return mPersisted; }
    // "persist" True and "lazy" not True: the values a clone takes.
    const std::vector<const Introspection::PropertyInfo*>& Copied() const { return mCopied; }
    // "childTable": the child object properties.
    const std::vector<const Introspection::PropertyInfo*>& Children() const { return mChildren; }
    // The same properties with the attributes the graph walks read, in the same order.
    const std::vector<ChildMapping>& ChildLinks() const { return mChildLinks; }
    // Some property carries "childTable" and some carries "parentIdColumn": the graph walks that
    // find stored children by their parent's id apply.
    bool HasStoredChildren() const { return mHasStoredChildren; }
    // The first "sortIndex" property: a child's position among its siblings; nullptr when none.
    const Introspection::PropertyInfo* SortIndex() const { return mSortIndex; }
    // Every "sortIndex" property, in property order: what giving a child its position sets.
    const std::vector<const Introspection::PropertyInfo*>& SortIndexes() const { return mSortIndexes; }

private:
    explicit ClassMapping(const Introspection::TypeInfo& type);

    std::string mTable;
    std::vector<ColumnMapping> mColumns;
    std::vector<const ColumnMapping*> mReadOrder;
    std::vector<const Introspection::PropertyInfo*> mPersisted;
    std::vector<const Introspection::PropertyInfo*> mCopied;
    std::vector<const Introspection::PropertyInfo*> mChildren;
    std::vector<ChildMapping> mChildLinks;
    bool mHasStoredChildren = false;
    bool mColumnsDistinct = true;
    const Introspection::PropertyInfo* mSortIndex = nullptr;
    std::vector<const Introspection::PropertyInfo*> mSortIndexes;
};

// The stored object that `object` is, or nullptr, as dynamic_cast gives it. The stored base of
// objects of one class lies at one distance from the start of each, so the search of the class's
// bases, which a save would make again for every child of the graph it walks, is made once for
// the objects of the two classes met last (a page's zones and texts).
template <class Object> PersistentObject* AsStoredObject(Object& object) {
    struct Place {
        const std::type_info* type = nullptr;
        std::ptrdiff_t from = 0; // where the object given lies in the whole object
        std::ptrdiff_t stored = 0;
    };
    thread_local Place known[2];
    thread_local std::size_t older = 0;
    const std::type_info& type = typeid(object);
    auto* whole = static_cast<char*>(dynamic_cast<void*>(&object));
    const auto from = reinterpret_cast<char*>(&object) - whole;
    for (const auto& place : known)
        if (place.type == &type && place.from == from)
            return reinterpret_cast<PersistentObject*>(whole + place.stored);
    auto* stored = dynamic_cast<PersistentObject*>(&object);
    if (stored != nullptr) {
        known[older] = {&type, from, reinterpret_cast<char*>(stored) - whole};
        older = 1 - older;
    }
    return stored;
}

// A child property's element as a stored object: nullptr for nil, FException for anything else.
// StoredChildIn: the object as the value holds it, for as long as the value holds it.
PersistentObject* StoredChildIn(const Variant& value, const Introspection::PropertyInfo& property);
std::shared_ptr<PersistentObject> StoredChild(const Variant& value,
                                              const Introspection::PropertyInfo& property);
// The children a child property holds: every element of an array, or the single child when set.
std::vector<std::shared_ptr<PersistentObject>> StoredChildren(const Variant& value,
                                                              const Introspection::PropertyInfo& property);
// Calls `visit` once for the object and once for every object below it through child
// properties, parents before their children.
void ForEachInGraph(const std::shared_ptr<PersistentObject>& root,
                    const std::function<void(const std::shared_ptr<PersistentObject>&)>& visit);
