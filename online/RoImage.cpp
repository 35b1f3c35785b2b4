#include "online/RoImage.h"

const std::vector<JsonProperty>& RoImage::JsonProperties() const {
    static const std::vector<JsonProperty> properties =
        JsonPropertyList<RoImage>()
            .Add("Base64", "base64", &RoImage::Base64)
            .Add("Caption", "caption", &RoImage::Caption)
            .Add("FileName", "fileName", &RoImage::FileName)
            .Add("SocialMap", "socialIdMap", &RoImage::SocialMap);
    return properties;
}
