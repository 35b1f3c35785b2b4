#include "online/service/RoCampaign.h"

const Introspection::TypeInfo& RoCampaign::ClassInfo() {
    using namespace Introspection;
    static const TypeInfo info(
        "RoCampaign", &RestObject::ClassInfo(), {},
        {
            Property("BodyText", &RoCampaign::BodyText, {{"json", "bodyText"}}),
            Property("CampaignType", &RoCampaign::CampaignType, {{"json", "campaignType"}}),
            Property("Description", &RoCampaign::Description, {{"json", "description"}}),
            Property("EndDate", &RoCampaign::EndDate, {{"json", "endDate"}}),
            Property("HeaderText", &RoCampaign::HeaderText, {{"json", "headerText"}}),
            Property("Id", &RoCampaign::Id, {{"json", "id"}}),
            Property("ImageUrl", &RoCampaign::ImageUrl, {{"json", "imageUrl"}}),
            Property("LinkUrl", &RoCampaign::LinkUrl, {{"json", "linkUrl"}}),
            Property("Name", &RoCampaign::Name, {{"json", "name"}}),
            Property("OrderPromo", &RoCampaign::OrderPromo, {{"json", "orderPromo"}}),
            Property("OrderUrl", &RoCampaign::OrderUrl, {{"json", "orderUrl"}}),
            Property("StartDate", &RoCampaign::StartDate, {{"json", "startDate"}}),
        },
        Factory<RoCampaign>());
    return info;
}
