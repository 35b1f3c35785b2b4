#pragma once
// The outcome of a post to one target.
#include "online/service/RestObject.h"

class RoSocialShareResult : public RestObject {
public:
    std::string SocialId;
    std::string PageId;
    std::string PostUri;
    std::int32_t HttpStatus = 0;
    bool EntityFound = false;
    bool EntityAuthorized = false;

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }
};
