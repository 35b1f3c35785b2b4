#pragma once
// A page of a linked social account to which the user may post.
#include "online/service/RoSocial.h"

class RoUserSocialPage : public RoSocial {
public:
    // Chosen by the user as a target of the next share; not JSON.
    bool IsTargetForSharing = false;

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }
};
