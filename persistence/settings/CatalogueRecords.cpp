#include "persistence/settings/CatalogueRecords.h"

#include "core/reflection/PropertyDeclarations.h"
#include "persistence/engine/ColumnAttributes.h"

using namespace Introspection;

Company::Company() : Company(Guid()) {}

Company::Company(const Guid& id) : PersistentObject(id) {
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
                               Factory<Company>());
    return info;
}

ProductLink::ProductLink() : ProductLink(Guid()) {}

ProductLink::ProductLink(const Guid& id) : PersistentObject(id) {
    SetProjectDb(false);
}

const TypeInfo& ProductLink::ClassInfo() {
    static const TypeInfo info("ProductLink", &PersistentObject::ClassInfo(), {{"table", kTable}},
                               {Property("Active", &ProductLink::Active, Column("Active")),
                                Property("LinkType", &ProductLink::LinkType, Column("LinkType")),
                                Property("ProductA", &ProductLink::ProductA, Column("ProductA")),
                                Property("ProductB", &ProductLink::ProductB, Column("ProductB"))},
                               Factory<ProductLink>());
    return info;
}

Preference::Preference() : Preference(Guid()) {}

Preference::Preference(const Guid& id) : PersistentObject(id) {
    SetProjectDb(false);
}

const TypeInfo& Preference::ClassInfo() {
    static const TypeInfo info("Preference", &PersistentObject::ClassInfo(), {{"table", kTable}},
                               {Property("Key", &Preference::Key, Column("Key")),
                                Property("Value", &Preference::Value, Column("Value"))},
                               Factory<Preference>());
    return info;
}
