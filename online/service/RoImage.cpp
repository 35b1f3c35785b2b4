#include "online/service/RoImage.h"

const Introspection::TypeInfo& RoImage::ClassInfo() {
    using namespace Introspection;
    static const TypeInfo info("RoImage", &RestObject::ClassInfo(), {},
                               {
                                   Property("Base64", &RoImage::Base64, {{"json", "base64"}}),
                                   Property("Caption", &RoImage::Caption, {{"json", "caption"}}),
                                   Property("FileName", &RoImage::FileName, {{"json", "fileName"}}),
                                   Property("SocialMap", &RoImage::SocialMap, {{"json", "socialIdMap"}}),
                               },
                               Factory<RoImage>());
    return info;
}
