#include "online/service/RoSocialShareResult.h"

const Introspection::TypeInfo& RoSocialShareResult::ClassInfo() {
    using namespace Introspection;
    static const TypeInfo info(
        "RoSocialShareResult", &RestObject::ClassInfo(), {},
        {
            Property("SocialId", &RoSocialShareResult::SocialId, {{"json", "socialId"}}),
            Property("PageId", &RoSocialShareResult::PageId, {{"json", "pageId"}}),
            Property("PostUri", &RoSocialShareResult::PostUri, {{"json", "PostUri"}}),
            Property("HttpStatus", &RoSocialShareResult::HttpStatus, {{"json", "httpStatus"}}),
            Property("EntityFound", &RoSocialShareResult::EntityFound, {{"json", "entityFound"}}),
            Property("EntityAuthorized", &RoSocialShareResult::EntityAuthorized,
                     {{"json", "entityAuthorized"}}),
        },
        Factory<RoSocialShareResult>());
    return info;
}
