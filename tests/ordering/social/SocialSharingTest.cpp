// Sharing a picture to linked accounts and pages through the online service on loopback: the
// accounts with their avatars (from another host) and pages, the choice of targets, one post for
// all of them, and the rows of the results.
#include "support/ServiceFixture.h"

#include "core/log/AppLog.h"
#include "online/social/FacebookRestDataAccess.h"
#include "online/social/ShareResults.h"
#include "online/social/SocialOpsWorker.h"
#include "online/social/UsersFacebook.h"
#include "ordering/social/FacebookShareStatusWindow.h"
#include "platform/Encoding.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"

using platform::JSONItem;
using testsupport::JsonReply;
using Row = FacebookShareStatusWindow::Row;

namespace {

std::string SmallJpeg() {
    const auto picture = platform::Picture::Create(3, 2, 32);
    picture->Graphics()->SetForeColor(0x003060C0);
    picture->Graphics()->FillRect(0, 0, 3, 2);
    const auto bytes = picture->Encode(platform::Picture::FileFormat::JPEG, 90);
    return std::string(bytes.begin(), bytes.end());
}

std::shared_ptr<platform::Picture> Spread(int width, int height) {
    auto picture = platform::Picture::Create(width, height, 32);
    picture->Graphics()->SetForeColor(0x00806040);
    picture->Graphics()->FillRect(0, 0, width, height);
    return picture;
}

class SocialSharing : public testsupport::ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        mPictures.SetReply("/avatar.jpg", JsonReply(200, SmallJpeg()));
        // The account list names its pictures on another host, as the social network does.
        const std::string avatar = "https://localhost:" + std::to_string(mPictures.Port()) + "/avatar.jpg";
        mServer.SetReply(
            "/social/facebook/getSocialUsers",
            JsonReply(200, R"([{"id":"a1","displayName":"Anna Berg","providerUserId":"fb-anna",)"
                           R"("imageUrl":")" +
                               avatar +
                               R"(","accessToken":"EAAB-secret-1",)"
                               R"("refreshToken":"r-secret","secret":"s-secret"},)"
                               R"({"id":"a2","displayName":"Studio North","providerUserId":"fb-north"}])"));
        mServer.SetHandler("/social/facebook/getPages", [](const testsupport::ReceivedRequest& request) {
            if (request.Target.ends_with("socialId=a1"))
                return JsonReply(200, R"([{"id":"p1","name":"Berg Weddings","access_token":"EAAB-page"},)"
                                      R"({"id":"p2","name":"Berg Portraits"}])");
            return JsonReply(200, "[]");
        });
    }

    std::shared_ptr<UsersFacebook> Loaded() {
        auto facebook = std::make_shared<UsersFacebook>("user 7", std::make_shared<FacebookRestDataAccess>());
        facebook->Initialize();
        return facebook;
    }

    testsupport::HttpsTestServer mPictures;
};

} // namespace

TEST_F(SocialSharing, AccountsArriveWithPagesAndAvatarsAllChosen) {
    const auto facebook = Loaded();
    const auto& accounts = facebook->Accounts();
    ASSERT_EQ(accounts.size(), 2u);
    EXPECT_EQ(accounts[0]->GetName(), "Anna Berg");
    ASSERT_TRUE(accounts[0]->Avatar);
    EXPECT_EQ(accounts[0]->Avatar->Width(), 3);
    EXPECT_FALSE(accounts[1]->Avatar);
    ASSERT_EQ(accounts[0]->Pages.size(), 2u);
    EXPECT_EQ(accounts[0]->Pages[1]->GetName(), "Berg Portraits");
    EXPECT_EQ(accounts[0]->Pages[1]->GetPrimaryAccount(), "a1");
    EXPECT_TRUE(accounts[1]->Pages.empty());
    EXPECT_TRUE(accounts[0]->IsTargetForSharing && accounts[0]->Pages[0]->IsTargetForSharing);
    EXPECT_TRUE(facebook->HasShareTargets());
    EXPECT_EQ(mServer.RequestsFor("/social/facebook/getSocialUsers").front().Target,
              "/social/facebook/getSocialUsers?userId=user%207");

    // The service's token goes to the service only; the picture host never sees it.
    ASSERT_EQ(mPictures.Requests().size(), 1u);
    EXPECT_FALSE(mPictures.LastRequest().HasHeader("access_token"));
    for (const auto& request : mServer.Requests())
        EXPECT_EQ(request.Header("access_token"), kToken);
    // Tokens the service hands out with the accounts are neither kept nor logged.
    for (const auto& line : AppLog::Lines())
        EXPECT_EQ(line.find("secret"), std::string::npos) << line;
}

