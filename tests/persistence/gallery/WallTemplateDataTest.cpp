// Room templates: the scale a measured segment gives the room photograph, the wall's real size,
// and the photograph, texture, thumbnail and scale made once and dropped by what they depend on.
#include "../SettingsFixture.h"

#include "core/drawing/Texture.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/gallery/WallTemplateData.h"
#include "platform/Picture.h"

namespace {

using GD::Data::WallTemplateData;

const char* const kSofa1 = "1100cb07-0fe7-437e-941f-012650ece883";

std::shared_ptr<WallTemplateData> Room(int photoWidth, int photoHeight, int x1, int y1, int x2, int y2,
                                       int segmentLength) {
    return std::make_shared<WallTemplateData>(
        PersistenceManager::Instance(), platform::Picture::Create(photoWidth, photoHeight, 32), nullptr, x1,
        y1, x2, y2, segmentLength, 0.33, 0.82, 0.15, 0.45, Guid().GuidString());
}

// Sets a stored column's field as loading a row does: directly, past the setter.
void FillStored(WallTemplateData& room, const char* property, const Variant& value) {
    room.GetTypeInfo().FindProperty(property)->SetValue(room, value);
}

TEST(WallTemplate, TheSegmentGivesPixelsPerInchAndTheWallItsSize) {
    struct Case {
        int x1, y1, x2, y2, length;
        double scale, width, height;
    };
    const Case cases[] = {
        {1000, 800, 2000, 800, 100, 10, 300, 200},
        {0, 0, 300, 400, 50, 10, 300, 200},
        {0, 0, 3000, 0, 190, 3000.0 / 190, 190, 2000 * 190 / 3000.0},
        // A segment of no length, or of no real length, measures nothing and divides nothing.
        {500, 500, 500, 500, 100, 0, 0, 0},
        {0, 0, 3000, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x2) + "," + std::to_string(c.y2) + " / " + std::to_string(c.length));
        const auto room = Room(3000, 2000, c.x1, c.y1, c.x2, c.y2, c.length);
        EXPECT_DOUBLE_EQ(room->ScaleFactor(), c.scale);
        EXPECT_DOUBLE_EQ(room->Width(), c.width);
        EXPECT_DOUBLE_EQ(room->Height(), c.height);
    }
}

TEST(WallTemplate, TheScaleIsKeptUntilWhatItDependsOnChanges) {
    const auto room = Room(3000, 2000, 1000, 800, 2000, 800, 100);
    EXPECT_DOUBLE_EQ(room->ScaleFactor(), 10);
    room->SetX2(3000);
    EXPECT_DOUBLE_EQ(room->ScaleFactor(), 20);
    room->SetSegmentLength(200);
    EXPECT_DOUBLE_EQ(room->ScaleFactor(), 10);
    room->SetBackgroundImage(platform::Picture::Create(1000, 500, 32));
    EXPECT_DOUBLE_EQ(room->Width(), 100);

    // A row read again writes the fields past the setters: the scale stays until recalculated.
    FillStored(*room, "X2", Variant(std::int32_t{1500}));
    EXPECT_DOUBLE_EQ(room->ScaleFactor(), 10);
    room->RecalculateScale();
    EXPECT_DOUBLE_EQ(room->ScaleFactor(), 2.5);
}

TEST(WallTemplate, ANewTemplateMeasures200InchesAndAnEmptyIdTextIsTheEmptyId) {
    const WallTemplateData fresh(PersistenceManager::Instance());
    EXPECT_DOUBLE_EQ(fresh.SegmentLength(), 200);
    EXPECT_FALSE(fresh.Id().IsEmpty());
    const WallTemplateData unnamed(PersistenceManager::Instance(), nullptr, nullptr, 0, 0, 3000, 0, 170, 0.3,
                                   0.7, 0.2, 0.6, "");
    EXPECT_TRUE(unnamed.Id().IsEmpty());
    EXPECT_DOUBLE_EQ(unnamed.SegmentLength(), 170);
    EXPECT_DOUBLE_EQ(unnamed.PreferredAreaRight, 0.7);
    EXPECT_DOUBLE_EQ(unnamed.PreferredAreaTop, 0.2);
}

TEST(WallTemplate, TheThumbnailIs300PixelsOnItsShortSideOrThePhotographItself) {
    struct Case {
        int width, height;
        int thumbWidth, thumbHeight;
        bool itself;
    };
    const Case cases[] = {
        {3000, 2000, 450, 300, false},
        {2000, 3000, 300, 450, false},
        {2000, 300, 2000, 300, true},
        {250, 2000, 250, 2000, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const auto room = Room(c.width, c.height, 0, 0, 3000, 0, 100);
        const auto thumbnail = room->Thumbnail();
        ASSERT_NE(thumbnail, nullptr);
        EXPECT_EQ(thumbnail->Width(), c.thumbWidth);
        EXPECT_EQ(thumbnail->Height(), c.thumbHeight);
        EXPECT_EQ(thumbnail == room->HeldBackgroundImage(), c.itself);
        EXPECT_EQ(room->Thumbnail(), thumbnail); // made once
    }
}

class RoomPhotographs : public SettingsTest {};

TEST_F(RoomPhotographs, AShippedRoomIsFetchedOnFirstReadAndTheTextureMadeOnce) {
    WallTemplateData sofa(PersistenceManager::Instance(), nullptr, nullptr, 0, 0, 3000, 0, 190, 0.3, 0.7, 0.2,
                          0.6, kSofa1);
    // A record no settings manager loaded has no photograph to fetch.
    EXPECT_EQ(sofa.BackgroundImage(), nullptr);
    sofa.SetSettings(Settings());
    EXPECT_EQ(sofa.HeldBackgroundImage(), nullptr);
    const auto texture = sofa.BackgroundImageTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(texture->MipMapped());
    EXPECT_NE(sofa.HeldBackgroundImage(), nullptr);
    EXPECT_DOUBLE_EQ(sofa.Width(), sofa.HeldBackgroundImage()->Width() / (3000.0 / 190));
    EXPECT_EQ(sofa.BackgroundImageTexture(), texture);

    // Loading the photograph again keeps the texture and the scale; setting one drops both.
    sofa.SetX2(1500);
    const double scale = sofa.ScaleFactor();
    sofa.LoadBackgroundImage();
    EXPECT_EQ(sofa.BackgroundImageTexture(), texture);
    FillStored(sofa, "X2", Variant(std::int32_t{3000}));
    EXPECT_DOUBLE_EQ(sofa.ScaleFactor(), scale);
    sofa.SetBackgroundImage(platform::Picture::Create(600, 400, 32));
    EXPECT_NE(sofa.BackgroundImageTexture(), texture);
    EXPECT_DOUBLE_EQ(sofa.ScaleFactor(), 3000.0 / 190);
}

TEST_F(RoomPhotographs, WithoutAPhotographTheRoomHasNoSizeNoTextureAndNoThumbnail) {
    MakeProjectDatabase();
    WallTemplateData stored(PersistenceManager::Instance()); // no row of its Id anywhere
    stored.SetSettings(Settings());
    EXPECT_EQ(stored.BackgroundImage(), nullptr);
    EXPECT_EQ(stored.BackgroundImageTexture(), nullptr);
    EXPECT_EQ(stored.Thumbnail(), nullptr);
    EXPECT_EQ(stored.Width(), 0);
    EXPECT_EQ(stored.Height(), 0);
}

} // namespace
