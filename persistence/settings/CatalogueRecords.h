#pragma once
// The small stored records of the print-lab catalogue and of the preferences, all in the
// application database: a print lab, a typed link between two catalogue products, and one
// preference.
#include "core/reflection/Variant.h"
#include "core/types/Date.h"
#include "persistence/engine/PersistentObject.h"

#include <optional>
#include <string>

// One print lab. Its Id is the lab's id on the online service; the empty Id is the built-in lab
// of custom sizes.
class Company : public PersistentObject {
public:
    inline static constexpr const char* kTable = "Company";

    explicit Company(PersistenceManager& engine); // a new random Id
    Company(PersistenceManager& engine, const Guid& id);

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }

    bool Active = false;
    std::optional<Date> CreatedDate;
    bool Direct = false; // a partner of the ordering service
    std::string ImageUrl;
    std::optional<Date> LastModified;
    std::string Name;
};

// A link from one catalogue product to another: "ALBUMCOVER" (album size to cover size) or
// "COVERMATERIAL" (cover size to cover material).
class ProductLink : public PersistentObject {
public:
    inline static constexpr const char* kTable = "ProductLink";

    explicit ProductLink(PersistenceManager& engine);
    ProductLink(PersistenceManager& engine, const Guid& id);

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }

    bool Active = false;
    std::string LinkType;
    Guid ProductA{true};
    Guid ProductB{true};
};

// One user preference: a key with a value of any kind. The settings manager keeps one row per
// key and converts the value to the kind its caller wants.
class Preference : public PersistentObject {
public:
    inline static constexpr const char* kTable = "Preferences";

    explicit Preference(PersistenceManager& engine);
    Preference(PersistenceManager& engine, const Guid& id);

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }

    std::string Key;
    Variant Value;
};
