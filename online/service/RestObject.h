#pragma once
// Base of every record exchanged with the online service as JSON. A record class marks each
// property that travels in its descriptor table with one attribute: "json" = key for a value
// (Boolean, Int32, Int64, Double, String), "jsonItem" = key for a nested record. FromJSON and
// ToJSON work from the table alone. A property marked "secret" = "True" is written but never
// filled from input: a password hash or salt the service sends back does not stay in memory.
//
// Attribute names and keys match without regard to letter case; keys are written exactly as
// declared. An input key that no property claims is remembered in the process-wide
// MissingJSONKeys registry as "<class name>-<key>", the key cut to kMaxMissingKeyLength bytes;
// once the registry holds kMaxMissingJSONKeys entries it takes no more, so a server that sends
// ever new keys cannot make it grow without end.
#include "core/reflection/TypeInfo.h"
#include "platform/JSONItem.h"

#include <cstddef>
#include <map>
#include <string>

class RestObject : public Introspection::Reflectable {
public:
    static constexpr const char* kJsonAttribute = "json";
    static constexpr const char* kJsonItemAttribute = "jsonItem";
    static constexpr const char* kSecretAttribute = "secret";
    static constexpr std::size_t kMaxMissingJSONKeys = 1000;
    static constexpr std::size_t kMaxMissingKeyLength = 200;

    // Fills this record from the members of a JSON object; absent keys leave their properties
    // as they were. Raises platform::JSONException when `item` is no object.
    virtual void FromJSON(const platform::JSONItem& item);
    // This record as a JSON object, every mapped property written whatever its value; a nested
    // record that is missing is written as null.
    virtual platform::JSONItem ToJSON() const;

    // The registry of input keys that no property claimed, shared by the whole process.
    static std::map<std::string, bool> MissingJSONKeys();
    static void SetMissingJSONKeys(std::map<std::string, bool> registry);

    static const Introspection::TypeInfo& ClassInfo();

private:
    void SetPropertyByAttribute(const std::string& key, const platform::JSONItem& value);
};
