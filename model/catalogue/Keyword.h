#pragma once
// The keyword catalogue's records. The catalogue lives in the application database, so every
// project sees the same keywords; a project's database only says which image carries which
// keyword, by the keyword's Id.
#include "core/types/Guid.h"
#include "persistence/engine/PersistentObject.h"

#include <memory>
#include <string>
#include <vector>

// One catalogue keyword, a row of "Keywords" in the application database.
class Keyword : public PersistentObject {
public:
    inline static constexpr const char* kTable = "Keywords";
    inline static constexpr const char* kTheKeyword = "the keyword \"{0}\"";

    explicit Keyword(PersistenceManager& engine); // a new random Id
    Keyword(PersistenceManager& engine, Guid id);

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }
    std::string ChangeDescription() const override;

    std::string Name;
    std::string Description;
    // Loaded and stored with the keyword; the shipped design keywords are not editable.
    bool Editable = true;
};

// A category and the keywords assigned to it. Categories are only built by reading the
// catalogue, never stored through the persistence engine.
class KeywordCategory : public PersistentObject {
public:
    inline static constexpr const char* kTable = "KeywordCategory";

    explicit KeywordCategory(PersistenceManager& engine); // a new random Id
    KeywordCategory(PersistenceManager& engine, Guid id);

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }

    // Appends without looking for repeats.
    void AddKeyword(std::shared_ptr<Keyword> keyword) { Keywords.push_back(std::move(keyword)); }

    std::string Name;
    std::string Description;
    // In the order the catalogue read met them. A category owns its keyword objects: a keyword
    // assigned to two categories is two objects with the same Id.
    std::vector<std::shared_ptr<Keyword>> Keywords;
};

// Makes both classes known to the persistence engine by name.
void RegisterKeywordClasses();
