#include "online/update/SimpleUpdater.h"

#include "core/config/InstallationSettings.h"
#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "ordering/update/DownloadWindow.h"
#include "platform/Launcher.h"
#include "platform/MainThread.h"
#include "platform/WebBrowser.h"
#include "support/ScriptedDialogs.h"
#include "support/ServiceFixture.h"
#include "support/TempHome.h"
#include "support/service/UpdateFeed.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <optional>

namespace {

namespace fs = std::filesystem;
using testsupport::TypedReply;

constexpr const char* kDownloadPage = "https://www.example.com/download/";

// The application object as the check sees it; the user ends the download window once the
// download has settled, or at once when `cancelWhileDownloading` is set.
class FakeApplication final : public SimpleUpdater::IApplication {
public:
    std::string CurrentVersion() const override { return "7.2.1"; }
    bool QuitBecauseUpdate() const override { return quitBecauseUpdate; }
    void SetQuitBecauseUpdate(bool quit) override { quitBecauseUpdate = quit; }
    void Quit() override { ++quits; }
    platform::Size MainWindowSize() const override { return {1600, 1000}; }
    std::shared_ptr<SimpleUpdater::IInstallerDownload> MakeDownloadWindow(const std::string& url) override {
        return DownloadWindow::DownloadWindow::Create(url);
    }
    void ShowDownloadWindow(SimpleUpdater::IInstallerDownload& shown, platform::Point position) override {
        auto& window = static_cast<DownloadWindow::DownloadWindow&>(shown);
        shownAt = position;
        downloadingText = window.LabelText();
        if (!cancelWhileDownloading)
            platform::RunEventsUntil([&] { return window.LabelText() != window.DownloadingText(); },
                                     std::chrono::seconds(20));
        finishedCaption = window.ButtonCaption();
        finishedLabel = window.LabelText();
        window.FinishedButton_Action();
    }

    bool quitBecauseUpdate = false;
    int quits = 0;
    bool cancelWhileDownloading = false;
    std::optional<platform::Point> shownAt;
    std::string downloadingText;
    std::string finishedCaption;
    std::string finishedLabel;
};

class SimpleUpdaterTest : public testsupport::ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        testsupport::UseAsUpdateHost(mServer);
        InstallationSettings::SetValueForTesting(SimpleUpdater::kDownloadPageSetting, kDownloadPage);
        if (const char* tmp = std::getenv("TMPDIR"))
            mSavedTmp = tmp;
        fs::create_directories(Temporary());
        ::setenv("TMPDIR", Temporary().c_str(), 1);
        mSavedDebug = AppLog::DebugSwitch();
        AppLog::SetDebugSwitch(false);
        SimpleUpdater::SetApplication(mApplication);
        platform::SetURLHandlerForTesting([this](const std::string& url) { mBrowsed.push_back(url); });
        platform::SetDesktopHandlerForTesting([this](const std::string& path) {
            mOpened.push_back(path);
            return 0;
        });
    }
    void TearDown() override {
        platform::SetURLHandlerForTesting(nullptr);
        platform::SetDesktopHandlerForTesting(nullptr);
        SimpleUpdater::SetApplication(nullptr);
        AppLog::SetDebugSwitch(mSavedDebug);
        if (mSavedTmp)
            ::setenv("TMPDIR", mSavedTmp->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
        InstallationSettings::SetValueForTesting(SimpleUpdater::kDownloadPageSetting, "");
        ServiceFixture::TearDown();
    }

    fs::path Temporary() const { return mHome.Root() / "tmp"; }
    std::string Url(const std::string& path) const { return mServer.BaseUrl() + path; }
    void Feed(const std::string& version, const std::string& lastSupported, const std::string& url) {
        testsupport::ServeUpdateFeed(mServer, testsupport::UpdateFeedXml(version, lastSupported, url));
    }
    void ServeInstaller(const std::string& path, const std::string& bytes) {
        mServer.SetReply(path, TypedReply(200, bytes, "application/octet-stream"));
    }
    std::vector<std::string> Messages() {
        std::vector<std::string> texts;
        for (const auto& shown : mDialogs->ShownDialogs())
            texts.push_back(shown.message);
        return texts;
    }
    // The files saved below the temporary folder.
    std::vector<fs::path> Saved() const {
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(Temporary()))
            if (entry.is_regular_file())
                files.push_back(entry.path());
        return files;
    }

    std::shared_ptr<FakeApplication> mApplication = std::make_shared<FakeApplication>();
    testsupport::ScopedDialogs mDialogs;
    std::vector<std::string> mBrowsed;
    std::vector<std::string> mOpened;
    std::optional<std::string> mSavedTmp;
    bool mSavedDebug = false;
};

