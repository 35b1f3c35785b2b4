#include "platform/Picture.h"
#include "platform/ResourcesFolder.h"
#include "platform/Sound.h"
#include "support/FileModes.h"
#include "support/RunProgram.h"
#include "support/TempHome.h"
#include "ui/assets/ShippedFiles.h"
#include "ui/assets/ShippedIcons.h"
#include "ui/assets/ShippedTracks.h"
#include "ui/assets/SlideshowTrackComposer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

std::string SourceFile(const std::string& name) {
    std::ifstream in(std::filesystem::path(ORVIX_TEST_DATA_DIR) / ".." / ".." / "resources" / name,
                     std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(ShippedFiles, TheAgreementAndTheScriptAreShippedByteForByte) {
    EXPECT_FALSE(AssetLibrary::EulaHtml().empty());
    EXPECT_EQ(AssetLibrary::EulaHtml(), SourceFile("eula.html"));
    EXPECT_EQ(AssetLibrary::AlbumImportBinScript(), SourceFile("AlbumImportBin.jsx"));
    EXPECT_EQ(&AssetLibrary::EulaHtml(), &AssetLibrary::EulaHtml()) << "read once, shared";
    EXPECT_EQ(AssetLibrary::ReadShippedFile("no such file"), "");
}

// Made under a narrow umask (a checkout built under 077), the generators and copies leave files
// their builder alone may read; the build's last step makes every resource, and every folder of
// them, readable by every user of the installation.
TEST(ShippedFiles, TheBuildMakesEveryResourceReadableByEveryUserWhateverTheBuildersUmask) {
    testsupport::TempHome home;
    const auto folder = home.Root() / "Resources";
    {
        const testsupport::ScopedUmask narrow(077);
        std::filesystem::create_directories(folder / "Rooms");
        testsupport::WriteFile(folder / "eula.html", "<p>The terms.</p>");
        testsupport::WriteFile(folder / "Rooms" / "Living room.jpg", "a room");
    }
    ASSERT_EQ(testsupport::PermissionBits(folder / "eula.html"), 0600);
    const auto script =
        std::filesystem::path(ORVIX_TEST_DATA_DIR) / ".." / ".." / "cmake" / "ReadableResources.cmake";
    ASSERT_TRUE(
        testsupport::RunProgram({ORVIX_CMAKE_COMMAND, "-DFOLDER=" + folder.string(), "-P", script.string()}));
    EXPECT_EQ(testsupport::PermissionBits(folder / "eula.html"), 0644);
    EXPECT_EQ(testsupport::PermissionBits(folder / "Rooms" / "Living room.jpg"), 0644);
    EXPECT_EQ(testsupport::PermissionBits(folder / "Rooms"), 0755);
    EXPECT_EQ(testsupport::PermissionBits(folder), 0755);
}

// A shipped file that is there but that this user may not read is named as unreadable, with its
// path, never taken for a missing one (asked as another user: the tests run as root, who reads
// everything).
TEST(ShippedFiles, AFileThisUserMayNotReadIsToldApartFromAMissingOne) {
    testsupport::TempHome home;
    std::filesystem::permissions(home.Root(), std::filesystem::perms(0755));
    platform::SetResourcesFolderForTesting(home.Root());
    testsupport::WriteFile(home.Root() / AssetLibrary::kEulaHtmlFile, "<p>The terms.</p>");
    std::filesystem::permissions(home.Root() / AssetLibrary::kEulaHtmlFile, std::filesystem::perms(0600));
    EXPECT_FALSE(AssetLibrary::UnreadableShippedFile(AssetLibrary::kEulaHtmlFile)) << "its owner reads it";
    EXPECT_FALSE(AssetLibrary::UnreadableShippedFile("no such file"));
    const auto expected = (home.Root() / AssetLibrary::kEulaHtmlFile).string();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
            ::_exit(3);
        const auto unreadable = AssetLibrary::UnreadableShippedFile(AssetLibrary::kEulaHtmlFile);
        const bool missingIsMissing = !AssetLibrary::UnreadableShippedFile("no such file");
        ::_exit(!unreadable ? 1 : unreadable->string() != expected ? 2 : missingIsMissing ? 0 : 4);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    platform::SetResourcesFolderForTesting(std::nullopt);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 3)
        GTEST_SKIP() << "no other user can be taken here";
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "1: not told unreadable, 2: another path, 4: a missing file told unreadable";
}

TEST(ShippedTracks, TheTenTracksAreShippedAsSoundsOfTwoMinutesAndMore) {
    const std::vector<std::shared_ptr<platform::Sound> (*)()> tracks = {
        AssetLibrary::SlideshowTrack1, AssetLibrary::SlideshowTrack2, AssetLibrary::SlideshowTrack3,
        AssetLibrary::SlideshowTrack4, AssetLibrary::SlideshowTrack5, AssetLibrary::SlideshowTrack6,
        AssetLibrary::SlideshowTrack7, AssetLibrary::SlideshowTrack8, AssetLibrary::SlideshowTrack9,
        AssetLibrary::SlideshowTrack10};
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const auto sound = tracks[i]();
        ASSERT_TRUE(sound) << i + 1;
        EXPECT_EQ(sound, tracks[i]()) << "the same sound on every call";
        // Long enough for the shows it is meant for: at least two minutes.
        EXPECT_GE(sound->Duration(), SlideshowTrackComposer::TrackSeconds(static_cast<int>(i) + 1));
        EXPECT_GE(sound->Duration(), 120.0);
        EXPECT_EQ(sound->File().NativePath().filename(),
                  AssetLibrary::SlideshowTrackFile(static_cast<int>(i) + 1));
    }
    EXPECT_EQ(AssetLibrary::SlideshowTrackKey(1), "slideshow_track_01");
    EXPECT_EQ(AssetLibrary::SlideshowTrackKey(10), "slideshow_track_10");
}

class ShippedPictureCache : public ::testing::Test {
protected:
    ShippedPictureCache() { platform::SetResourcesFolderForTesting(home.Root()); }
    ~ShippedPictureCache() override { platform::SetResourcesFolderForTesting(std::nullopt); }
    void Ship(const std::string& name) {
        ASSERT_TRUE(platform::Picture::Create(4, 3)->Save(platform::FolderItem(home.Root() / name),
                                                          platform::Picture::FileFormat::PNG));
    }
    testsupport::TempHome home;
};

TEST_F(ShippedPictureCache, AMissingPictureIsTriedAgainAndAFoundOneKept) {
    const char* name = "Arrow Background (Deselected Outline) late.png";
    EXPECT_FALSE(AssetLibrary::KeptShipped(name));
    Ship(name);
    const auto picture = AssetLibrary::KeptShipped(name);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width(), 4);
    std::filesystem::remove(home.Root() / name);
    EXPECT_EQ(AssetLibrary::KeptShipped(name), picture) << "kept for the run";
}

TEST_F(ShippedPictureCache, FirstCallsFromManyThreadsShareOnePicture) {
    const char* name = "shared from threads.png";
    Ship(name);
    std::vector<std::shared_ptr<platform::Picture>> got(8);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < got.size(); ++i)
        threads.emplace_back([&got, i, name] { got[i] = AssetLibrary::KeptShipped(name); });
    for (auto& thread : threads)
        thread.join();
    ASSERT_TRUE(got[0]);
    for (const auto& picture : got)
        EXPECT_EQ(picture, got[0]);
}

} // namespace
