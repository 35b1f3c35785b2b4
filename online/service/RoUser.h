#pragma once
// A user account of the service; print labs are users of the type "PARTNER".
#include "online/service/RestObject.h"
#include "online/service/RoFile.h"

class RoUser : public RestObject {
public:
    bool Active = false;
    std::string CompanyName;
    std::int64_t CreatedDate = 0;
    bool Direct = false;
    std::string EMail;
    std::string FirstName;
    std::string Id;
    std::int64_t LastLogin = 0;
    std::int64_t LastModified = 0;
    std::string LastName;
    std::string Password;
    std::shared_ptr<RoFile> profileImage;
    std::string ProfileImageUrl;
    std::string UserSalt;
    std::string UserType;

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }
};