TEST_F(SimpleUpdaterTest, ChecksThatFindNoUpdateTellOnlyTheUserWhoAsked) {
    struct Case {
        const char* name;
        std::optional<std::string> feed; // none: the description cannot be fetched
        const char* told;
        std::string logged;
    };
    const std::string dtd = R"(<?xml version="1.0"?><!DOCTYPE u [<!ENTITY v "9.9">]>)"
                            R"(<u><direct-update version="&v;" url="https://127.0.0.1/Setup.dmg"/></u>)";
    const Case cases[] = {
        {"same version", testsupport::UpdateFeedXml("7.2.1", "", Url("/Setup.dmg")),
         "Orvix Vuzedido 7.2.1 is fully up to date.",
         "Version 7.2.1 is already up to date against remote version 7.2.1"},
        {"older version", testsupport::UpdateFeedXml("7.1.9", "", Url("/Setup.dmg")),
         "Orvix Vuzedido 7.2.1 is fully up to date.",
         "Version 7.2.1 is already up to date against remote version 7.1.9"},
        {"malformed", std::string("<updates><direct-update version=\"9\">"), SimpleUpdater::kNoUpdatesFound,
         "Unable to parse updater XML (<updates>"},
        {"document type", dtd, SimpleUpdater::kNoUpdatesFound, "Unable to parse updater XML (<?xml"},
        {"html page", std::string("<html><body><p>Moved</p></body></html>"), SimpleUpdater::kNoUpdatesFound,
         "Direct-Update node not found in updater XML"},
        {"no version", testsupport::UpdateFeedXml("", "", Url("/Setup.dmg")), SimpleUpdater::kNoUpdatesFound,
         "Version attribute not found in updater XML"},
        {"url too short", testsupport::UpdateFeedXml("7.3", "", "a.dm"), SimpleUpdater::kNoUpdatesFound,
         "URL attribute not found in updater XML"},
        {"not found", std::nullopt, SimpleUpdater::kUnableToCheck,
         "Unable to retrieve updater XML (" + Url(testsupport::UpdateFeedPath()) + ")"},
    };
    for (const auto& c : cases) {
        for (const bool interactive : {true, false}) {
            testsupport::ScopedDialogs dialogs;
            mServer.SetReply(testsupport::UpdateFeedPath(), c.feed
                                                                ? TypedReply(200, *c.feed, "application/xml")
                                                                : TypedReply(404, "", "text/plain"));
            AppLog::Flush();
            EXPECT_FALSE(SimpleUpdater::CheckForUpdates(interactive)) << c.name;
            std::vector<std::string> shown;
            for (const auto& dialog : dialogs->ShownDialogs()) {
                shown.push_back(dialog.message);
                EXPECT_TRUE(dialog.buttons.empty()) << c.name;
            }
            EXPECT_EQ(shown, interactive ? std::vector<std::string>{c.told} : std::vector<std::string>{})
                << c.name;
            EXPECT_TRUE(LogContains("Checking for software updates")) << c.name;
            EXPECT_TRUE(LogContains(c.logged)) << c.name;
        }
    }
    EXPECT_EQ(mApplication->quits, 0);
    EXPECT_FALSE(mApplication->shownAt);
}

TEST_F(SimpleUpdaterTest, AnUnreachableHostCouldNotBeChecked) {
    int closedPort = 0;
    {
        testsupport::HttpsTestServer gone;
        closedPort = gone.Port();
    }
    InstallationSettings::SetValueForTesting("updater.feed.base",
                                             "https://127.0.0.1:" + std::to_string(closedPort) + "/");
    EXPECT_FALSE(SimpleUpdater::CheckForUpdates(true));
    EXPECT_EQ(Messages(), std::vector<std::string>{SimpleUpdater::kUnableToCheck});
    EXPECT_TRUE(LogContains("Unable to retrieve updater XML (https://127.0.0.1:"));
}

