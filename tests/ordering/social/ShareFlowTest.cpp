// The share flow as the designer's canvas menu starts it: the health check, the sign-in when
// nobody is signed in, the popup loading after its first paint, Share and Cancel.
#include "support/FakeClock.h"
#include "support/FakeSurfaceHost.h"
#include "support/ScriptedDialogs.h"

#include "online/social/SocialOpsWorker.h"
#include "online/social/UsersFacebook.h"
#include "ordering/social/FacebookIntegration.h"
#include "ordering/social/PostToFacebookPopup.h"
#include "ordering/social/SocialAccountsPanel.h"
#include "platform/Graphics.h"
#include "platform/GuiSession.h"
#include "platform/Picture.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/lists/FlatUIListBox.h"
#include "ui/popups/PopupHost.h"
#include "ui/widgets/FlatUIMultiLineTextField.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace {

// Two accounts, the first with one page; the post answers every target with success.
class ScriptedFacebook : public IFacebookDataAccess {
public:
    void AuthorizeNewAccount(const std::string& userId) override { Authorized.push_back(userId); }
    bool DoesUserHaveAccounts(const std::string&) override { return true; }
    std::shared_ptr<platform::Picture> GetFacebookAvatar(const std::string&) override { return nullptr; }
    PageList GetPagesForSocialAccount(const std::string&) override { return {}; }
    AccountList GetUsersFacebookAccounts(const std::string& userId) override {
        ListedFor.push_back(userId);
        if (Unreachable)
            throw std::runtime_error("no route to host");
        auto anna = std::make_shared<RoUserSocial>();
        anna->Id = "a1";
        anna->DisplayName = "Anna Berg";
        anna->ProviderUserId = "fb-anna";
        auto page = std::make_shared<RoUserSocialPage>();
        page->Id = "p1";
        page->Name = "Berg Weddings";
        page->ParentSocialAccount = "a1";
        anna->Pages.push_back(page);
        auto studio = std::make_shared<RoUserSocial>();
        studio->Id = "a2";
        studio->DisplayName = "Studio North";
        return {anna, studio};
    }
    bool IsSocialAccountAuthorized(const std::string&) override { return true; }
    ResultList ShareOnFacebookJson(const AccountList& targets, const std::string& caption, const std::string&,
                                   const std::shared_ptr<platform::Picture>& picture) override {
        Posts.push_back({targets.size(), caption, picture});
        return {};
    }

    struct Post {
        std::size_t Targets;
        std::string Caption;
        std::shared_ptr<platform::Picture> Picture;
    };
    std::vector<std::string> ListedFor;
    std::vector<std::string> Authorized;
    std::vector<Post> Posts;
    bool Unreachable = false;
};

class ShareFlow : public testing::Test {
protected:
    ShareFlow() {
        platform::EnsureGuiApplication();
        auto fake = std::make_unique<testsupport::FakeSurfaceHost>();
        fake->bounds = {0, 0, 1200, 800};
        mRoot = FlatUIRoot::FlatUIRoot::Create(std::move(fake));
    }

    FacebookIntegration Integration() {
        FacebookIntegration::Services services;
        services.AddPopup = [this](const std::shared_ptr<OrvixPopup>& popup) {
            mPopups.AddPopup(*mRoot, popup);
        };
        services.ClosePopupLayer = [this] { mPopups.ClosePopupLayer(); };
        services.UserId = [this] { return mUserId; };
        services.SignIn = [this](std::function<void()> then) {
            ++mSignIns;
            mUserId = "user-7";
            then();
        };
        services.IsOnline = [this] { return mOnline; };
        services.MakeDataAccess = [this] { return mFacebook; };
        return FacebookIntegration(std::move(services));
    }
    static std::shared_ptr<platform::Picture> Spread() {
        auto picture = platform::Picture::Create(980, 330, 32);
        picture->Graphics()->FillRect(0, 0, 980, 330);
        return picture;
    }
    // The popup shows, paints once, and loads 32 ms later.
    void LoadPopup(PostToFacebookPopup& popup) {
        mRoot->Event_Paint({}, 1);
        EXPECT_TRUE(popup.Initialized());
        mPump.Advance(40);
    }

    // Runs the main thread's timers until the worker has reported, for at most 20 seconds.
    bool ReportShown() {
        for (int waited = 0; waited < 20000; ++waited) {
            if (!mDialogs->ShownDialogs().empty())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            mPump.Advance(1);
        }
        return false;
    }