TEST_F(SocialSharing, AShareToTwoPagesPostsOnceAndReportsEveryTarget) {
    mServer.SetReply("/social/facebook/postPhotoJson",
                     JsonReply(200, R"([{"socialId":"a1","pageId":"p1","httpStatus":200},)"
                                    R"({"socialId":"a1","pageId":"p2","httpStatus":401}])"));
    const auto facebook = Loaded();
    // Only Anna's two pages: her own timeline and the studio are left out.
    facebook->Accounts()[0]->DeselectItem();
    facebook->Accounts()[1]->DeselectItem();

    auto worker = std::make_shared<SocialOpsWorker>();
    IFacebookDataAccess::ResultList reported;
    bool done = false;
    worker->Report = [&](const std::shared_ptr<UsersFacebook>&,
                         const IFacebookDataAccess::ResultList& results) {
        reported = results;
        done = true;
    };
    worker->Facebook = facebook;
    worker->Comment = "Saturday in the park";
    worker->Image = Spread(1200, 600);
    SocialOpsWorker::Start(worker);
    worker.reset();
    ASSERT_TRUE(Await([&] { return done; }));

    const auto posts = mServer.RequestsFor("/social/facebook/postPhotoJson");
    ASSERT_EQ(posts.size(), 1u);
    const JSONItem body = JSONItem::Parse(posts[0].Body);
    EXPECT_EQ(body.Value("socialIdMap").ToString(), R"({"a1":"p1,p2"})");
    EXPECT_EQ(body.Value("caption").ToText(), "Saturday in the park");
    EXPECT_EQ(body.Value("fileName").ToText(), "image.jpg");

    ASSERT_EQ(reported.size(), 2u);
    const auto rows = FacebookShareStatusWindow::BuildRows(facebook.get(), ShareResults(reported));
    EXPECT_EQ(rows, (std::vector<Row>{{"Berg Weddings", "Success", "You are a rockstar.", nullptr},
                                      {"Berg Portraits", "Failed", "Authorization required.", nullptr}}));
}

TEST_F(SocialSharing, NothingChosenPostsNothing) {
    const auto facebook = Loaded();
    for (const auto& account : facebook->Accounts()) {
        account->DeselectItem();
        for (const auto& page : account->Pages)
            page->DeselectItem();
    }
    EXPECT_FALSE(facebook->HasShareTargets());
    EXPECT_TRUE(facebook->Post("c", Spread(10, 10)).empty());
    EXPECT_TRUE(mServer.RequestsFor("/social/facebook/postPhotoJson").empty());
}

TEST_F(SocialSharing, ConstrainedPicturesShrinkToTheLimitsAndNeverGrow) {
    mServer.SetReply("/social/facebook/postPhotoJson", JsonReply(200, "[]"));
    const auto facebook = Loaded();
    facebook->ConstrainImage = true;
    struct Case {
        int width, height, postedWidth, postedHeight;
    };
    for (const Case c : {Case{1920, 1080, 960, 540}, Case{800, 600, 800, 600}, Case{600, 2400, 240, 960}}) {
        facebook->Post("c", Spread(c.width, c.height));
        const auto jpeg =
            platform::DecodeBase64(JSONItem::Parse(mServer.LastRequest().Body).Value("base64").ToText())
                .value_or("");
        const auto posted = platform::Picture::Decode(
            std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(jpeg.data()), jpeg.size()));
        ASSERT_TRUE(posted);
        EXPECT_EQ(posted->Width(), c.postedWidth) << c.width;
        EXPECT_EQ(posted->Height(), c.postedHeight) << c.width;
    }
}

TEST_F(SocialSharing, UnreadableRepliesLeaveWhatWasReadAndLog) {
    mServer.SetHandler("/social/facebook/getPages", [](const testsupport::ReceivedRequest&) {
        return JsonReply(200, R"({"pages":"not a list"})");
    });
    const auto facebook = Loaded();
    ASSERT_EQ(facebook->Accounts().size(), 2u);
    EXPECT_TRUE(facebook->Accounts()[0]->Pages.empty());
    EXPECT_TRUE(LogContains(FacebookRestDataAccess::FBPagesRetrievalErr));

    mServer.SetReply("/social/facebook/getSocialUsers", JsonReply(200, R"([{"id":"a1"},7])"));
    facebook->Refresh();
    EXPECT_EQ(facebook->Accounts().size(), 1u);
    EXPECT_TRUE(LogContains(FacebookRestDataAccess::FBAccountsRetrievalErr));

    mServer.SetReply("/social/facebook/hasSocialUsers", JsonReply(500, ""));
    EXPECT_THROW(facebook->HasAccounts(), std::exception);
}

TEST(ShareStatusRows, StatusesReasonsAndTargetsWithoutAResult) {
    struct Case {
        int status;
        const char* state;
        const char* reason;
    };
    RoUserSocialPage page;
    page.Name = "Berg Weddings";
    for (const Case c : {Case{200, "Success", "You are a rockstar."},
                         Case{401, "Failed", "Authorization required."}, Case{404, "Failed", "Not found."},
                         Case{500, "Failed", "Unknown."}, Case{0, "Failed", "Unknown."}}) {
        RoSocialShareResult result;
        result.HttpStatus = c.status;
        EXPECT_EQ(FacebookShareStatusWindow::BuildRow(page, &result),
                  (Row{"Berg Weddings", c.state, c.reason, nullptr}));
    }

    // A chosen account the service answered nothing for is listed as failed, not left out; an
    // account that was not chosen and has no result is not listed.
    UsersFacebook facebook("u", std::make_shared<FacebookRestDataAccess>());
    EXPECT_TRUE(FacebookShareStatusWindow::BuildRows(&facebook, ShareResults()).empty());
    EXPECT_EQ(FacebookShareStatusWindow::BuildRow(page, nullptr),
              (Row{"Berg Weddings", "Failed", FacebookShareStatusWindow::kNoResultString, nullptr}));

    // The first result of a target counts.
    auto first = std::make_shared<RoSocialShareResult>();
    first->PageId = "p1";
    first->HttpStatus = 200;
    auto later = std::make_shared<RoSocialShareResult>();
    later->PageId = "p1";
    const ShareResults results({first, later});
    EXPECT_EQ(results.FindByPageId("p1"), first);
    EXPECT_FALSE(results.FindByPageId("p9"));
}