TEST_F(SimpleUpdaterTest, CancellingAnOptionalUpdateGoesOnAndARequiredOneQuits) {
    for (const bool required : {false, true}) {
        testsupport::ScopedDialogs dialogs;
        dialogs->QueueAnswer(1);
        Feed("7.3", required ? "7.2.5" : "7.2.1", Url("/Setup.dmg"));
        mApplication->quits = 0;
        EXPECT_FALSE(SimpleUpdater::CheckForUpdates(false));
        const auto shown = dialogs->ShownDialogs();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].message, required ? SimpleUpdater::kUpdateRequired : SimpleUpdater::kUpdateFound);
        EXPECT_EQ(shown[0].buttons, (std::vector<std::string>{"OK", "Cancel"}));
        EXPECT_EQ(mApplication->quits, required ? 1 : 0);
        EXPECT_TRUE(LogContains("Version 7.2.1 requires update to reach remote version 7.3"));
        EXPECT_TRUE(LogContains("User pressed cancel on update"));
    }
    EXPECT_FALSE(mApplication->shownAt);
    EXPECT_TRUE(mServer.RequestsFor("/Setup.dmg").empty());
    EXPECT_FALSE(mApplication->quitBecauseUpdate);
}

TEST_F(SimpleUpdaterTest, AcceptedUpdateIsSavedPrivatelyShownAndNeverOpened) {
    const std::string bytes("#!/bin/sh\necho installer\n\x00\xff", 28);
    mServer.SetReply("/dl/.Setup-7.3.dmg", testsupport::RedirectReply(302, Url("/files/build-88")));
    ServeInstaller("/files/build-88", bytes);
    Feed("7.3", "", Url("/dl/.Setup-7.3.dmg"));

    EXPECT_TRUE(SimpleUpdater::CheckForUpdates(true));
    EXPECT_EQ(Messages(), std::vector<std::string>{SimpleUpdater::kUpdateFound});
    ASSERT_TRUE(mApplication->shownAt);
    EXPECT_EQ(mApplication->shownAt->X, 604); // 1600 / 2 - 391 / 2, fraction dropped
    EXPECT_EQ(mApplication->shownAt->Y, 280); // 1000 / 3 - 106 / 2
    EXPECT_EQ(mApplication->downloadingText, "Downloading Orvix Vuzedido 7.3");
    EXPECT_EQ(mApplication->finishedCaption, "Install");
    EXPECT_EQ(mApplication->quits, 1);
    EXPECT_TRUE(mApplication->quitBecauseUpdate);
    EXPECT_TRUE(LogContains("User agreed to update"));

    // The installer's name comes from the address the check was given, made safe.
    const auto saved = Saved();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].filename(), "_Setup-7.3.dmg");
    EXPECT_EQ(testsupport::ReadFile(saved[0]), bytes);
    EXPECT_FALSE(platform::IsExecutableFile(saved[0].string()));
    const fs::path folder = saved[0].parent_path();
    EXPECT_EQ(folder.parent_path(), Temporary());
    struct stat info {};
    ASSERT_EQ(::lstat(folder.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(mOpened, std::vector<std::string>{folder.string()});
    EXPECT_EQ(mBrowsed, std::vector<std::string>{kDownloadPage});

    // Once an installation has started, a further check does nothing at all.
    const auto logged = AppLog::Lines().size();
    mServer.ClearRequests();
    EXPECT_FALSE(SimpleUpdater::CheckForUpdates(true));
    EXPECT_EQ(AppLog::Lines().size(), logged);
    EXPECT_TRUE(mServer.Requests().empty());
    EXPECT_EQ(mApplication->quits, 1);
}

TEST_F(SimpleUpdaterTest, AFailedOrCancelledDownloadFallsBackOnTheDownloadPage) {
    struct Case {
        const char* name;
        bool required;
        bool cancel;
        std::string url;
    };
    const Case cases[] = {
        {"missing optional", false, false, Url("/missing.dmg")},
        {"missing required", true, false, Url("/missing.dmg")},
        {"cancelled required", true, true, Url("/Setup.dmg")},
        {"other host", false, false, "https://localhost:" + std::to_string(mServer.Port()) + "/Setup.dmg"},
        {"plain http", true, false, "http://127.0.0.1:" + std::to_string(mServer.Port()) + "/Setup.dmg"},
    };
    testsupport::ServerReply held = TypedReply(200, "late", "application/octet-stream");
    held.How = testsupport::ServerReply::Kind::Held;
    mServer.ServeConcurrently();
    mServer.SetReply("/Setup.dmg", held);
    for (const auto& c : cases) {
        mBrowsed.clear();
        mApplication->quits = 0;
        mApplication->cancelWhileDownloading = c.cancel;
        Feed("8.0", c.required ? "8.0" : "", c.url);
        EXPECT_FALSE(SimpleUpdater::CheckForUpdates(false)) << c.name;
        EXPECT_EQ(mApplication->quits, c.required ? 1 : 0) << c.name;
        EXPECT_EQ(mBrowsed, std::vector<std::string>{kDownloadPage}) << c.name;
        EXPECT_FALSE(mApplication->quitBecauseUpdate) << c.name;
        if (!c.cancel) {
            EXPECT_EQ(mApplication->finishedCaption, "OK") << c.name;
        }
    }
    mServer.ReleaseAllHeld();
    EXPECT_EQ(
        LogLinesWith("Unable to download installer automatically, falling back on download page").size(),
        std::size(cases));
    EXPECT_TRUE(mServer.RequestsFor("/Setup.dmg").size() <= 1u);
    EXPECT_TRUE(Saved().empty());
    EXPECT_TRUE(mOpened.empty());
}

TEST_F(SimpleUpdaterTest, ADebugBuildPromptsOnlyWhenAsked) {
    AppLog::SetDebugSwitch(true);
    Feed("7.3", "", Url("/Setup.dmg"));
    EXPECT_FALSE(SimpleUpdater::CheckForUpdates(false));
    EXPECT_TRUE(Messages().empty());
    const auto debug = AppLog::PendingDebugLines();
    EXPECT_TRUE(std::any_of(debug.begin(), debug.end(), [](const std::string& line) {
        return line.find("Suppressing update prompt in debug mode") != std::string::npos;
    }));
    mDialogs->QueueAnswer(1);
    EXPECT_FALSE(SimpleUpdater::CheckForUpdates(true));
    EXPECT_EQ(Messages(), std::vector<std::string>{SimpleUpdater::kUpdateFound});
}

TEST_F(SimpleUpdaterTest, WithoutAnApplicationTheCheckRefuses) {
    SimpleUpdater::SetApplication(nullptr);
    EXPECT_THROW(SimpleUpdater::CheckForUpdates(true), FException);
}

TEST(SimpleUpdater, InstallerNamesAreOneVisibleFileName) {
    struct Case {
        const char* url;
        std::string name;
    };
    const Case cases[] = {
        {"https://h/dl/Setup.dmg", "Setup.dmg"},
        {"https://h/dl/", "OrvixZudodadu.dmg"},
        {"https://h/dl/a.dm", "OrvixZudodadu.dmg"},
        {"https://h/dl/Setup.dmg?token=1", "Setup.dmg?token=1"},
        {"https://h/dl/..", "OrvixZudodadu.dmg"},
        {"https://h/dl/.hidden.dmg", "_hidden.dmg"},
        {"https://h/dl/..%2f..%2fx.dmg", "_.%2f..%2fx.dmg"},
        {"https://h/dl/a\\b\tc.dmg", "a_b_c.dmg"},
        {"Setup.dmg", "Setup.dmg"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SimpleUpdater::InstallerName(c.url), c.name) << c.url;
    const std::string longName = SimpleUpdater::InstallerName("https://h/" + std::string(300, 'x') + ".dmg");
    EXPECT_EQ(longName.size(), 200u);
    EXPECT_TRUE(longName.ends_with("x.dmg"));
}

TEST(SimpleUpdater, TakenNamesGetACounterBeforeTheirEnding) {
    testsupport::TempHome home;
    testsupport::WriteFile(home.Root() / "Setup.dmg", "old");
    testsupport::WriteFile(home.Root() / "Setup0.dmg", "old");
    EXPECT_EQ(SimpleUpdater::FreeInstallerPath(home.Root(), "Setup.dmg"), home.Root() / "Setup1.dmg");
    EXPECT_EQ(SimpleUpdater::FreeInstallerPath(home.Root(), "Other.dmg"), home.Root() / "Other.dmg");
}

TEST(SimpleUpdater, FindNodeSearchesInDocumentOrder) {
    const auto document = platform::ParseXML(
        R"(<a><b><direct-update id="1"/></b><x:direct-update xmlns:x="urn:x" id="2"/></a>)");
    const auto* found = SimpleUpdater::FindNode(&document, "direct-update");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->GetAttribute("id"), "1");
    EXPECT_EQ(SimpleUpdater::FindNode(&document.Children[0].Children[1], "direct-update")->GetAttribute("id"),
              "2");
    EXPECT_EQ(SimpleUpdater::FindNode(&document, "a"), &document.Children[0]);
    EXPECT_EQ(SimpleUpdater::FindNode(&document, "Direct-Update"), nullptr);
    EXPECT_EQ(SimpleUpdater::FindNode(nullptr, "a"), nullptr);
}

} // namespace
