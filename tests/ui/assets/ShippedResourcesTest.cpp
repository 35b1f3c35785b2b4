#include "platform/Picture.h"
#include "platform/ResourcesFolder.h"
#include "platform/Sound.h"
#include "support/TempHome.h"
#include "ui/assets/ShippedFiles.h"
#include "ui/assets/ShippedIcons.h"
#include "ui/assets/ShippedTracks.h"
#include "ui/assets/SlideshowTrackComposer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <thread>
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
