#include "online/service/RestObject.h"

#include "core/types/TextCompare.h"

#include <mutex>

namespace {

using Introspection::PropertyInfo;

std::mutex gMissingMutex;
std::map<std::string, bool> gMissingJSONKeys;

bool IsJson(const Introspection::AttributeInfo& attribute) {
    return EqualsIgnoringCase(attribute.Name, RestObject::kJsonAttribute);
}

bool IsJsonItem(const Introspection::AttributeInfo& attribute) {
    return EqualsIgnoringCase(attribute.Name, RestObject::kJsonItemAttribute);
}

// A JSON value as the property's declared type holds it; null gives the type's empty value.
// Enumerations travel as their integer value.
bool IsEnumeration(const PropertyInfo& property) {
    return property.PropertyType().kind == Introspection::TypeKind::Enumeration;
}

Variant ToPropertyValue(const PropertyInfo& property, const platform::JSONItem& value) {
    const std::string_view type = property.PropertyType().fullName;
    if (IsEnumeration(property))
        return Variant(value.ToInt32());
    if (type == "Boolean")
        return Variant(value.ToBoolean());
    if (type == "Int32")
        return Variant(value.ToInt32());
    if (type == "Int64")
        return Variant(value.ToInt64());
    if (type == "Double")
        return Variant(value.ToDouble());
    return Variant(value.ToText());
}

platform::JSONItem ToJsonValue(const PropertyInfo& property, const Variant& value) {
    const std::string_view type = property.PropertyType().fullName;
    if (IsEnumeration(property))
        return platform::JSONItem(value.ToInt32());
    if (type == "Boolean")
        return platform::JSONItem(value.ToBoolean());
    if (type == "Int32")
        return platform::JSONItem(value.ToInt32());
    if (type == "Int64")
        return platform::JSONItem(value.ToInt64());
    if (type == "Double")
        return platform::JSONItem(value.ToDouble());
    return platform::JSONItem(value.ToText());
}

// A new record of the property's class filled from the value; none when the value is no object.
std::shared_ptr<RestObject> NestedRecord(const PropertyInfo& property, const platform::JSONItem& value) {
    const auto classInfo = property.PropertyType().elementClass;
    if (!value.IsObject() || classInfo == nullptr)
        return nullptr;
    auto record = std::dynamic_pointer_cast<RestObject>(classInfo().CreateInstance());
    if (record)
        record->FromJSON(value);
    return record;
}

} // namespace

const Introspection::TypeInfo& RestObject::ClassInfo() {
    static const Introspection::TypeInfo info("RestObject", nullptr, {}, {});
    return info;
}

void RestObject::FromJSON(const platform::JSONItem& item) {
    if (!item.IsObject())
        throw platform::JSONException("a record can only be read from a JSON object");
    for (const auto& name : item.Names())
        SetPropertyByAttribute(name, item.Value(name));
}

platform::JSONItem RestObject::ToJSON() const {
    platform::JSONItem object = platform::JSONItem::MakeObject();
    for (const PropertyInfo* property : GetTypeInfo().GetProperties()) {
        for (const auto& attribute : property->GetAttributes()) {
            if (IsJson(attribute)) {
                object.SetValue(attribute.Value.ToText(), ToJsonValue(*property, property->Value(*this)));
            } else if (IsJsonItem(attribute)) {
                const auto nested = std::dynamic_pointer_cast<RestObject>(property->Value(*this).ToObject());
                object.SetValue(attribute.Value.ToText(), nested ? nested->ToJSON() : platform::JSONItem());
            }
        }
    }
    return object;
}

void RestObject::SetPropertyByAttribute(const std::string& key, const platform::JSONItem& value) {
    bool matched = false;
    // Every property declared with the key receives the value, not only the first.
    for (const PropertyInfo* property : GetTypeInfo().GetProperties()) {
        for (const auto& attribute : property->GetAttributes()) {
            const bool plain = IsJson(attribute);
            if ((!plain && !IsJsonItem(attribute)) || !EqualsIgnoringCase(attribute.Value.ToText(), key))
                continue;
            matched = true;
            if (!property->AttributeIsTrue(kSecretAttribute)) {
                if (plain)
                    property->SetValue(*this, ToPropertyValue(*property, value));
                else
                    property->SetValue(*this, Variant(NestedRecord(*property, value)));
            }
            break;
        }
    }
    if (matched)
        return;
    std::lock_guard lock(gMissingMutex);
    if (gMissingJSONKeys.size() < kMaxMissingJSONKeys)
        gMissingJSONKeys.try_emplace(GetTypeInfo().FullName() + "-" + key.substr(0, kMaxMissingKeyLength),
                                     true);
}

std::map<std::string, bool> RestObject::MissingJSONKeys() {
    std::lock_guard lock(gMissingMutex);
    return gMissingJSONKeys;
}

void RestObject::SetMissingJSONKeys(std::map<std::string, bool> registry) {
    std::lock_guard lock(gMissingMutex);
    gMissingJSONKeys = std::move(registry);
}
