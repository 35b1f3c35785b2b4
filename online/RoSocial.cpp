#include "online/RoSocial.h"

const std::vector<JsonProperty>& RoSocial::JsonProperties() const {
    static const std::vector<JsonProperty> properties =
        JsonPropertyList<RoSocial>()
            .Add("Id", "id", &RoSocial::Id)
            .Add("Name", "name", &RoSocial::Name)
            .Add("ProviderUserId", "providerUserId", &RoSocial::ProviderUserId);
    return properties;
}
