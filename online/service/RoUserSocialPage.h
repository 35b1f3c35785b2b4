#pragma once
// A page of a linked social account to which the user may post.
#include "online/service/RoSocial.h"

class RoUserSocialPage : public RoSocial {
public:
    // The Id of the account the page was listed for; not JSON.
    std::string ParentSocialAccount;

    std::string GetPrimaryAccount() const override { return ParentSocialAccount; }
    std::string GetShareTarget() const override { return Id; }

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }
};
