#include "support/ServiceFixture.h"
#include "support/media/JpegFiles.h"

#include "online/service/DataSyncManager.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/MainThread.h"
#include "platform/Picture.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

using testsupport::HtmlReply;
using testsupport::ServerReply;

namespace {

// A picture, though not a JPEG: what is stored is decided by the downloader.
ServerReply PngReply() {
    ServerReply reply;
    const auto bytes = platform::Picture::Create(4, 4)->Encode(platform::Picture::FileFormat::PNG);
    reply.Body.assign(bytes.begin(), bytes.end());
    reply.ContentType = "image/png";
    return reply;
}

class DataSyncDownloads : public testsupport::ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        std::filesystem::create_directories(mFolder);
    }

    std::string Url(const std::string& path) const { return mServer.BaseUrl() + path; }

    std::filesystem::path mFolder = mHome.Root() / "Templates";
};

} // namespace

// Twenty-five pictures asked for at once: twenty requests run, the rest wait and go over the
// requests that finish (the most recently queued first), a failed reply included.
TEST_F(DataSyncDownloads, AtMostTwentyRunAtOnceAndFinishedRequestsTakeTheWaitingOnes) {
    mServer.ServeConcurrently();
    for (int i = 0; i < 25; ++i) {
        const bool missing = i == 3 || i == 22;
        ServerReply reply = missing ? HtmlReply(404, "gone") : PngReply();
        reply.How = ServerReply::Kind::Held;
        mServer.SetReply("/p" + std::to_string(i) + ".jpg", reply);
    }
    DataSyncManager manager(SettingsManager::Instance());
    for (int i = 0; i < 25; ++i)
        manager.DownloadImageTo(Url("/p" + std::to_string(i) + ".jpg"),
                                mFolder / ("p" + std::to_string(i) + ".jpg"));
    EXPECT_EQ(manager.DownloadsInProgress(), 20);
    EXPECT_EQ(manager.WaitingDownloads(), 5u);

    ASSERT_TRUE(Await([&] { return mServer.HeldNow() == 20; }));
    platform::RunEventsFor(std::chrono::milliseconds(300)); // no twenty-first request turns up
    EXPECT_EQ(mServer.Requests().size(), 20u);

    mServer.ReleaseHeld(1);
    ASSERT_TRUE(Await([&] { return mServer.Requests().size() == 21 && mServer.HeldNow() == 20; }));
    EXPECT_EQ(mServer.Requests().back().Path, "/p24.jpg");
    EXPECT_EQ(manager.DownloadsInProgress(), 20);
    EXPECT_EQ(manager.WaitingDownloads(), 4u);

    mServer.ReleaseAllHeld();
    ASSERT_TRUE(Await([&] { return manager.DownloadsInProgress() == 0; }));
    EXPECT_EQ(manager.WaitingDownloads(), 0u);
    EXPECT_EQ(mServer.Requests().size(), 25u);
    EXPECT_EQ(mServer.MostHeldAtOnce(), 20u);
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(std::filesystem::exists(mFolder / ("p" + std::to_string(i) + ".jpg")), i != 3 && i != 22)
            << i;
    EXPECT_EQ(LogLinesWith("Image not HTTP 200: 404").size(), 2u);
}

TEST_F(DataSyncDownloads, WaitingDownloadStoresAJpegAndKeepsTheOldFileOnFailure) {
    const auto file = mFolder / "logo.jpg";
    mServer.SetReply("/good.png", PngReply());
    mServer.SetReply("/missing.jpg", HtmlReply(404, "gone"));
    mServer.SetReply("/broken.jpg", HtmlReply(200, "<html>not a picture</html>"));

    for (const char* path : {"/missing.jpg", "/broken.jpg"}) {
        testsupport::WriteFile(file, "old");
        EXPECT_FALSE(DataSyncManager::DownloadImageToSync(Url(path), file)) << path;
        EXPECT_EQ(testsupport::ReadFile(file), "old") << path;
    }

    EXPECT_TRUE(DataSyncManager::DownloadImageToSync(Url("/good.png"), file));
    const std::string stored = testsupport::ReadFile(file);
    ASSERT_GE(stored.size(), 3u);
    EXPECT_EQ(stored.substr(0, 3), "\xFF\xD8\xFF") << "stored as JPEG whatever the reply's format";
    EXPECT_TRUE(platform::Picture::Decode(
        std::span(reinterpret_cast<const std::uint8_t*>(stored.data()), stored.size())));
}

// A catalogue picture is refused before it is decoded when its header declares more than any
// catalogue picture is shown at, though any photograph of its size would be read, and nothing is
// stored for it; one of a usable size is.
TEST_F(DataSyncDownloads, ACataloguePictureClaimingMoreThanAScreenIsRefusedBeforeItIsDecoded) {
    ServerReply claims;
    testsupport::FixtureJpeg wide;
    wide.width = 12000;
    wide.height = 90;
    const std::string bytes = testsupport::MakeFixtureJpeg(wide);
    claims.Body.assign(bytes.begin(), bytes.end());
    claims.ContentType = "image/jpeg";
    mServer.SetReply("/claims.jpg", claims);
    mServer.SetReply("/logo.jpg", PngReply());
    DataSyncManager manager(SettingsManager::Instance());
    manager.DownloadImageTo(Url("/claims.jpg"), mFolder / "claims.jpg");
    manager.DownloadImageTo(Url("/logo.jpg"), mFolder / "logo.jpg");
    ASSERT_TRUE(Await([&] { return manager.DownloadsInProgress() == 0; }));
    EXPECT_FALSE(std::filesystem::exists(mFolder / "claims.jpg"));
    EXPECT_TRUE(std::filesystem::exists(mFolder / "logo.jpg"));
    EXPECT_EQ(LogLinesWith("the picture measures 12000 x 90 pixels").size(), 1u);
}
