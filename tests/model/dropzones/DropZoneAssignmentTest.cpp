#include "PageFixtures.h"
#include "model/page/PageWrite.h"
#include "persistence/engine/PersistenceManager.h"

#include <gtest/gtest.h>

using namespace pagefixtures;

namespace {

class AssignmentTest : public ModelTest {
protected:
    AssignmentTest() : zone(DropZone::Create(PersistenceManager::Instance(), 0, 0, 1, 1, Guid())) {}

    // An empty frame whose last fit recorded the shape `lastAspect`.
    std::shared_ptr<ImageFrame> AddEmptyFrame(double lastAspect) {
        auto frame = ImageFrame::Create(MakeImage(10, 10), zone);
        frame->SetImage(nullptr, {});
        frame->SetLastAspectRatio(lastAspect, {});
        zone->AppendFrame(frame, {});
        return frame;
    }
    std::shared_ptr<ImageFrame> AddFullFrame(const std::shared_ptr<Image>& image) {
        auto frame = ImageFrame::Create(image, zone);
        zone->AppendFrame(frame, {});
        return frame;
    }
    std::vector<std::shared_ptr<Image>> FrameImages() const {
        std::vector<std::shared_ptr<Image>> out;
        for (const auto& f : zone->ImageFrames())
            out.push_back(f->GetImage());
        return out;
    }

