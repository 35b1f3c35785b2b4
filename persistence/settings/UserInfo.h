#pragma once
// The user's contact record, the one row of table "UserInfo" of the application database.
#include "persistence/engine/PersistentObject.h"

#include <string>

class UserInfo : public PersistentObject {
public:
    inline static constexpr const char* kTable = "UserInfo";

    // The all-zero Id, in the application database.
    explicit UserInfo(PersistenceManager& engine);

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }

    std::string Name;
    std::string Address1;
    std::string Address2;
    std::string State;
    std::string Zip;
    std::string Country;
    std::string Phone = "(000) 000-0000";
    std::string Email;
};
