#include "app/HelpLinks.h"

#include "core/config/InstallationSettings.h"
#include "platform/WebBrowser.h"

namespace HelpLinks {
namespace {

std::string On(const char* hostSetting, const char* path) {
    return InstallationSettings::Value(hostSetting) + path;
}

} // namespace

std::string AlbumBuilderVideo() {
    return On(kVideoHostSetting, "/132763636");
}
std::string AlbumBuilderHelp() {
    return On(kHelpCentreHostSetting, "/hc/en-us/categories/200375228-ALBUM-BUILDER");
}
std::string ClientInvoiceForm() {
    return On(kFileHostSetting, "/orderform.pdf");
}
std::string BlogCollageVideo() {
    return On(kVideoHostSetting, "/132766364");
}
std::string BlogCollageHelp() {
    return On(kHelpCentreHostSetting, "/hc/en-us/categories/200375238-BLOG-COLLAGE");
}
std::string GalleryZudodaduVideo() {
    return On(kVideoHostSetting, "/132766757");
}
std::string GalleryZudodaduHelp() {
    return On(kHelpCentreHostSetting, "/hc/en-us/categories/200375237-GALLERY-ZUDODADU");
}
std::string ImageBranderVideo() {
    return On(kVideoHostSetting, "/132766569");
}
std::string ImageBranderHelp() {
    return On(kHelpCentreHostSetting, "/hc/en-us/categories/200375217-IMAGE-BRANDER");
}
std::string MyOrdersHelp() {
    return On(kHelpCentreHostSetting, "/hc/en-us/sections/202604987-Getting-Started");
}
std::string OnlineTutorials() {
    return On(kProductSiteSetting, "/category/orvix-designer-v7-online-tutorials/");
}
std::string WhatsNew() {
    return On(kProductSiteSetting, "/v7-whats-new-page");
}

void Open(const std::string& link) {
    platform::ShowURL(link);
}

void OpenModuleVideoAndHelp(const std::string& video, const std::string& help) {
    Open(video);
    Open(help);
}

} // namespace HelpLinks
