#include "online/RoSocialShareResult.h"

const std::vector<JsonProperty>& RoSocialShareResult::JsonProperties() const {
    static const std::vector<JsonProperty> properties =
        JsonPropertyList<RoSocialShareResult>()
            .Add("SocialId", "socialId", &RoSocialShareResult::SocialId)
            .Add("PageId", "pageId", &RoSocialShareResult::PageId)
            .Add("PostUri", "PostUri", &RoSocialShareResult::PostUri)
            .Add("HttpStatus", "httpStatus", &RoSocialShareResult::HttpStatus)
            .Add("EntityFound", "entityFound", &RoSocialShareResult::EntityFound)
            .Add("EntityAuthorized", "entityAuthorized", &RoSocialShareResult::EntityAuthorized);
    return properties;
}
