#include "online/RoAWSFileDetails.h"

const std::vector<JsonProperty>& RoAWSFileDetails::JsonProperties() const {
    static const std::vector<JsonProperty> properties =
        JsonPropertyList<RoAWSFileDetails>()
            .Add("FileName", "fileName", &RoAWSFileDetails::FileName)
            .Add("FileSize", "fileSize", &RoAWSFileDetails::FileSize)
            .Add("Md5", "md5", &RoAWSFileDetails::Md5)
            .Add("Url", "url", &RoAWSFileDetails::Url)
            .Add("Base64", "base64", &RoAWSFileDetails::Base64);
    return properties;
}
