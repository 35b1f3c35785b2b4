#include "persistence/engine/PersistentObject.h"
#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "persistence/engine/ClassMapping.h"

#include <typeinfo>
#include <utility>

using namespace Introspection;

namespace {

// Set while a copy that takes over its source's id is made: the first stored object constructed
// then is the copy itself, whose new random id would only be overwritten.
thread_local bool tIdComesFromSource = false;
// Set while a snapshot is made; see PersistentObject::MakingSnapshot.
thread_local bool tMakingSnapshot = false;

Guid FreshId() {
    const bool given = tIdComesFromSource;
    tIdComesFromSource = false;
    return Guid(given);
}

} // namespace

PersistentObject::PersistentObject(PersistenceManager& engine) : mId(FreshId()), mEngine(&engine) {}

PersistentObject::PersistentObject(PersistenceManager& engine, Guid id)
    : mId(std::move(id)), mEngine(&engine) {
    tIdComesFromSource = false;
}

PersistentObject::PersistentObject(StoredNowhere) : mId(FreshId()) {}

PersistentObject::PersistentObject(StoredNowhere, Guid id) : mId(std::move(id)) {
    tIdComesFromSource = false;
}

PersistentObject::~PersistentObject() = default;

const TypeInfo& PersistentObject::ClassInfo() {
    static const TypeInfo info(
        "PersistentObject", nullptr, {},
        {Property("CachedCopy", &PersistentObject::CachedCopy, &PersistentObject::SetCachedCopy),
         Property("Id", &PersistentObject::Id, &PersistentObject::SetId,
                  {{"persist", "True"}, {"column", "Id"}}),
         Property("ProjectDb", &PersistentObject::ProjectDb, &PersistentObject::SetProjectDb)},
        StoredFactory<PersistentObject>());
    return info;
}

bool PersistentObject::ContainsAttribute(const AttributeList& attributes, std::string_view name) {
    return Introspection::ContainsAttribute(attributes, name);
}

bool PersistentObject::ContainsAttribute(const AttributeList& attributes, std::string_view name,
                                         const Variant& value) {
    return Introspection::ContainsAttribute(attributes, name, value);
}

Variant PersistentObject::GetAttribute(const AttributeList& attributes, std::string_view name) {
    return Introspection::GetAttribute(attributes, name);
}

bool PersistentObject::ContainsAttribute(std::string_view name) const {
    for (const auto* property : GetTypeInfo().GetProperties()) {
        if (property->HasAttribute(name))
            return true;
    }
    return false;
}

bool PersistentObject::ContainsAttribute(std::string_view name, const Variant& value) const {
    for (const auto* property : GetTypeInfo().GetProperties()) {
        if (ContainsAttribute(property->GetAttributes(), name, value))
            return true;
    }
    return false;
}

Variant PersistentObject::GetAttribute(std::string_view name) const {
    if (auto value = GetAttribute(GetTypeInfo().GetAttributes(), name); !value.IsNil())
        return value;
    for (const auto* property : GetTypeInfo().GetProperties()) {
        if (auto value = GetAttribute(property->GetAttributes(), name); !value.IsNil())
            return value;
    }
    return Variant();
}

const std::string& PersistentObject::TableName() const {
    // As the class's mapping keeps it: a save asks for it for every row it writes.
    return ClassMapping::For(GetTypeInfo()).Table();
}

std::vector<const PropertyInfo*> PersistentObject::GetPropertiesWithAttribute(std::string_view name) const {
    std::vector<const PropertyInfo*> found;
    for (const auto* property : GetTypeInfo().GetProperties()) {
        if (property->HasAttribute(name))
            found.push_back(property);
    }
    return found;
}

void PersistentObject::SetPropertyByAttribute(std::string_view name, const Variant& value) {
    for (const auto* property : GetPropertiesWithAttribute(name))
        property->SetValue(*this, value);
}

std::shared_ptr<PersistentObject> PersistentObject::CloneInto(bool newId) const {
    const auto& type = GetTypeInfo();
    tIdComesFromSource = !newId;
    std::shared_ptr<Introspection::Reflectable> instance;
    try {
        instance = mEngine ? type.CreateInstance(*mEngine) : type.CreateInstance();
    } catch (...) {
        tIdComesFromSource = false;
        throw;
    }
    tIdComesFromSource = false;
    // A copy made by the factory of this object's own class, as every copy of a snapshot is, is
    // a stored object: its class tells so without a search of its bases.
    const Reflectable* made = instance.get();
    auto copy = made != nullptr && typeid(*made) == typeid(*this)
                    ? std::static_pointer_cast<PersistentObject>(instance)
                    : std::dynamic_pointer_cast<PersistentObject>(instance);
    if (!copy) {
        AppLog::Error(nullptr, "Cannot find a parameterless constructor");
        throw FException("Cannot find a parameterless constructor for " + type.FullName());
    }
    for (const auto* property : ClassMapping::For(type).Copied()) {
        if (newId && property->Name() == "Id")
            continue;
        property->CopyValue(*this, *copy);
    }
    return copy;
}

std::shared_ptr<PersistentObject> PersistentObject::Clone(bool newId) const {
    return CloneInto(newId);
}

bool PersistentObject::MakingSnapshot() {
    return tMakingSnapshot;
}

std::shared_ptr<PersistentObject> PersistentObject::SnapshotCopy() const {
    struct Making {
        bool before = std::exchange(tMakingSnapshot, true);
        ~Making() { tMakingSnapshot = before; }
    } making;
    return Clone(false);
}

std::shared_ptr<PersistentObject> PersistentObject::CloneDeep() const {
    auto clone = CloneInto(true);
    for (const auto* property : ClassMapping::For(GetTypeInfo()).Children()) {
        const Variant source = property->Value(*this);
        if (property->PropertyType().IsArray()) {
            Variant::Array items;
            const Variant existing = property->Value(*clone);
            if (const auto* own = existing.Get<Variant::Array>())
                items = *own;
            if (const auto* children = source.Get<Variant::Array>()) {
                for (const auto& element : *children) {
                    // A missing element has nothing to copy.
                    if (auto child = StoredChild(element, *property)) {
                        auto childClone = child->CloneDeep();
                        childClone->SetPropertyByAttribute("parentId", Variant(clone->Id()));
                        items.emplace_back(childClone);
                    }
                }
            }
            property->SetValue(*clone, Variant(std::move(items)));
        } else if (auto child = StoredChild(source, *property)) {
            auto childClone = child->CloneDeep();
            childClone->SetPropertyByAttribute("parentId", Variant(clone->Id()));
            property->SetValue(*clone, Variant(childClone));
        }
    }
    return clone;
}

void PersistentObject::CheckCachedCopyClass() const {
    if (mCachedCopy && mCachedCopy->GetTypeInfo().FullName() != GetTypeInfo().FullName()) {
        AppLog::Error(this, "Mis-Matched Types in CachedCopy");
        throw FException("Mis-Matched Types in CachedCopy");
    }
}

bool PersistentObject::Dirty() const {
    if (!mCachedCopy)
        return false;
    CheckCachedCopyClass();
    for (const auto* property : ClassMapping::For(GetTypeInfo()).Persisted()) {
        // Texts must match exactly: a change of letter case is a change.
        if (!property->Value(*this).ExactlyEquals(property->Value(*mCachedCopy)))
            return true;
    }
    return false;
}
