#include "app/HelpLinks.h"
#include "core/config/InstallationSettings.h"
#include "platform/WebBrowser.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class HelpLinksTest : public testing::Test {
protected:
    HelpLinksTest() {
        InstallationSettings::SetValueForTesting(HelpLinks::kVideoHostSetting, "https://video.example.test");
        InstallationSettings::SetValueForTesting(HelpLinks::kHelpCentreHostSetting,
                                                 "https://help.example.test");
        InstallationSettings::SetValueForTesting(HelpLinks::kFileHostSetting,
                                                 "https://files.example.test/forms");
        InstallationSettings::SetValueForTesting(HelpLinks::kProductSiteSetting, "https://www.example.test");
        platform::SetURLHandlerForTesting([this](const std::string& url) { opened.push_back(url); });
    }
    ~HelpLinksTest() override { platform::SetURLHandlerForTesting(nullptr); }

    testsupport::TempHome home;
    std::vector<std::string> opened;
};

} // namespace

TEST_F(HelpLinksTest, EachLinkOpensItsPageOnItsHost) {
    const std::vector<std::pair<std::function<std::string()>, std::string>> links{
        {HelpLinks::AlbumBuilderVideo, "https://video.example.test/132763636"},
        {HelpLinks::AlbumBuilderHelp,
         "https://help.example.test/hc/en-us/categories/200375228-ALBUM-BUILDER"},
        {HelpLinks::ClientInvoiceForm, "https://files.example.test/forms/orderform.pdf"},
        {HelpLinks::BlogCollageVideo, "https://video.example.test/132766364"},
        {HelpLinks::BlogCollageHelp, "https://help.example.test/hc/en-us/categories/200375238-BLOG-COLLAGE"},
        {HelpLinks::GalleryZudodaduVideo, "https://video.example.test/132766757"},
        {HelpLinks::GalleryZudodaduHelp,
         "https://help.example.test/hc/en-us/categories/200375237-GALLERY-ZUDODADU"},
        {HelpLinks::ImageBranderVideo, "https://video.example.test/132766569"},
        {HelpLinks::ImageBranderHelp,
         "https://help.example.test/hc/en-us/categories/200375217-IMAGE-BRANDER"},
        {HelpLinks::MyOrdersHelp, "https://help.example.test/hc/en-us/sections/202604987-Getting-Started"},
        {HelpLinks::OnlineTutorials, "https://www.example.test/category/orvix-designer-v7-online-tutorials/"},
        {HelpLinks::WhatsNew, "https://www.example.test/v7-whats-new-page"},
    };
    for (const auto& [link, expected] : links) {
        opened.clear();
        HelpLinks::Open(link());
        EXPECT_EQ(opened, std::vector<std::string>{expected});
    }
}

TEST_F(HelpLinksTest, AModuleButtonOpensTheVideoThenTheHelpCategory) {
    HelpLinks::OpenModuleVideoAndHelp(HelpLinks::BlogCollageVideo(), HelpLinks::BlogCollageHelp());
    EXPECT_EQ(opened, (std::vector<std::string>{
                          "https://video.example.test/132766364",
                          "https://help.example.test/hc/en-us/categories/200375238-BLOG-COLLAGE"}));
}
