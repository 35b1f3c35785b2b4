#include "model/dropzones/ZoneLineEdits.h"

#include "model/dropzones/DropZone.h"
#include "model/page/ImageFrame.h"
#include "model/page/PageWrite.h"
#include "persistence/engine/PersistenceManager.h"

#include <gtest/gtest.h>

using namespace ZoneLineEdits;

namespace {

using Frames = std::vector<std::shared_ptr<ImageFrame>>;

// A zone whose lines hold the given numbers of new frames, unlocked.
std::shared_ptr<DropZone> ZoneOf(std::vector<std::int32_t> rowSizes, Frames& frames) {
    auto zone = std::make_shared<DropZone>(PersistenceManager::Instance());
    zone->SetRowSizes(rowSizes, {});
    zone->SetRowSizeLocked(std::vector<bool>(rowSizes.size(), false), {});
    zone->SetLineCount(static_cast<std::int32_t>(rowSizes.size()), {});
    zone->SetDynamicLineCount(false, {});
    for (const auto size : rowSizes)
        for (int i = 0; i < size; ++i)
            frames.push_back(std::make_shared<ImageFrame>(PersistenceManager::Instance()));
    zone->SetImageFrames(frames, {});
    return zone;
}

} // namespace

TEST(ZoneLineEditsTest, ARemovedFrameShrinksItsLineOrTakesTheLineWithItWhenAlone) {
    Frames frames;
    auto zone = ZoneOf({3}, frames);
    ASSERT_TRUE(RemoveFrame(*zone, frames[1], {}));
    EXPECT_EQ(zone->RowSizes(), (std::vector<std::int32_t>{2}));
    EXPECT_EQ(zone->LineCount(), 1);
    EXPECT_EQ(zone->ImageFrames(), (Frames{frames[0], frames[2]}));

    Frames single;
    zone = ZoneOf({1}, single);
    ASSERT_TRUE(RemoveFrame(*zone, single[0], {}));
    EXPECT_TRUE(zone->RowSizes().empty());
    EXPECT_TRUE(zone->RowSizeLocked().empty());
    EXPECT_EQ(zone->LineCount(), 0);
    EXPECT_TRUE(zone->DynamicLineCount());

    EXPECT_FALSE(RemoveFrame(*zone, frames[0], {}));
}

TEST(ZoneLineEditsTest, TheOnlyFrameOfALineMovedToALaterLineTakesItsLineAlong) {
    Frames f;
    auto zone = ZoneOf({2, 1, 2}, f); // a b | c | d e
    InsertIntoLine(*zone, f[2], true, 2, 1, {});
    EXPECT_EQ(zone->RowSizes(), (std::vector<std::int32_t>{2, 3}));
    EXPECT_EQ(zone->LineCount(), 2);
    EXPECT_EQ(zone->ImageFrames(), (Frames{f[0], f[1], f[3], f[2], f[4]}));
}

TEST(ZoneLineEditsTest, WithinItsLineAFrameMovedForwardLandsBeforeTheFrameThatWasAtTheIndex) {
    Frames f;
    auto zone = ZoneOf({3}, f);
    InsertIntoLine(*zone, f[0], true, 0, 2, {}); // before c, counted with a still in place
    EXPECT_EQ(zone->ImageFrames(), (Frames{f[1], f[0], f[2]}));
    InsertIntoLine(*zone, f[2], true, 0, 0, {}); // backward: no correction
    EXPECT_EQ(zone->ImageFrames(), (Frames{f[2], f[1], f[0]}));
    EXPECT_EQ(zone->RowSizes(), (std::vector<std::int32_t>{3}));
}

TEST(ZoneLineEditsTest, AFrameFromElsewhereGrowsItsLineOrStartsALockedLineOfItsOwn) {
    Frames f;
    auto zone = ZoneOf({2, 2}, f);
    const auto incoming = std::make_shared<ImageFrame>(PersistenceManager::Instance());
    InsertIntoLine(*zone, incoming, false, 1, 0, {});
    EXPECT_EQ(zone->RowSizes(), (std::vector<std::int32_t>{2, 3}));
    EXPECT_EQ(zone->ImageFrames()[2], incoming);

    const auto another = std::make_shared<ImageFrame>(PersistenceManager::Instance());
    InsertAsNewLine(*zone, another, false, 1, {});
    EXPECT_EQ(zone->RowSizes(), (std::vector<std::int32_t>{2, 1, 3}));
    EXPECT_EQ(zone->RowSizeLocked(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(zone->LineCount(), 3);
    EXPECT_EQ(zone->ImageFrames()[2], another);
}
