#pragma once
// A social-network identity known to the service: an account or one of its pages.
#include "online/service/RestObject.h"

class RoSocial : public RestObject {
public:
    std::string Id;
    std::string Name;
    std::string ProviderUserId;

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }
};
