#include "online/service/RoUserSocial.h"

std::string RoUserSocial::GetShareTarget() const {
    std::vector<std::string> targets;
    for (const auto& page : Pages)
        if (page && page->IsTargetForSharing)
            targets.push_back(page->Id);
    if (IsTargetForSharing)
        targets.push_back(ProviderUserId);
    std::string joined;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        if (i > 0)
            joined += ',';
        joined += targets[i];
    }
    return joined;
}

const Introspection::TypeInfo& RoUserSocial::ClassInfo() {
    using namespace Introspection;
    static const TypeInfo info(
        "RoUserSocial", &RoSocial::ClassInfo(), {},
        {
            Property("UserId", &RoUserSocial::UserId, {{"json", "userId"}}),
            Property("DisplayName", &RoUserSocial::DisplayName, {{"json", "displayName"}}),
            Property("ImageUrl", &RoUserSocial::ImageUrl, {{"json", "imageUrl"}}),
        },
        Factory<RoUserSocial>());
    return info;
}
