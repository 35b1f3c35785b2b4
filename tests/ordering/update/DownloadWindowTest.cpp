#include "ordering/update/DownloadWindow.h"

#include "platform/MainThread.h"
#include "platform/Timer.h"
#include "support/ServiceFixture.h"
#include "support/SyntheticInput.h"
#include "support/TestApplication.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

using testsupport::HtmlReply;
using testsupport::RedirectReply;
using testsupport::TypedReply;

// An installer's bytes, a zero among them; its length is taken from the array, not counted by hand.
constexpr char kInstallerBytes[] = "installer bytes \x01\x02\x00 end";
const std::string kInstaller(kInstallerBytes, sizeof kInstallerBytes - 1);

class DownloadWindowTest : public testsupport::ServiceFixture {
protected:
    std::string Url(const std::string& path) const { return mServer.BaseUrl() + path; }

    // A window for the path with its texts set as the update check sets them, started.
    std::shared_ptr<DownloadWindow::DownloadWindow> Start(const std::string& path) {
        auto window = DownloadWindow::DownloadWindow::Create(Url(path));
        window->SetDownloadingText("Downloading 7.3");
        window->SetButtonOKText("Install");
        window->SetButtonCancelText("OK");
        window->SetErrorText("Unable to automatically download the update.");
        window->StartDownload();
        return window;
    }
    // Waits until the download has succeeded or failed.
    static bool Settles(const DownloadWindow::DownloadWindow& window) {
        return Await([&] { return window.LabelText() != window.DownloadingText(); });
    }
    // Redirects /hop0 ... /hop<count - 1> on to `last`.
    void Chain(int count, const std::string& last) {
        for (int i = 0; i < count; ++i)
            mServer.SetReply(
                "/hop" + std::to_string(i),
                RedirectReply(302, i + 1 < count ? Url("/hop" + std::to_string(i + 1)) : Url(last)));
    }
};

TEST_F(DownloadWindowTest, StartsWithTheDefaultsAndShowsTheDownloadOnceStarted) {
    const auto window = DownloadWindow::DownloadWindow::Create(Url("/file.dmg"));
    EXPECT_EQ(window->LabelText(), DownloadWindow::kErrorText);
    EXPECT_EQ(window->ButtonCaption(), "ButtonText Here");
    EXPECT_EQ(window->ButtonOKText(), "OK");
    EXPECT_EQ(window->ButtonCancelText(), "Cancel");
    EXPECT_EQ(window->DownloadingText(), "Downloading...");
    EXPECT_EQ(window->FinishedText(), "Download complete.");
    EXPECT_EQ(window->ErrorText(), "");
    mServer.SetReply("/file.dmg", testsupport::NoAnswerReply());
    window->StartDownload();
    EXPECT_EQ(window->LabelText(), "Downloading...");
    EXPECT_EQ(window->ButtonCaption(), "Cancel");
    EXPECT_EQ(window->ProgressValue(), 0);
    EXPECT_EQ(window->ProgressMaximum(), 100);
    window->FinishedButton_Action();
    EXPECT_TRUE(window->IsClosed());
    EXPECT_TRUE(window->Data().empty());
}

TEST_F(DownloadWindowTest, NineteenRedirectsAreFollowedToTheInstaller) {
    Chain(19, "/Setup.dmg");
    mServer.SetReply("/Setup.dmg", TypedReply(200, kInstaller, "application/octet-stream"));
    const auto window = Start("/hop0");
    ASSERT_TRUE(Settles(*window));
    EXPECT_EQ(window->Data(), kInstaller);
    EXPECT_EQ(window->RedirectCount(), 19);
    EXPECT_EQ(window->LabelText(), "Download complete.");
    EXPECT_EQ(window->ButtonCaption(), "Install");
    EXPECT_EQ(window->ProgressValue(), 100);
    window->FinishedButton_Action();
    EXPECT_EQ(window->Data(), kInstaller);
}

TEST_F(DownloadWindowTest, TheTwentiethRedirectEndsTheDownload) {
    Chain(20, "/Setup.dmg");
    mServer.SetReply("/Setup.dmg", TypedReply(200, "never fetched", "application/octet-stream"));
    const auto window = Start("/hop0");
    ASSERT_TRUE(Settles(*window));
    EXPECT_EQ(window->LabelText(), "Unable to automatically download the update.");
    EXPECT_EQ(window->ButtonCaption(), "OK");
    EXPECT_TRUE(window->Data().empty());
    EXPECT_TRUE(LogContains("Too many redirects in updater"));
    EXPECT_TRUE(LogContains("Download Failed: httpStatus=302 LastErrorCore=0"));
    EXPECT_TRUE(mServer.RequestsFor("/Setup.dmg").empty());
    EXPECT_EQ(mServer.Requests().size(), 20u);
}

