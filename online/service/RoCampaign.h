#pragma once
// An advertisement campaign chosen by the service for the signed-in account.
#include "online/service/RestObject.h"

class RoCampaign : public RestObject {
public:
    std::string BodyText;
    std::string CampaignType;
    std::string Description;
    std::int64_t EndDate = 0;
    std::string HeaderText;
    std::string Id;
    std::string ImageUrl;
    std::string LinkUrl;
    std::string Name;
    std::string OrderPromo;
    std::string OrderUrl;
    std::int64_t StartDate = 0;

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }
};