    testsupport::TimerPump mPump;
    testsupport::ScopedDialogs mDialogs;
    std::shared_ptr<FlatUIRoot::FlatUIRoot> mRoot;
    PopupHost mPopups;
    std::shared_ptr<ScriptedFacebook> mFacebook = std::make_shared<ScriptedFacebook>();
    std::string mUserId = "user-7";
    bool mOnline = true;
    int mSignIns = 0;
};

} // namespace

TEST_F(ShareFlow, OfflineSaysSoAndOpensNothing) {
    mOnline = false;
    auto sharing = Integration();
    sharing.ShareOnFacebook(Spread);
    EXPECT_FALSE(mPopups.PopupLayer());
    ASSERT_EQ(mDialogs->ShownDialogs().size(), 1u);
    EXPECT_EQ(mDialogs->ShownDialogs()[0].message,
              std::string(FacebookIntegration::kUnableToConnectToServer) + "\n\n" +
                  FacebookIntegration::kTryLater);
}

TEST_F(ShareFlow, NobodySignedInIsAskedToSignInFirst) {
    mUserId.clear();
    auto sharing = Integration();
    sharing.ShareOnFacebook(Spread);
    EXPECT_EQ(mSignIns, 1);
    const auto popup = sharing.OpenPopup();
    ASSERT_TRUE(popup);
    LoadPopup(*popup);
    EXPECT_EQ(mFacebook->ListedFor, (std::vector<std::string>{"user-7"}));
}

TEST_F(ShareFlow, ThePopupLoadsTheAccountsAndThePictureThenShares) {
    auto sharing = Integration();
    sharing.ShareOnFacebook(Spread);
    const auto popup = sharing.OpenPopup();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(mFacebook->ListedFor.empty()) << "nothing loads before the popup has been drawn";
    mPump.Advance(350);
    EXPECT_EQ(popup->LoadingIndicator(), PostToFacebookPopup::kLoading1);
    LoadPopup(*popup);

    EXPECT_EQ(popup->AccountsPanel()->AccountsList()->RowCount(), 3) << "Anna, her page, the studio";
    ASSERT_TRUE(popup->ImageToShare());
    EXPECT_EQ(PostToFacebookPopup::PreviewRect(980, 330), (platform::Rect{305, 172, 490, 165}));
    EXPECT_EQ(popup->CommentEditBox()->Text(), PostToFacebookPopup::kDefaultComment);

    // Only Anna's page: the accounts themselves are left out.
    for (const auto& account : popup->Facebook()->Accounts())
        account->DeselectItem();
    popup->CommentEditBox()->SetText("First look at the album");
    popup->PostButtonPressed();
    EXPECT_FALSE(mPopups.PopupLayer()) << "the layer closes with the popup";
    // The post runs on the worker's thread; with no result back it says the outcome is unknown.
    ASSERT_TRUE(ReportShown());
    EXPECT_EQ(mDialogs->ShownDialogs().back().message, SocialOpsWorker::AmbiguousFacebookStatus);
    ASSERT_EQ(mFacebook->Posts.size(), 1u);
    EXPECT_EQ(mFacebook->Posts[0].Targets, 1u);
    EXPECT_EQ(mFacebook->Posts[0].Caption, "First look at the album");
    EXPECT_EQ(mFacebook->Posts[0].Picture, popup->ImageToShare());
}

TEST_F(ShareFlow, ShareWithoutATargetSaysSoAndStays) {
    auto sharing = Integration();
    sharing.ShareOnFacebook(Spread);
    const auto popup = sharing.OpenPopup();
    LoadPopup(*popup);
    for (const auto& account : popup->Facebook()->Accounts()) {
        account->DeselectItem();
        for (const auto& page : account->Pages)
            page->DeselectItem();
    }
    popup->PostButtonPressed();
    EXPECT_TRUE(mPopups.PopupLayer());
    ASSERT_EQ(mDialogs->ShownDialogs().size(), 1u);
    EXPECT_EQ(mDialogs->ShownDialogs()[0].message, PostToFacebookPopup::kNoAccountsSelected);

    popup->CancelButtonPressed();
    EXPECT_FALSE(mPopups.PopupLayer());
    EXPECT_TRUE(mFacebook->Posts.empty());
}

TEST_F(ShareFlow, AccountsThatCannotBeLoadedCloseThePopupWithAMessage) {
    mFacebook->Unreachable = true;
    auto sharing = Integration();
    sharing.ShareOnFacebook(Spread);
    const auto popup = sharing.OpenPopup();
    LoadPopup(*popup);
    EXPECT_FALSE(mPopups.PopupLayer());
    ASSERT_EQ(mDialogs->ShownDialogs().size(), 1u);
    EXPECT_EQ(mDialogs->ShownDialogs()[0].message, PostToFacebookPopup::kCouldNotRetrieveAccounts);
}