TEST_F(DownloadWindowTest, AnswersOtherThanASuccessWithABodyFail) {
    const auto port = std::to_string(mServer.Port());
    struct Case {
        const char* name;
        testsupport::ServerReply reply;
        std::size_t requests;
    };
    const Case cases[] = {
        {"status 400", HtmlReply(400, "bad"), 1},
        {"status 204", TypedReply(204, "", "text/plain"), 1},
        {"empty 200", TypedReply(200, "", "application/octet-stream"), 1},
        {"redirect to another host", RedirectReply(302, "https://localhost:" + port + "/Setup.dmg"), 1},
        {"redirect to http", RedirectReply(301, "http://127.0.0.1:" + port + "/Setup.dmg"), 1},
        {"relative redirect", RedirectReply(302, "/Setup.dmg"), 1},
    };
    mServer.SetReply("/Setup.dmg", TypedReply(200, "bytes", "application/octet-stream"));
    for (const auto& c : cases) {
        mServer.ClearRequests();
        mServer.SetReply("/start", c.reply);
        const auto window = Start("/start");
        ASSERT_TRUE(Settles(*window)) << c.name;
        EXPECT_EQ(window->ButtonCaption(), "OK") << c.name;
        EXPECT_TRUE(window->LabelText().starts_with("Unable to automatically download the update."))
            << c.name;
        EXPECT_TRUE(window->Data().empty()) << c.name;
        platform::RunEventsFor(std::chrono::milliseconds(50));
        EXPECT_EQ(mServer.Requests().size(), c.requests) << c.name;
    }
    EXPECT_EQ(LogLinesWith("Download Failed: httpStatus=").size(), std::size(cases));
}

TEST_F(DownloadWindowTest, ARedirectWithStatus399IsFollowed) {
    mServer.SetReply("/start", RedirectReply(399, Url("/Setup.dmg")));
    mServer.SetReply("/Setup.dmg", TypedReply(200, "bytes", "application/octet-stream"));
    const auto window = Start("/start");
    ASSERT_TRUE(Settles(*window));
    EXPECT_EQ(window->Data(), "bytes");
}

TEST_F(DownloadWindowTest, AnAddressOffItsHostsIsNeverRequested) {
    mServer.SetReply("/Setup.dmg", TypedReply(200, "bytes", "application/octet-stream"));
    const auto window = DownloadWindow::DownloadWindow::Create(Url("/Setup.dmg"));
    window->SetAllowedHosts({"updates.example.com"});
    window->StartDownload();
    EXPECT_TRUE(window->LabelText().find("host not allowed: 127.0.0.1") != std::string::npos);
    EXPECT_EQ(window->ButtonCaption(), "Cancel");
    window->SetAllowedHosts({"UPDATES.example.com", "127.0.0.1"});
    const auto allowed = Start("/Setup.dmg");
    allowed->SetAllowedHosts({"127.0.0.1"});
    ASSERT_TRUE(Settles(*allowed));
    EXPECT_EQ(allowed->Data(), "bytes");
    EXPECT_EQ(mServer.Requests().size(), 1u);
}

TEST_F(DownloadWindowTest, ATransferErrorShowsItsText) {
    testsupport::ServerReply closed;
    closed.How = testsupport::ServerReply::Kind::Close;
    mServer.SetReply("/Setup.dmg", closed);
    const auto window = Start("/Setup.dmg");
    ASSERT_TRUE(Settles(*window));
    EXPECT_EQ(window->ButtonCaption(), "OK");
    EXPECT_TRUE(window->LabelText().starts_with("Unable to automatically download the update. ("));
    EXPECT_GT(window->LabelText().size(),
              std::string("Unable to automatically download the update. ()").size());
    EXPECT_TRUE(LogContains("SecureSocket failed with error code "));
    EXPECT_TRUE(window->Data().empty());
}

