#include "online/service/RoSocial.h"

const Introspection::TypeInfo& RoSocial::ClassInfo() {
    using namespace Introspection;
    static const TypeInfo info(
        "RoSocial", &RestObject::ClassInfo(), {},
        {
            Property("Id", &RoSocial::Id, {{"json", "id"}}),
            Property("Name", &RoSocial::Name, {{"json", "name"}}),
            Property("ProviderUserId", &RoSocial::ProviderUserId, {{"json", "providerUserId"}}),
        },
        Factory<RoSocial>());
    return info;
}
