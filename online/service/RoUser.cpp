#include "online/service/RoUser.h"

const Introspection::TypeInfo& RoUser::ClassInfo() {
    using namespace Introspection;
    static const TypeInfo info(
        "RoUser", &RestObject::ClassInfo(), {},
        {
            Property("Active", &RoUser::Active, {{"json", "active"}}),
            Property("CompanyName", &RoUser::CompanyName, {{"json", "companyName"}}),
            Property("CreatedDate", &RoUser::CreatedDate, {{"json", "createdDate"}}),
            Property("Direct", &RoUser::Direct, {{"json", "direct"}}),
            Property("EMail", &RoUser::EMail, {{"json", "email"}}),
            Property("FirstName", &RoUser::FirstName, {{"json", "firstName"}}),
            Property("Id", &RoUser::Id, {{"json", "id"}}),
            Property("LastLogin", &RoUser::LastLogin, {{"json", "lastLogin"}}),
            Property("LastModified", &RoUser::LastModified, {{"json", "lastModified"}}),
            Property("LastName", &RoUser::LastName, {{"json", "lastName"}}),
            Property("Password", &RoUser::Password, {{"json", "password"}, {"secret", "True"}}),
            Property("profileImage", &RoUser::profileImage, {{"jsonItem", "profileImage"}}),
            Property("ProfileImageUrl", &RoUser::ProfileImageUrl, {{"json", "profileImageUrl"}}),
            Property("UserSalt", &RoUser::UserSalt, {{"json", "userSalt"}, {"secret", "True"}}),
            Property("UserType", &RoUser::UserType, {{"json", "userType"}}),
        },
        Factory<RoUser>());
    return info;
}
