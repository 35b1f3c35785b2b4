#include "core/drawing/Texture.h"

#include "core/log/AppLog.h"
#include "platform/Graphics.h"
#include "platform/GuiSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

std::shared_ptr<platform::Picture> Painted(std::shared_ptr<platform::Picture> picture,
                                           platform::Colour colour) {
    picture->Graphics()->SetForeColor(colour);
    picture->Graphics()->FillRect(0, 0, picture->Width(), picture->Height());
    return picture;
}

class DebugLines {
public:
    DebugLines() : mWas(AppLog::DebugSwitch()) {
        AppLog::SetDebugSwitch(true);
        AppLog::TakePendingDebugLines();
    }
    ~DebugLines() { AppLog::SetDebugSwitch(mWas); }
    std::vector<std::string> Take() { return AppLog::TakePendingDebugLines(); }

private:
    bool mWas;
};

} // namespace

TEST(Texture, PicturesWithAlphaAreSharedAndOthersCopied) {
    platform::EnsureGuiApplication();
    const auto alpha = Painted(platform::Picture::Create(8, 6), 0xFF0000);
    const auto opaque = Painted(platform::Picture::Create(8, 6, 32), 0x00FF00);

    Texture sharing(alpha, alpha->Width(), alpha->Height());
    EXPECT_EQ(sharing.Picture(), alpha);
    sharing.Graphics()->SetForeColor(0x0000FF);
    sharing.Graphics()->FillRect(0, 0, 1, 1);
    EXPECT_EQ(alpha->Pixel(0, 0), 0x0000FFu);

    Texture copying(opaque, false);
    EXPECT_NE(copying.Picture(), opaque);
    EXPECT_TRUE(copying.Picture()->HasAlphaChannel());
    EXPECT_EQ(copying.Picture()->Pixel(3, 3), 0x00FF00u);

    Texture mipMapped(opaque, true);
    EXPECT_EQ(mipMapped.Picture(), opaque);
    EXPECT_TRUE(mipMapped.MipMapped());

    Texture resized(opaque, 4, 12);
    EXPECT_EQ(resized.Width(), 4);
    EXPECT_EQ(resized.Height(), 12);
    EXPECT_EQ(resized.Picture()->Pixel(2, 6), 0x00FF00u);

    Texture blank(5, 7);
    EXPECT_EQ(blank.Picture()->Pixel(1, 1) >> 24, 0xFFu);
    EXPECT_FALSE(blank.IsLoaded());
    EXPECT_FALSE(blank.TexMapping().has_value());
}

TEST(Texture, OpacityIsTheInverseOfTheMasksGrey) {
    platform::EnsureGuiApplication();
    auto picture = Painted(platform::Picture::Create(3, 1, 32), 0xFFFFFF);
    auto mask = platform::Picture::Create(3, 1, 32);
    mask->SetPixel(0, 0, 0x000000);
    mask->SetPixel(1, 0, 0x646464); // grey 100
    mask->SetPixel(2, 0, 0xFFFFFF);
    picture->SetMask(mask);
    const auto bytes = TexturePixels(*picture);
    ASSERT_EQ(bytes.size(), 12u);
    EXPECT_EQ(bytes[3], 255);
    EXPECT_EQ(bytes[7], 155);
    EXPECT_EQ(bytes[11], 0);
    // Colours come premultiplied: white at opacity 155 is 155.
    EXPECT_NEAR(bytes[4], 155, 1);
    EXPECT_EQ(bytes[8], 0);
}

TEST(Texture, ALoadWithoutOpenGLLeavesItUnloadedAndFreesMemory) {
    platform::EnsureGuiApplication();
    int responses = 0;
    Texture::SetMemoryPressureResponder([&] { ++responses; });
    Texture texture(Painted(platform::Picture::Create(4, 4), 0xFF0000), false);
    texture.LoadIntoTextureMemory();
    Texture::SetMemoryPressureResponder(nullptr);
    EXPECT_EQ(responses, 1);
    EXPECT_FALSE(texture.IsLoaded());
    texture.DeleteFromTextureMemory(); // nothing to free
}

TEST(Texture, EveryHundredthLiveTextureIsLoggedOnce) {
    platform::EnsureGuiApplication();
    DebugLines log;
    const auto picture = platform::Picture::Create(1, 1);
    std::vector<std::unique_ptr<Texture>> textures;
    // Up to one below the next multiple of a hundred, then across it.
    while ((Texture::NumTextures() + 1) % 100 != 0)
        textures.push_back(std::make_unique<Texture>(picture, false));
    log.Take();
    const int hundred = Texture::NumTextures() + 1;
    textures.push_back(std::make_unique<Texture>(picture, false));
    EXPECT_EQ(log.Take(), std::vector<std::string>{std::to_string(hundred) + " textures"});
    textures.pop_back();
    textures.push_back(std::make_unique<Texture>(picture, false));
    EXPECT_TRUE(log.Take().empty());
    while (Texture::NumTextures() < hundred + 99)
        textures.push_back(std::make_unique<Texture>(picture, false));
    log.Take();
    textures.push_back(std::make_unique<Texture>(picture, false));
    EXPECT_EQ(log.Take(), std::vector<std::string>{std::to_string(hundred + 100) + " textures"});
}
