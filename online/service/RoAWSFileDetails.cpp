#include "online/service/RoAWSFileDetails.h"

#include "online/service/RoFile.h"

RoAWSFileDetails::RoAWSFileDetails(std::string fileName, const platform::Picture& picture)
    : FileName(std::move(fileName)), Base64(RoFile::JpegBase64(picture)) {}

const Introspection::TypeInfo& RoAWSFileDetails::ClassInfo() {
    using namespace Introspection;
    static const TypeInfo info("RoAWSFileDetails", &RestObject::ClassInfo(), {},
                               {
                                   Property("FileName", &RoAWSFileDetails::FileName, {{"json", "fileName"}}),
                                   Property("FileSize", &RoAWSFileDetails::FileSize, {{"json", "fileSize"}}),
                                   Property("Md5", &RoAWSFileDetails::Md5, {{"json", "md5"}}),
                                   Property("Url", &RoAWSFileDetails::Url, {{"json", "url"}}),
                                   Property("Base64", &RoAWSFileDetails::Base64, {{"json", "base64"}}),
                               },
                               Factory<RoAWSFileDetails>());
    return info;
}
