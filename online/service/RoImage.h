#pragma once
// One picture to share, with its caption and the targets (written by the share call).
#include "online/service/RestObject.h"

class RoImage : public RestObject {
public:
    std::string Base64;
    std::string Caption;
    std::string FileName;
    std::string SocialMap;

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }
};
