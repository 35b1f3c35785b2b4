#include "PageFixtures.h"
#include "model/page/PageWrite.h"
#include "model/project/PatternImage.h"
#include "persistence/engine/PersistenceManager.h"
#include "support/RecordingGraphicsContext.h"

#include <gtest/gtest.h>

using namespace pagefixtures;
using GlobalDefs::EnumRecolorType;

namespace {

class ImageFrameTest : public ModelTest {};

// The first frame of the zone as a view places it, nowhere yet.
std::shared_ptr<PlacedFrame> FirstPlaced(const std::shared_ptr<DropZone>& zone) {
    return std::make_shared<PlacedFrame>(zone->ImageFrames()[0]);
}

class CountingOverlay : public ImageFrameOverlay {
public:
    void ResyncPosition() override { ++resyncs; }
    int resyncs = 0;
};

TEST_F(ImageFrameTest, NewFrameValuesAndAspectSetting) {
    ImageFrame frame(PersistenceManager::Instance());
    EXPECT_EQ(frame.CenterX(), 0.5);
    EXPECT_EQ(frame.CenterY(), 0.5);
    EXPECT_EQ(frame.Scale(), 1);
    EXPECT_EQ(frame.Opacity(), 1);
    EXPECT_EQ(frame.LastAspectRatio(), 1);
    EXPECT_EQ(frame.StoredAspectRatioSetting(), 5);
    EXPECT_EQ(frame.AspectRatioSetting(), GlobalDefs::EnumAspectRatio::Original)
        << "no zone: the image's own";

    const auto zone = DropZone::Create(PersistenceManager::Instance(), 0, 0, 1, 1, Guid());
    zone->SetAspectRatio(GlobalDefs::EnumAspectRatio::Square, {});
    zone->AddImage(MakeImage(30, 20), {});
    const auto& inZone = zone->ImageFrames()[0];
    EXPECT_EQ(inZone->AspectRatioSetting(), GlobalDefs::EnumAspectRatio::Square);
    inZone->SetAspectRatioSetting(3, {});
    EXPECT_EQ(inZone->AspectRatioSetting(), GlobalDefs::EnumAspectRatio::Portrait);
    EXPECT_EQ(inZone->DropzoneId(), zone->Id());

    inZone->SetImage(nullptr, {});
    EXPECT_EQ(inZone->ImageId().GuidString(), "00000000-0000-0000-0000-000000000000");
    EXPECT_THROW(ImageFrame::Create(nullptr, zone), FException);
    EXPECT_THROW(ImageFrame::Create(MakeImage(1, 1), nullptr), FException);
}

TEST_F(ImageFrameTest, FitRuleMatchesHeightOrWidth) {
    struct Case {
        double fw, fh;
        int iw, ih;
        bool useHeight;
    };
    const std::vector<Case> cases{{300, 200, 4000, 3000, false},
                                  {300, 200, 6000, 3000, true},
                                  {200, 300, 3000, 4000, true},
                                  {200, 200, 4000, 4000, false},
                                  {300, 200, 3000, 2000, true}};
    for (const auto& c : cases) {
        const auto zone = DropZone::Create(PersistenceManager::Instance(), 0, 0, 1, 1, Guid());
        zone->AddImage(MakeImage(c.iw, c.ih), {});
        const auto placed = FirstPlaced(zone);
        auto& frame = *placed;
        frame.SetSize(static_cast<int>(c.fw), static_cast<int>(c.fh));
        double imageAspect = 0, frameAspect = 0;
        EXPECT_EQ(frame.CalculateUseHeight(imageAspect, frameAspect), c.useHeight) << c.fw << "x" << c.fh;
        EXPECT_DOUBLE_EQ(frame.LastAspectRatio(), c.fw / c.fh);
    }
}

TEST_F(ImageFrameTest, CropGeometryOfAFrameOverAPicture) {
    struct Case {
        double fw, fh, scale, centerX;
        int shiftX;
        int pw, ph;
        FrameCrop crop;
        double committedX;
    };
    // Image 3000 x 2000 throughout.
    const std::vector<Case> cases{
        {200, 100, 1, 0.5, 0, 300, 200, {200, 133, 0, 24, 300, 150, 0.5, 0.5}, 0.5},
        {200, 100, 2, 0.25, 0, 300, 200, {400, 266, 0, 62, 150, 75, 0.25, 0.5}, 0.25},
        {200, 100, 2, 0.1, 0, 300, 200, {400, 266, 0, 62, 150, 75, 0.25, 0.5}, 0.25},
        {200, 100, 2, 0.25, 30, 300, 200, {400, 266, 22, 62, 150, 75, 0.325, 0.5}, 0.325},
        {100, 200, 1, 0.5, 0, 1500, 1000, {300, 200, 500, 0, 500, 1000, 0.5, 0.5}, 0.5},
        {100, 200, 1, 0.9, 0, 1500, 1000, {300, 200, 1000, 0, 500, 1000, 5.0 / 6, 0.5}, 5.0 / 6},
        {200, 100, 0.5, 0.5, 0, 300, 200, {100, 66, 0, 0, 600, 300, 1.0, 50.0 / 66}, 1.0},
    };
    for (const auto& c : cases) {
        const auto zone = DropZone::Create(PersistenceManager::Instance(), 0, 0, 1, 1, Guid());
        zone->AddImage(MakeImage(3000, 2000, Filled(c.pw, c.ph, 0x00808080)), {});
        auto& shown = *zone->ImageFrames()[0];
        const auto placed = FirstPlaced(zone);
        auto& frame = *placed;
        frame.SetSize(static_cast<int>(c.fw), static_cast<int>(c.fh));
        shown.SetScale(c.scale, {});
        shown.SetCenterX(c.centerX, {});
        frame.SetShiftCenterX(c.shiftX);
        double imageAspect = 0, frameAspect = 0;
        const bool useHeight = frame.CalculateUseHeight(imageAspect, frameAspect);
        const auto crop = frame.CropFor(c.pw, c.ph, imageAspect, useHeight);
        const std::string name = std::to_string(c.fw) + " scale " + std::to_string(c.scale) + " centre " +
                                 std::to_string(c.centerX) + " shift " + std::to_string(c.shiftX);
        EXPECT_EQ(crop.dw, c.crop.dw) << name;
        EXPECT_EQ(crop.dh, c.crop.dh) << name;
        EXPECT_EQ(crop.sx, c.crop.sx) << name;
        EXPECT_EQ(crop.sy, c.crop.sy) << name;
        EXPECT_EQ(crop.sw, c.crop.sw) << name;
        EXPECT_EQ(crop.sh, c.crop.sh) << name;
        EXPECT_NEAR(crop.cx, c.crop.cx, 1e-9) << name;
        EXPECT_NEAR(crop.cy, c.crop.cy, 1e-9) << name;

        frame.SetImageCache(Filled(2, 2, 0));
        const auto keptCache = frame.ImageCache();
        const auto counted = shown.PictureCount();
        frame.CommitCenterChanges(nullptr, {});
        EXPECT_NEAR(shown.CenterX(), c.committedX, 1e-9) << name;
        EXPECT_NEAR(shown.CenterY(), c.crop.cy, 1e-9) << name;
        EXPECT_EQ(frame.ShiftCenterX(), 0);
        EXPECT_EQ(frame.ImageCache(), keptCache) << "committing leaves the cache to the next follow";
        EXPECT_GT(shown.PictureCount(), counted) << "every view composes the new crop";
    }
}

TEST_F(ImageFrameTest, DraggingAMirroredFrameShiftsTheOtherWay) {
    const auto zone = DropZone::Create(PersistenceManager::Instance(), 0, 0, 1, 1, Guid());
    zone->AddImage(MakeImage(30, 20), {});
    zone->ImageFrames()[0]->SetFlipHorizontally(true, {});
    const auto placed = FirstPlaced(zone);
    auto& frame = *placed;
    frame.SetImageCache(Filled(2, 2, 0));
    frame.DragWithinFrame(-10, 4);
    EXPECT_EQ(frame.ShiftCenterX(), 10);
    EXPECT_EQ(frame.ShiftCenterY(), 4);
    EXPECT_EQ(frame.ImageCache(), nullptr);
}

TEST_F(ImageFrameTest, CacheIsSkippedOnlyForPlainFramesOnOpenGl) {
    struct Case {
        bool gl;
        double tilt, contrast;
        EnumRecolorType frame, zone;
        bool pattern, export_;
        bool skip;
    };
    using R = EnumRecolorType;
    const std::vector<Case> cases{
        {true, 0, 0, R::None, R::None, false, false, true},
        {false, 0, 0, R::None, R::None, false, false, false},
        {true, 2, 0, R::None, R::None, false, false, false},
        {true, 0, 5, R::None, R::None, false, false, false},
        {true, 0, 0, R::Sepia10, R::None, false, false, false},
        {true, 0, 0, R::None, R::Grayscale3, false, false, false},
        {true, 0, 0, R::NoRecolor, R::Grayscale3, false, false, true},
        {true, 0, 0, R::None, R::NoRecolor, false, false, true},
        {true, 0, 0, R::None, R::None, true, false, false},
        {true, 0, 0, R::None, R::None, false, true, false},
    };
    for (const auto& c : cases) {
        const auto zone = DropZone::Create(PersistenceManager::Instance(), 0, 0, 1, 1, Guid());
        std::shared_ptr<Image> image =
            c.pattern ? std::make_shared<PatternImage>(nullptr, nullptr, Guid()) : MakeImage(30, 20);
        zone->AddImage(image, {});
        zone->ImageFrames()[0]->SetTilt(c.tilt, {});
        zone->ImageFrames()[0]->SetContrast(c.contrast, {});
        zone->ImageFrames()[0]->SetRecolorType(c.frame, {});
        const auto placed = FirstPlaced(zone);
        auto& frame = *placed;
        ProjectManager::Instance().Export().SetUseFullResolutionImages(c.export_);
        testsupport::RecordingGraphicsContext g;
        g.canDrawPatterns = c.gl;
        EXPECT_EQ(frame.CanSkipCache(g, c.zone), c.skip)
            << "gl " << c.gl << " tilt " << c.tilt << " contrast " << c.contrast << " frame "
            << static_cast<int>(c.frame) << " zone " << static_cast<int>(c.zone) << " pattern " << c.pattern;
        ProjectManager::Instance().Export().SetUseFullResolutionImages(false);
    }
}

TEST_F(ImageFrameTest, ResizingKeepsTheFramesOwnProportion) {
    PlacedFrame frame(std::make_shared<ImageFrame>(PersistenceManager::Instance()));
    frame.SetSize(300, 200);
    frame.ScalePreservingAspectRatio(2);
    EXPECT_EQ(frame.Width(), 600);
    EXPECT_EQ(frame.Height(), 400);
    frame.SetSize(300, 200);
    frame.SetHeightPreservingAspectRatio(100);
    EXPECT_EQ(frame.Width(), 150);
    frame.SetSize(300, 200);
    frame.SetWidthPreservingAspectRatio(150);
    EXPECT_EQ(frame.Height(), 100);
    frame.SetSize(0, 0);
    frame.SetWidthPreservingAspectRatio(150); // no proportion to keep, and no NaN
    EXPECT_EQ(frame.GetSize().X, 150);
    EXPECT_EQ(frame.GetSize().Y, 0);
    frame.SetLeft(10.9);
    frame.SetTop(-0.5);
    EXPECT_EQ(frame.GetPosition().X, 10);
    EXPECT_EQ(frame.GetPosition().Y, 0);
}

TEST_F(ImageFrameTest, InvalidateDropsCachesAndAsksForARepaint) {
    PageScene scene(3000, 2000, 600, 400);
    const auto frame = scene.AddFrame(MakeImage(30, 20), 100, 100);
    frame->SetImageCache(Filled(2, 2, 0));
    scene.placed->SetImagesCache(Filled(2, 2, 0));
    scene.page->SetThumbnail(std::make_shared<testsupport::SizedTexture>(2, 2));
    const int before = scene.canvas->invalidations;
    frame->Frame()->Invalidate();
    EXPECT_EQ(scene.canvas->invalidations, before + 1);
    EXPECT_EQ(scene.page->Thumbnail(), nullptr);
    // The view's pictures go when it follows the frame next.
    scene.placed->Follow(*scene.canvas);
    EXPECT_EQ(frame->ImageCache(), nullptr);
    EXPECT_EQ(scene.placed->ImagesCache(), nullptr);

    const auto alone = DropZone::Create(PersistenceManager::Instance(), 0, 0, 1, 1, Guid());
    alone->AddImage(MakeImage(30, 20), {});
    PlacedZone placed(alone);
    placed.ImageFrames()[0]->SetImageCache(Filled(2, 2, 0));
    placed.SetImagesCache(Filled(2, 2, 0));
    alone->ImageFrames()[0]->Invalidate();
    placed.Follow(*scene.canvas);
    EXPECT_EQ(placed.ImagesCache(), nullptr);
    EXPECT_EQ(placed.ImageFrames()[0]->ImageCache(), nullptr);
}

TEST_F(ImageFrameTest, AttachedEditorFollowsEveryMoveUnlessSuppressed) {
    const auto zone = DropZone::Create(PersistenceManager::Instance(), 0, 0, 1, 1, Guid());
    zone->AddImage(MakeImage(30, 20), {});
    const auto placed = FirstPlaced(zone);
    auto& frame = *placed;
    const auto overlay = std::make_shared<CountingOverlay>();
    frame.SetAttachedOverlayControls(overlay);
    frame.SetPositionAndSize(1, 2, 3, 4);
    EXPECT_EQ(overlay->resyncs, 4);
    frame.SetSuppressMoveEvents(true);
    frame.SetPosition(5, 6);
    EXPECT_EQ(overlay->resyncs, 4);
}

} // namespace