    std::shared_ptr<DropZone> zone;
    std::shared_ptr<Image> wide = MakeImage(300, 200, nullptr, "/photos/wide.tif");
    std::shared_ptr<Image> tall = MakeImage(200, 300, nullptr, "/photos/tall.tif");
};

TEST_F(AssignmentTest, AddImagePrefersAnEmptyFrameOfItsOrientation) {
    AddFullFrame(MakeImage(30, 20));
    const auto portraitSlot = AddEmptyFrame(0.75);
    const auto landscapeSlot = AddEmptyFrame(1.5);
    zone->AddImage(wide, {});
    EXPECT_EQ(landscapeSlot->GetImage(), wide);
    zone->AddImage(tall, {});
    EXPECT_EQ(portraitSlot->GetImage(), tall);
    const auto laidOut = zone->LayoutCount();
    zone->AddImage(wide, {});
    EXPECT_EQ(zone->ImageFrames().size(), 4u);
    EXPECT_GT(zone->LayoutCount(), laidOut);
}

TEST_F(AssignmentTest, AddImageTakesTheFirstEmptyFrameWhenNoneMatches) {
    const auto slot = AddEmptyFrame(0.75);
    AddEmptyFrame(0.8);
    zone->AddImage(wide, {});
    EXPECT_EQ(slot->GetImage(), wide);
}

TEST_F(AssignmentTest, BackgroundZoneHoldsOneImage) {
    zone->SetBackgroundDZ(true, {});
    AddFullFrame(tall);
    zone->AddImage(wide, {});
    EXPECT_EQ(FrameImages(), (std::vector<std::shared_ptr<Image>>{wide}));

    const auto a = MakeImage(30, 20), b = MakeImage(30, 20), c = MakeImage(30, 20);
    zone->SetDynamicLineCount(false, {});
    zone->BulkAddImages({a, b, c}, {});
    EXPECT_EQ(FrameImages(), (std::vector<std::shared_ptr<Image>>{a}));
    zone->SetDynamicLineCount(true, {});
    zone->BulkAddImages({a, b, c}, {});
    EXPECT_EQ(FrameImages(), (std::vector<std::shared_ptr<Image>>{c}));
}

TEST_F(AssignmentTest, AddImageFrameTakesAnEmptySlotAsANewRow) {
    auto other = DropZone::Create(PersistenceManager::Instance(), 0, 0, 1, 1, Guid());
    other->AddImage(wide, {});
    const auto incoming = other->ImageFrames()[0];
    const auto oldId = incoming->Id();
    AddFullFrame(tall);
    AddEmptyFrame(0.8);
    zone->AddImageFrame(incoming, {});
    ASSERT_EQ(zone->ImageFrames().size(), 2u);
    EXPECT_EQ(zone->ImageFrames()[1], incoming);
    EXPECT_NE(incoming->Id(), oldId);
    EXPECT_EQ(incoming->ParentDZ(), zone);
}

TEST_F(AssignmentTest, BulkAddSpreadsImagesOverFixedLinesInProportion) {
    std::vector<std::shared_ptr<Image>> img;
    for (int i = 0; i < 8; ++i)
        img.push_back(MakeImage(30, 20));
    using Images = std::vector<std::shared_ptr<Image>>;
    struct Case {
        std::string rows;
        int existing;
        Images added;
        std::string rowsAfter;
        Images order; // nullptr stands for the existing frames, in order
    };
    const auto o = [&](int i) { return img[static_cast<std::size_t>(i)]; };
    const Case cases[] = {
        {"1-F,2-F",
         3,
         {o(4), o(5), o(6), o(7)},
         "2-F,5-F",
         {nullptr, o(6), nullptr, nullptr, o(4), o(5), o(7)}},
        {"0-F,0-F", 0, {o(0), o(1), o(2)}, "2-F,1-F", {o(0), o(2), o(1)}},
        {"2-F,2-F,2-F", 0, {o(0), o(1), o(2), o(3), o(4)}, "2-F,2-F,1-F", {o(0), o(3), o(1), o(4), o(2)}},
        {"", 0, {nullptr, o(0), nullptr, o(1)}, "2-F", {o(0), o(1)}}, // never laid out: one line
    };
    for (const auto& c : cases) {
        zone = DropZone::Create(PersistenceManager::Instance(), 0, 0, 1, 1, Guid());
        zone->SetDynamicLineCount(false, {});
        zone->SetRowSizeString(c.rows, {});
        if (c.rows.rfind("0-", 0) == 0) {
            zone->SetRowSizes({0, 0}, {}); // a zero count, as a caller could leave it
        }
        Images existing;
        for (int i = 0; i < c.existing; ++i) {
            existing.push_back(MakeImage(30, 20));
            AddFullFrame(existing.back());
        }
        zone->BulkAddImages(c.added, {});
        EXPECT_EQ(zone->RowSizeString(), c.rowsAfter) << c.rows;
        Images expected;
        std::size_t e = 0;
        for (const auto& image : c.order)
            expected.push_back(image ? image : existing[e++]);
        EXPECT_EQ(FrameImages(), expected) << c.rows;
    }
}

TEST_F(AssignmentTest, BulkAddFillsEmptyFramesByOrientationFirst) {
    zone->SetDynamicLineCount(false, {});
    zone->SetRowSizeString("2-F", {});
    const auto portraitBox = AddEmptyFrame(100.0 / 150);
    const auto landscapeBox = AddEmptyFrame(1.5);
    const auto l2 = MakeImage(300, 200);
    zone->BulkAddImages({wide, l2, tall}, {});
    EXPECT_EQ(portraitBox->GetImage(), tall);
    EXPECT_EQ(landscapeBox->GetImage(), wide);
    ASSERT_EQ(zone->ImageFrames().size(), 3u);
    EXPECT_EQ(zone->ImageFrames()[2]->GetImage(), l2);
}

TEST_F(AssignmentTest, RemovalAndSpacingCommit) {
    AddFullFrame(wide);
    AddFullFrame(wide);
    const auto laidOut = zone->LayoutCount();
    zone->RemoveImage(wide, {});
    EXPECT_EQ(zone->ImageFrames().size(), 1u);
    EXPECT_GT(zone->LayoutCount(), laidOut);
    zone->RemoveImage(tall, {});
    EXPECT_EQ(zone->ImageFrames().size(), 1u);

    zone->SetImageBuffer(0.05, {});
    zone->CommitImageBufferChanges({});
    EXPECT_EQ(zone->ImageBuffer(), 0.05);
    zone->SetTempImageBuffer(0, {});
    zone->CommitImageBufferChanges({});
    EXPECT_EQ(zone->ImageBuffer(), 0);
    EXPECT_EQ(zone->TempImageBuffer(), -1);
}

} // namespace
