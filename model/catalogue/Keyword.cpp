#include "model/catalogue/Keyword.h"

#include "core/extensions/TextExtensions.h"
#include "core/reflection/PropertyDeclarations.h"
#include "core/types/InstanceFactory.h"
#include "persistence/engine/ColumnAttributes.h"

#include <mutex>

using namespace Introspection;

Keyword::Keyword(PersistenceManager& engine) : Keyword(engine, Guid()) {}

Keyword::Keyword(PersistenceManager& engine, Guid id) : PersistentObject(engine, std::move(id)) {
    SetProjectDb(false);
}

std::string Keyword::ChangeDescription() const {
    return Extensions::ReplaceFirst(kTheKeyword, "{0}", Name);
}

const TypeInfo& Keyword::ClassInfo() {
    static const TypeInfo info("Keyword", &PersistentObject::ClassInfo(), {{"table", kTable}},
                               {Property("Name", &Keyword::Name, Column("Name")),
                                Property("Description", &Keyword::Description, Column("Description")),
                                Property("Editable", &Keyword::Editable, Column("Editable"))},
                               StoredFactory<Keyword>());
    return info;
}

KeywordCategory::KeywordCategory(PersistenceManager& engine) : KeywordCategory(engine, Guid()) {}

KeywordCategory::KeywordCategory(PersistenceManager& engine, Guid id)
    : PersistentObject(engine, std::move(id)) {
    // The catalogue is the application's, like its keywords.
    SetProjectDb(false);
}

const TypeInfo& KeywordCategory::ClassInfo() {
    static const TypeInfo info(
        "KeywordCategory", &PersistentObject::ClassInfo(), {{"table", kTable}},
        {Property("Name", &KeywordCategory::Name, Column("Name")),
         Property("Description", &KeywordCategory::Description, Column("Description"))},
        StoredFactory<KeywordCategory>());
    return info;
}

void RegisterKeywordClasses() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (const auto* type : {&Keyword::ClassInfo(), &KeywordCategory::ClassInfo()})
            GlobalDefs::RegisterClass(*type);
    });
}
