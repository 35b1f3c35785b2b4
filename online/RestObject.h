#pragma once
// Base of every record exchanged with the online service as JSON. A record class lists its
// mapped properties once, in a static table (property name, JSON key, kind, getter, setter and,
// for a nested record, its factory); FromJSON and ToJSON work from that table alone.
//
// Keys are matched without regard to letter case and written exactly as declared. An input key
// that no property claims is remembered in the process-wide MissingJSONKeys registry as
// "<class name>-<key>".
#include "platform/JSONItem.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

class RestObject;

struct JsonProperty {
    enum class Kind { Integer, Int64, Double, Boolean, Text, Record };

    std::string Name; // the property's name in the record class
    std::string Key;  // the JSON key as declared
    Kind PropertyKind = Kind::Text;
    // Claimed but never kept from input: secrets the service may send back (a password's hash,
    // its salt) do not stay in memory where a later write or log line could pick them up.
    bool Kept = true;
    std::function<platform::JSONItem(const RestObject&)> Get;
    std::function<void(RestObject&, const platform::JSONItem&)> Set;
};

class RestObject {
public:
    virtual ~RestObject() = default;

    // Fills this record from the members of a JSON object; absent keys leave their properties
    // as they were. Raises platform::JSONException when `item` is no object.
    virtual void FromJSON(const platform::JSONItem& item);
    // This record as a JSON object, every mapped property written whatever its value.
    virtual platform::JSONItem ToJSON() const;

    // The registry of input keys that no property claimed, shared by the whole process.
    static std::map<std::string, bool> MissingJSONKeys();
    static void SetMissingJSONKeys(std::map<std::string, bool> registry);

    // The mapped properties of the record's class, inherited ones first.
    virtual const std::vector<JsonProperty>& JsonProperties() const = 0;

private:
    void SetPropertyByAttribute(const std::string& key, const platform::JSONItem& value);
};

// Builds the property table of record class R:
//   static const auto table = JsonPropertyList<RoUser>().Add("Active", "active", &RoUser::Active)...;
template <class R> class JsonPropertyList {
public:
    JsonPropertyList() = default;
    // Starts with the table of a base class.
    explicit JsonPropertyList(const std::vector<JsonProperty>& inherited) : mProperties(inherited) {}

    template <class Base, class T> JsonPropertyList& Add(std::string name, std::string key, T Base::*member) {
        static_assert(std::is_base_of_v<Base, R>);
        JsonProperty property{std::move(name), std::move(key), KindOf<T>(), true, {}, {}};
        property.Get = [member](const RestObject& record) {
            return platform::JSONItem(static_cast<const R&>(record).*member);
        };
        property.Set = [member](RestObject& record, const platform::JSONItem& value) {
            static_cast<R&>(record).*member = Convert<T>(value);
        };
        mProperties.push_back(std::move(property));
        return *this;
    }

    // A property written to JSON but never filled from it.
    template <class Base>
    JsonPropertyList& AddWriteOnly(std::string name, std::string key, std::string Base::*member) {
        Add(std::move(name), std::move(key), member);
        mProperties.back().Kept = false;
        return *this;
    }

    // A nested record ("jsonItem"): filled as a new record of class N; written as an object, or
    // as null while the property holds none.
    template <class Base, class N>
    JsonPropertyList& AddRecord(std::string name, std::string key, std::shared_ptr<N> Base::*member) {
        static_assert(std::is_base_of_v<Base, R> && std::is_base_of_v<RestObject, N>);
        JsonProperty property{std::move(name), std::move(key), JsonProperty::Kind::Record, true, {}, {}};
        property.Get = [member](const RestObject& record) {
            const auto& nested = static_cast<const R&>(record).*member;
            return nested ? nested->ToJSON() : platform::JSONItem();
        };
        property.Set = [member](RestObject& record, const platform::JSONItem& value) {
            std::shared_ptr<N> nested;
            if (value.IsObject()) {
                nested = std::make_shared<N>();
                nested->FromJSON(value);
            }
            static_cast<R&>(record).*member = std::move(nested);
        };
        mProperties.push_back(std::move(property));
        return *this;
    }

    operator const std::vector<JsonProperty>&() const { return mProperties; }
    const std::vector<JsonProperty>& Properties() const { return mProperties; }

private:
    template <class T> static constexpr JsonProperty::Kind KindOf() {
        if constexpr (std::is_same_v<T, std::int32_t>)
            return JsonProperty::Kind::Integer;
        else if constexpr (std::is_same_v<T, std::int64_t>)
            return JsonProperty::Kind::Int64;
        else if constexpr (std::is_same_v<T, double>)
            return JsonProperty::Kind::Double;
        else if constexpr (std::is_same_v<T, bool>)
            return JsonProperty::Kind::Boolean;
        else {
            static_assert(std::is_same_v<T, std::string>, "unsupported property type");
            return JsonProperty::Kind::Text;
        }
    }

    template <class T> static T Convert(const platform::JSONItem& value) {
        if constexpr (std::is_same_v<T, std::int32_t>)
            return value.ToInt32();
        else if constexpr (std::is_same_v<T, std::int64_t>)
            return value.ToInt64();
        else if constexpr (std::is_same_v<T, double>)
            return value.ToDouble();
        else if constexpr (std::is_same_v<T, bool>)
            return value.ToBoolean();
        else
            return value.ToText();
    }

    std::vector<JsonProperty> mProperties;
};
