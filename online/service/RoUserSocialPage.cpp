#include "online/service/RoUserSocialPage.h"

const Introspection::TypeInfo& RoUserSocialPage::ClassInfo() {
    static const Introspection::TypeInfo info("RoUserSocialPage", &RoSocial::ClassInfo(), {}, {},
                                              Introspection::Factory<RoUserSocialPage>());
    return info;
}
