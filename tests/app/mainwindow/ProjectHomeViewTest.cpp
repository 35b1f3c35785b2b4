// The project home view: where it paints its splash, the splash preferences and the campaign's
// link.
#include "app/mainwindow/ProjectHomeView.h"
#include "app/HelpLinks.h"
#include "core/config/InstallationSettings.h"
#include "core/drawing/Texture.h"
#include "core/events/EventManager.h"
#include "model/project/ProjectManager.h"
#include "online/service/RoCampaign.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/GuiSession.h"
#include "support/FreshSingletons.h"
#include "support/RecordingGraphicsContext.h"
#include "support/SingletonSession.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Stands for the maker's site in the table below.
const std::string kMakerSite = "the maker's site";

class ProjectHomeViewTest : public testing::Test {
protected:
    ProjectHomeViewTest() { platform::EnsureGuiApplication(); }

    testsupport::TempHome home;
    testsupport::FreshAppDatabase database;
    testsupport::FreshSingletons singletons;
    EventManager bus;
    std::shared_ptr<ProjectHomeView> view =
        std::make_shared<ProjectHomeView>(testsupport::SingletonSession());
};

TEST_F(ProjectHomeViewTest, TheSplashIsCentredWithHalvesTruncatedTowardZero) {
    struct Case {
        int width, height, textureWidth, textureHeight;
        int x, y;
    };
    for (const auto& c : {Case{1000, 700, 400, 300, 300, 200}, Case{300, 300, 401, 100, -50, 100}}) {
        view->SetSplashImage(std::make_shared<Texture>(c.textureWidth, c.textureHeight));
        view->SetWidth(c.width);
        view->SetHeight(c.height);
        testsupport::RecordingGraphicsContext g;
        view->Paint({g, std::vector<Math::AABB>{Math::AABB(0, 0, c.width, c.height)}, 0, {}, {}});
        ASSERT_FALSE(g.clips.empty());
        ASSERT_EQ(g.clips[0]->draws.size(), 1u);
        EXPECT_EQ(g.clips[0]->draws[0].destX, c.x) << c.width;
        EXPECT_EQ(g.clips[0]->draws[0].destY, c.y) << c.width;
        EXPECT_EQ(g.clips[0]->draws[0].destWidth, -1) << "at its own size";
        EXPECT_EQ(g.clips[0]->draws[0].sourceWidth, c.textureWidth);
    }
}

TEST_F(ProjectHomeViewTest, AnEmptyViewDrawsNothing) {
    view->SetWidth(0);
    view->SetHeight(500);
    testsupport::RecordingGraphicsContext g;
    view->Paint({g, std::vector<Math::AABB>{Math::AABB(0, 0, 10, 10)}, 0, {}, {}});
    for (const auto& clip : g.clips)
        EXPECT_TRUE(clip->draws.empty());
}

TEST_F(ProjectHomeViewTest, TheSplashPicturesAreStoredAndTheLinkReadBack) {
    EXPECT_EQ(view->Link(), "");
    view->SetLink("https://example.org/a");
    EXPECT_EQ(SettingsManager::Instance().GetPreference(ProjectHomeView::kSplashLinkPreference).ToText(),
              "https://example.org/a");
    EXPECT_EQ(std::make_shared<ProjectHomeView>(testsupport::SingletonSession())->Link(),
              "https://example.org/a");

    view->SetSplashImage(std::make_shared<Texture>(40, 30));
    const std::string stored =
        SettingsManager::Instance().GetPreference(ProjectHomeView::kSplashImagePreference).ToText();
    ASSERT_GT(stored.size(), 3u);
    EXPECT_EQ(static_cast<unsigned char>(stored[0]), 0xFF); // a JPEG's start of image
    EXPECT_EQ(static_cast<unsigned char>(stored[1]), 0xD8);
    const auto next = std::make_shared<ProjectHomeView>(testsupport::SingletonSession());
    ASSERT_TRUE(next->SplashImage());
    EXPECT_NE(next->SplashImage()->Width(), 40) << "the next run starts from the shipped pattern";
}

TEST_F(ProjectHomeViewTest, TheCampaignLinkKeepsItsValuesInsideAWebAddress) {
    struct Case {
        std::string orderUrl, linkUrl, promo, userId, expected;
    };
    const std::string user = "4f0c1c0e-1111-2222-3333-444455556666";
    const Case cases[] = {
        {"https://shop.example/o?u={userId}&p={promoCode}", "", "SPRING 10&x=1", user,
         "https://shop.example/o?u=" + user + "&p=SPRING%2010%26x%3D1"},
        {"https://shop.example/o?u={userId}", "https://example.org/ad", "", "a&admin=1",
         "https://shop.example/o?u=a%26admin%3D1"},
        {"https://shop.example/o?u={userId}", "https://example.org/ad", "", Guid::EmptyGuid(),
         "https://example.org/ad"},
        {"javascript:alert(1)//{userId}", "https://example.org/ad", "", user, "https://example.org/ad"},
        {"", "file:///etc/passwd", "", user, kMakerSite},
        {"", "http://example.org/plain", "", user, "http://example.org/plain"},
    };
    const std::string site = InstallationSettings::Value(HelpLinks::kProductSiteSetting);
    for (const auto& c : cases) {
        const std::string expected =
            c.expected == kMakerSite ? (site.starts_with("http") ? site : "") : c.expected;
        RoCampaign campaign;
        campaign.OrderUrl = c.orderUrl;
        campaign.LinkUrl = c.linkUrl;
        campaign.OrderPromo = c.promo;
        EXPECT_EQ(ProjectHomeView::CampaignLink(campaign, c.userId), expected) << c.orderUrl << c.linkUrl;
    }
}

} // namespace
