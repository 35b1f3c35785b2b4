#include "core/types/DirectPromoSite.h"

#include "core/config/InstallationSettings.h"

namespace GlobalDefs {

std::string DirectPromoSiteURL(const std::string&) {
    return InstallationSettings::Value(kDirectPromoSiteSetting);
}

} // namespace GlobalDefs