TEST_F(DownloadWindowTest, ARedirectWithoutLocationWaitsForTheButton) {
    mServer.SetReply("/start", RedirectReply(302, ""));
    const auto window = Start("/start");
    ASSERT_TRUE(Await([&] { return window->RedirectCount() == 1; }));
    platform::RunEventsFor(std::chrono::milliseconds(100));
    EXPECT_EQ(window->LabelText(), "Downloading 7.3");
    EXPECT_EQ(window->ButtonCaption(), "Cancel");
    EXPECT_EQ(mServer.Requests().size(), 1u);
    window->FinishedButton_Action();
    EXPECT_TRUE(window->IsClosed());
    EXPECT_TRUE(window->Data().empty());
}

TEST_F(DownloadWindowTest, CancellingAbandonsTheTransfer) {
    mServer.ServeConcurrently();
    testsupport::ServerReply held = TypedReply(200, "late bytes", "application/octet-stream");
    held.How = testsupport::ServerReply::Kind::Held;
    mServer.SetReply("/Setup.dmg", held);
    const auto window = Start("/Setup.dmg");
    ASSERT_TRUE(Await([&] { return mServer.HeldNow() == 1; }));
    window->FinishedButton_Action();
    mServer.ReleaseAllHeld();
    platform::RunEventsFor(std::chrono::milliseconds(200));
    EXPECT_TRUE(window->IsClosed());
    EXPECT_TRUE(window->Data().empty());
    EXPECT_EQ(window->LabelText(), "Downloading 7.3");
}

TEST_F(DownloadWindowTest, ProgressMovesTheBarUntilItIsFull) {
    const auto window = DownloadWindow::DownloadWindow::Create(Url("/x.dmg"));
    window->SecureSocket_ReceiveProgress(10, 0);
    EXPECT_EQ(window->ProgressValue(), 0);
    window->SecureSocket_ReceiveProgress(512, 1024);
    EXPECT_EQ(window->ProgressValue(), 50);
    window->SecureSocket_ReceiveProgress(1023, 1024);
    EXPECT_EQ(window->ProgressValue(), 99);
    window->SecureSocket_ReceiveProgress(1024, 1024);
    EXPECT_EQ(window->ProgressValue(), 100);
    window->SecureSocket_ReceiveProgress(1, 1024);
    EXPECT_EQ(window->ProgressValue(), 100);
}

// A shown window needs the event loop. The fixture's TearDown ends the server before the loop
// goes, which a loop made inside the test would not wait for.
class ShownDownloadWindowTest : public DownloadWindowTest {
protected:
    testsupport::TestApplication application;
};

TEST_F(ShownDownloadWindowTest, ShownModallyItReturnsOnceTheButtonIsPressed) {
    mServer.SetReply("/Setup.dmg", TypedReply(200, "bytes", "application/octet-stream"));
    const auto window = Start("/Setup.dmg");
    platform::Timer presser;
    presser.SetPeriod(20);
    presser.SetAction([&] {
        if (!window->Data().empty())
            window->FinishedButton_Action();
    });
    presser.SetMode(platform::Timer::Mode::Multiple);
    window->ShowModal({40, 30});
    EXPECT_TRUE(window->IsClosed());
    EXPECT_EQ(window->Data(), "bytes");
}

TEST_F(ShownDownloadWindowTest, TheShownButtonEndsTheDialogOnAClickOrOnEscape) {
    mServer.SetReply("/Setup.dmg", TypedReply(200, "bytes", "application/octet-stream"));
    const std::pair<const char*, std::function<void(testsupport::SyntheticInput&)>> cases[] = {
        {"a click on the button",
         [](auto& input) {
             input.Click({196, 76});
         }},
        {"Escape", [](auto& input) { input.PressKey(testsupport::SpecialKey::Escape); }},
    };
    for (const auto& [name, binding] : cases) {
        SCOPED_TRACE(name);
        const auto& act = binding;
        const auto window = Start("/Setup.dmg");
        bool acted = false;
        platform::Timer presser;
        presser.SetPeriod(20);
        presser.SetAction([&] {
            if (window->Data().empty() || std::exchange(acted, true))
                return;
            testsupport::SyntheticInput input(DownloadWindow::kDownloadProgress);
            act(input);
        });
        presser.SetMode(platform::Timer::Mode::Multiple);
        window->ShowModal({40, 30});
        EXPECT_TRUE(acted);
        EXPECT_TRUE(window->IsClosed());
        EXPECT_EQ(window->Data(), "bytes");
    }
}

} // namespace
