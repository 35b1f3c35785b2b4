#pragma once
// The outcomes of one share, in the order the service returned them, with the look-up by target.
#include "online/service/RoSocialShareResult.h"

#include <memory>
#include <string>
#include <vector>

class ShareResults {
public:
    using ResultList = std::vector<std::shared_ptr<RoSocialShareResult>>;

    ShareResults() = default;
    explicit ShareResults(ResultList results) : mResults(std::move(results)) {}

    const ResultList& Results() const { return mResults; }
    // The first result for the target (a page's Id, or an account's ProviderUserId); none when
    // the service returned none for it.
    std::shared_ptr<RoSocialShareResult> FindByPageId(const std::string& pageId) const;

private:
    ResultList mResults;
};
