#include "imaging/drawing/TextureManager.h"

#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "platform/Graphics.h"
#include "platform/GuiSession.h"

#include <gtest/gtest.h>

namespace {

constexpr platform::Colour kUntinted = 0xFF000000;

std::shared_ptr<platform::Picture> Icon(int size) {
    platform::EnsureGuiApplication();
    auto picture = platform::Picture::Create(size, size, 32);
    picture->Graphics()->SetForeColor(0x336699);
    picture->Graphics()->FillRect(0, 0, size, size);
    return picture;
}

} // namespace

TEST(TextureManager, OneTexturePerPictureTintAndSize) {
    const auto icon = Icon(16);
    const int hits = TextureManager::HitCount();
    const int misses = TextureManager::MissCount();
    const auto first = TextureManager::GetTexture(icon, kUntinted, -1, -1);
    const auto again = TextureManager::GetTexture(icon, kUntinted, 16, 16);
    EXPECT_EQ(first, again);
    EXPECT_EQ(TextureManager::HitCount(), hits + 1);

    // Every fully transparent tint is untinted, yet each is a key of its own.
    const auto otherKey = TextureManager::GetTexture(icon, 0xFFFFFFFF, -1, -1);
    EXPECT_NE(otherKey, first);
    EXPECT_EQ(otherKey->Picture()->Pixel(3, 3), 0x336699u);

    const auto larger = TextureManager::GetTexture(icon, kUntinted, 32, 24);
    EXPECT_EQ(larger->Width(), 32);
    EXPECT_EQ(larger->Height(), 24);
    const auto twin = TextureManager::GetTexture(Icon(16), kUntinted, -1, -1);
    EXPECT_NE(twin, first);
    EXPECT_EQ(TextureManager::MissCount(), misses + 4);
}

TEST(TextureManager, TintsMakeASilhouetteOfTheMask) {
    auto icon = Icon(20);
    auto mask = platform::Picture::Create(20, 20, 32);
    mask->Graphics()->SetForeColor(0x000000);
    mask->Graphics()->FillOval(0, 0, 20, 20);
    icon->SetMask(mask);
    const auto texture = TextureManager::GetTexture(icon, 0x00FFFFFF, -1, -1);
    EXPECT_EQ(texture->Picture()->Pixel(10, 10), 0x00FFFFFFu);
    EXPECT_EQ(texture->Picture()->Pixel(0, 0) >> 24, 0xFFu);
    // Unmasked pictures tint whole.
    const auto plain = TextureManager::GetTexture(Icon(4), 0x00FF0000, -1, -1);
    EXPECT_EQ(plain->Picture()->Pixel(0, 0), 0x00FF0000u);
}

TEST(TextureManager, EveryFiftiethMissIsLogged) {
    const bool was = AppLog::DebugSwitch();
    AppLog::SetDebugSwitch(true);
    const auto icon = Icon(2);
    TextureManager::GetTexture(icon, kUntinted, -1, -1);
    int size = 100;
    while ((TextureManager::MissCount() + 1) % 50 != 0)
        TextureManager::GetTexture(icon, kUntinted, size++, 2);
    TextureManager::GetTexture(icon, kUntinted, -1, -1); // a hit
    AppLog::TakePendingDebugLines();
    TextureManager::GetTexture(icon, kUntinted, size++, 2);
    const auto lines = AppLog::TakePendingDebugLines();
    AppLog::SetDebugSwitch(was);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "TextureManager.GetTexture(): " + std::to_string(TextureManager::MissCount()) +
                            " misses, " + std::to_string(TextureManager::HitCount()) + " hits, " +
                            std::to_string(TextureManager::StoredCount()) + " stored");
}

TEST(TextureManager, AMissingPictureStoresAndCountsNothing) {
    const int misses = TextureManager::MissCount();
    const int stored = TextureManager::StoredCount();
    EXPECT_THROW(TextureManager::GetTexture(nullptr, kUntinted, -1, -1), FException);
    EXPECT_EQ(TextureManager::MissCount(), misses);
    EXPECT_EQ(TextureManager::StoredCount(), stored);
}
