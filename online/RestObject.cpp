#include "online/RestObject.h"

#include "core/types/TextCompare.h"
#include "platform/ClassName.h"

#include <mutex>

namespace {

std::mutex gMissingMutex;
std::map<std::string, bool> gMissingJSONKeys;

} // namespace

void RestObject::FromJSON(const platform::JSONItem& item) {
    if (!item.IsObject())
        throw platform::JSONException("a record can only be read from a JSON object");
    for (const auto& name : item.Names())
        SetPropertyByAttribute(name, item.Value(name));
}

platform::JSONItem RestObject::ToJSON() const {
    platform::JSONItem object = platform::JSONItem::MakeObject();
    for (const auto& property : JsonProperties())
        object.SetValue(property.Key, property.Get(*this));
    return object;
}

void RestObject::SetPropertyByAttribute(const std::string& key, const platform::JSONItem& value) {
    bool matched = false;
    // Every property declared with the key receives the value, not only the first.
    for (const auto& property : JsonProperties()) {
        if (!EqualsIgnoringCase(property.Key, key))
            continue;
        matched = true;
        if (property.Kept)
            property.Set(*this, value);
    }
    if (matched)
        return;
    std::lock_guard lock(gMissingMutex);
    gMissingJSONKeys.try_emplace(platform::ClassNameOf(*this) + "-" + key, true);
}

std::map<std::string, bool> RestObject::MissingJSONKeys() {
    std::lock_guard lock(gMissingMutex);
    return gMissingJSONKeys;
}

void RestObject::SetMissingJSONKeys(std::map<std::string, bool> registry) {
    std::lock_guard lock(gMissingMutex);
    gMissingJSONKeys = std::move(registry);
}
