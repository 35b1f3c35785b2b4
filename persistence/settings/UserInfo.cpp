#include "persistence/settings/UserInfo.h"

#include "core/reflection/PropertyDeclarations.h"
#include "persistence/engine/ColumnAttributes.h"

using namespace Introspection;

UserInfo::UserInfo(PersistenceManager& engine) : PersistentObject(engine, Guid(true)) {
    SetProjectDb(false);
}

const TypeInfo& UserInfo::ClassInfo() {
    static const TypeInfo info("UserInfo", &PersistentObject::ClassInfo(), {{"table", kTable}},
                               {Property("Name", &UserInfo::Name, Column("Name")),
                                Property("Address1", &UserInfo::Address1, Column("Address1")),
                                Property("Address2", &UserInfo::Address2, Column("Address2")),
                                Property("State", &UserInfo::State, Column("State")),
                                Property("Zip", &UserInfo::Zip, Column("Zip")),
                                Property("Country", &UserInfo::Country, Column("Country")),
                                Property("Phone", &UserInfo::Phone, Column("Phone")),
                                Property("Email", &UserInfo::Email, Column("Email"))},
                               StoredFactory<UserInfo>());
    return info;
}
