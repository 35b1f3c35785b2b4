#include "online/RoCampaign.h"

const std::vector<JsonProperty>& RoCampaign::JsonProperties() const {
    static const std::vector<JsonProperty> properties =
        JsonPropertyList<RoCampaign>()
            .Add("BodyText", "bodyText", &RoCampaign::BodyText)
            .Add("CampaignType", "campaignType", &RoCampaign::CampaignType)
            .Add("Description", "description", &RoCampaign::Description)
            .Add("EndDate", "endDate", &RoCampaign::EndDate)
            .Add("HeaderText", "headerText", &RoCampaign::HeaderText)
            .Add("Id", "id", &RoCampaign::Id)
            .Add("ImageUrl", "imageUrl", &RoCampaign::ImageUrl)
            .Add("LinkUrl", "linkUrl", &RoCampaign::LinkUrl)
            .Add("Name", "name", &RoCampaign::Name)
            .Add("OrderPromo", "orderPromo", &RoCampaign::OrderPromo)
            .Add("OrderUrl", "orderUrl", &RoCampaign::OrderUrl)
            .Add("StartDate", "startDate", &RoCampaign::StartDate);
    return properties;
}
