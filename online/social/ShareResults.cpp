#include "online/social/ShareResults.h"

std::shared_ptr<RoSocialShareResult> ShareResults::FindByPageId(const std::string& pageId) const {
    for (const auto& result : mResults)
        if (result && result->PageId == pageId)
            return result;
    return nullptr;
}
