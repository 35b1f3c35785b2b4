#pragma once
// The web pages the program opens in the user's browser for help: the instruction videos and
// help-centre categories of the four design modules, the getting-started section, the client
// invoice form, the online tutorials and what is new in this version. The paths are fixed; the
// four hosts (scheme and host, no closing "/") are installation settings:
//   help.video.host    the video host
//   help.centre.host   the support site's help centre
//   help.files.host    the file host of the invoice form
//   product.site       the product web site (tutorials, what is new)
#include <string>
#include <vector>

namespace HelpLinks {

inline constexpr const char* kVideoHostSetting = "help.video.host";
inline constexpr const char* kHelpCentreHostSetting = "help.centre.host";
inline constexpr const char* kFileHostSetting = "help.files.host";
inline constexpr const char* kProductSiteSetting = "product.site";

std::string AlbumBuilderVideo();
std::string AlbumBuilderHelp();
std::string ClientInvoiceForm();
std::string BlogCollageVideo();
std::string BlogCollageHelp();
std::string GalleryZudodaduVideo();
std::string GalleryZudodaduHelp();
std::string ImageBranderVideo();
std::string ImageBranderHelp();
std::string MyOrdersHelp();
std::string OnlineTutorials();
std::string WhatsNew();

// Hands the page to the desktop's browser and returns at once, without waiting for or checking
// the outcome.
void Open(const std::string& link);
// A module's video, then its help-centre category, as the about panel's module buttons open them.
void OpenModuleVideoAndHelp(const std::string& video, const std::string& help);

} // namespace HelpLinks
