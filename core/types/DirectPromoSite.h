#pragma once
// The address of the ordering service's promotional web site, which the wizards open.
#include <string>

namespace GlobalDefs {

// The installation setting that holds the address.
inline constexpr const char* kDirectPromoSiteSetting = "direct.promo.site";

// The address for a language (empty for the current one); every language has the same address
// until translations exist.
std::string DirectPromoSiteURL(const std::string& language = {});

} // namespace GlobalDefs
