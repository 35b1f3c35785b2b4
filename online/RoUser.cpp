#include "online/RoUser.h"

const std::vector<JsonProperty>& RoUser::JsonProperties() const {
    static const std::vector<JsonProperty> properties =
        JsonPropertyList<RoUser>()
            .Add("Active", "active", &RoUser::Active)
            .Add("CompanyName", "companyName", &RoUser::CompanyName)
            .Add("CreatedDate", "createdDate", &RoUser::CreatedDate)
            .Add("Direct", "direct", &RoUser::Direct)
            .Add("EMail", "email", &RoUser::EMail)
            .Add("FirstName", "firstName", &RoUser::FirstName)
            .Add("Id", "id", &RoUser::Id)
            .Add("LastLogin", "lastLogin", &RoUser::LastLogin)
            .Add("LastModified", "lastModified", &RoUser::LastModified)
            .Add("LastName", "lastName", &RoUser::LastName)
            .AddWriteOnly("Password", "password", &RoUser::Password)
            .AddRecord("profileImage", "profileImage", &RoUser::profileImage)
            .Add("ProfileImageUrl", "profileImageUrl", &RoUser::ProfileImageUrl)
            .AddWriteOnly("UserSalt", "userSalt", &RoUser::UserSalt)
            .Add("UserType", "userType", &RoUser::UserType);
    return properties;
}
