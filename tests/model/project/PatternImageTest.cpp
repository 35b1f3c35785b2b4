// A built-in background pattern as an image record: no file, no row, a fixed name and profile,
// its picture loaded once and tiled (never stretched) to any size.
#include "support/FreshSingletons.h"
#include "support/ProjectFileFixture.h"

#include "model/project/PatternImage.h"
#include "model/project/ProjectManager.h"
#include "platform/Picture.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kBuiltInId = "2100ff00-1373-4770-9ea3-3aea032e78ed";

// A 128 x 128 tile whose pixel (x, y) has red x and green y, so a copy shows where it came from.
std::shared_ptr<platform::Picture> Tile() {
    auto tile = platform::Picture::Create(128, 128, 32);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            tile->SetPixel(x, y, platform::RGB(x, y, 0));
    return tile;
}

class PatternImageTest : public projectfixtures::ProjectFileTest {
protected:
    ~PatternImageTest() override { Image::SetServices({}); }
    testsupport::FreshSingletons singletons;
};

} // namespace

TEST_F(PatternImageTest, AnswersForItsMissingFileWithoutLookingForARow) {
    static const std::string profile = "sRGB profile bytes";
    Image::Services services;
    services.SRGBProfile = []() -> const std::string& { return profile; };
    Image::SetServices(std::move(services));

    PatternImage pattern(nullptr, nullptr, Guid(kBuiltInId));
    EXPECT_EQ(pattern.FileName(), "Background Pattern");
    EXPECT_TRUE(pattern.FileExists());
    EXPECT_TRUE(pattern.FileCurrent());
    EXPECT_TRUE(pattern.GetExifData().empty());
    EXPECT_TRUE(pattern.GetXMPData().empty());
    EXPECT_EQ(pattern.GetColorProfile(), profile);
    pattern.OpenEdit();
    EXPECT_EQ(pattern.Thumb(), nullptr);
    EXPECT_FALSE(Logged("GetWhere")) << "a pattern never reads the project";
}

TEST_F(PatternImageTest, ThePictureLoadsOnceAndKeepsTheSizeItWasMadeWith) {
    // The tile comes from the settings the open project's manager was made with.
    ProjectManager::Instance();
    PatternImage lazy(nullptr, nullptr, Guid(kBuiltInId));
    const auto first = lazy.ProxyPicture();
    ASSERT_NE(first, nullptr);
    lazy.FlushProxy();
    EXPECT_EQ(lazy.ProxyPicture(), first) << "loaded once, kept";
    EXPECT_EQ(lazy.OriginalWidth(), 0);
    EXPECT_EQ(lazy.OriginalHeight(), 0);

    const PatternImage given(Tile(), nullptr, Guid(kBuiltInId));
    EXPECT_EQ(given.OriginalWidth(), 128);
    EXPECT_EQ(given.OriginalHeight(), 128);

    PatternImage unknown(nullptr, nullptr, Guid());
    EXPECT_EQ(unknown.ProxyPicture(), nullptr);
    const auto blank = unknown.Picture(30, 20);
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank->Width(), 30);
    EXPECT_TRUE(Logged("DrawPattern cannot render with nil graphics or pattern objects"));
}

TEST_F(PatternImageTest, APictureOfAnySizeRepeatsTheTileAndCutsTheLastColumnAndRow) {
    const PatternImage pattern(Tile(), nullptr, Guid(kBuiltInId));
    const auto picture = pattern.Picture(300, 200);
    ASSERT_EQ(picture->Width(), 300);
    ASSERT_EQ(picture->Height(), 200);
    const struct {
        int x, y;
    } points[] = {{0, 0}, {127, 127}, {128, 0}, {255, 60}, {256, 0}, {299, 127}, {5, 128}, {299, 199}};
    for (const auto& p : points) {
        const auto colour = picture->Pixel(p.x, p.y);
        EXPECT_EQ(platform::Red(colour), p.x % 128) << p.x << "," << p.y;
        EXPECT_EQ(platform::Green(colour), p.y % 128) << p.x << "," << p.y;
    }
}
