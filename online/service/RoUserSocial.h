#pragma once
// A social account that the user linked to the online service, with its pages.
#include "online/service/RoSocial.h"
#include "online/service/RoUserSocialPage.h"

#include <memory>
#include <vector>

class RoUserSocial : public RoSocial {
public:
    std::string UserId;
    std::string DisplayName;
    std::string ImageUrl;
    // Read by the sharing subsystem from the page list, in the service's order; not JSON.
    std::vector<std::shared_ptr<RoUserSocialPage>> Pages;

    // The display name.
    std::string GetName() const override { return DisplayName; }
    std::string GetPrimaryAccount() const override { return Id; }
    // The chosen pages' ids, then the account's own provider user id when the account itself is
    // chosen, joined by ","; empty when nothing is chosen.
    std::string GetShareTarget() const override;

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }
};
