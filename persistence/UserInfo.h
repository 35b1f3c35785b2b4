#pragma once
// The user's contact record, the one row of table "UserInfo" of the application database.
#include "platform/db/DatabaseRecord.h"

#include <string>

class UserInfo {
public:
    inline static constexpr const char* kTable = "UserInfo";

    std::string Id = "00000000-0000-0000-0000-000000000000";
    std::string Name;
    std::string Address1;
    std::string Address2;
    std::string State;
    std::string Zip;
    std::string Country;
    std::string Phone = "(000) 000-0000";
    std::string Email;

    // Every column, Id included, by name.
    void ToRecord(platform::DatabaseRecord& record) const;
};
