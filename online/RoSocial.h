#pragma once
// A social-network identity known to the service: an account or one of its pages.
#include "online/RestObject.h"

class RoSocial : public RestObject {
public:
    std::string Id;
    std::string Name;
    std::string ProviderUserId;

    const std::vector<JsonProperty>& JsonProperties() const override;
};
