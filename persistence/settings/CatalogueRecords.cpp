#include "persistence/settings/CatalogueRecords.h"

#include "core/reflection/PropertyDeclarations.h"
#include "persistence/engine/ColumnAttributes.h"

using namespace Introspection;

Company::Company(PersistenceManager& engine) : Company(engine, Guid()) {}

Company::Company(PersistenceManager& engine, const Guid& id) : PersistentObject(engine, id) {
    SetProjectDb(false);
}

const TypeInfo& Company::ClassInfo() {
    static const TypeInfo info("Company", &PersistentObject::ClassInfo(), {{"table", kTable}},
                               {Property("Active", &Company::Active, Column("Active")),
                                Property("CreatedDate", &Company::CreatedDate, Column("CreatedDate")),
                                Property("Direct", &Company::Direct, Column("Direct")),
                                Property("ImageUrl", &Company::ImageUrl, Column("ImageUrl")),
                                Property("LastModified", &Company::LastModified, Column("LastModified")),
                                Property("Name", &Company::Name, Column("Name"))},
                               StoredFactory<Company>());
    return info;
}

ProductLink::ProductLink(PersistenceManager& engine) : ProductLink(engine, Guid()) {}

ProductLink::ProductLink(PersistenceManager& engine, const Guid& id) : PersistentObject(engine, id) {
    SetProjectDb(false);
}

const TypeInfo& ProductLink::ClassInfo() {
    static const TypeInfo info("ProductLink", &PersistentObject::ClassInfo(), {{"table", kTable}},
                               {Property("Active", &ProductLink::Active, Column("Active")),
                                Property("LinkType", &ProductLink::LinkType, Column("LinkType")),
                                Property("ProductA", &ProductLink::ProductA, Column("ProductA")),
                                Property("ProductB", &ProductLink::ProductB, Column("ProductB"))},
                               StoredFactory<ProductLink>());
    return info;
}

Preference::Preference(PersistenceManager& engine) : Preference(engine, Guid()) {}

Preference::Preference(PersistenceManager& engine, const Guid& id) : PersistentObject(engine, id) {
    SetProjectDb(false);
}

const TypeInfo& Preference::ClassInfo() {
    static const TypeInfo info("Preference", &PersistentObject::ClassInfo(), {{"table", kTable}},
                               {Property("Key", &Preference::Key, Column("Key")),
                                Property("Value", &Preference::Value, Column("Value"))},
                               StoredFactory<Preference>());
    return info;
}
