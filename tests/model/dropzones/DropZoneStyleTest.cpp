#include "PageFixtures.h"
#include "core/events/EventManager.h"
#include "core/events/EventObject.h"
#include "model/dropzones/PlacedZone.h"
#include "model/page/PageWrite.h"
#include "persistence/engine/PersistenceManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace pagefixtures;

namespace {

// A page whose spacing and keyline differ from a plain page's.
class StyledPage : public CanvasContent {
public:
    StyledPage() : CanvasContent(PersistenceManager::Instance()) {}
    double GetImageSpacing() const override { return spacing; }
    Color GetKeyLineColor() const override { return keylineColor; }
    double GetKeyLineWidth() const override { return keylineWidth; }

    double spacing = 0.3;
    Color keylineColor{0x00112233};
    double keylineWidth = 0.004;
};

class DropZoneStyleTest : public ModelTest {
protected:
    DropZoneStyleTest() {
        page->SetWidth(3000);
        page->SetHeight(2000);
        canvas->Show(page);
        page->AddChild(zone, {});
    }

    // What a view's placement of the zone counts of its changes, to tell what a write made stale.
    struct Counts {
        std::uint64_t layout, composed, shadow;
        explicit Counts(const DropZone& z)
            : layout(z.LayoutCount()), composed(z.ComposedCount()), shadow(z.ShadowCount()) {}
    };

    std::shared_ptr<StyledPage> page = std::make_shared<StyledPage>();
    std::shared_ptr<FakeCanvas> canvas = std::make_shared<FakeCanvas>(600, 400);
    std::shared_ptr<DropZone> zone =
        DropZone::Create(PersistenceManager::Instance(), 0.1, 0.1, 0.5, 0.5, Guid());
};

TEST_F(DropZoneStyleTest, NewZoneHasTheDefaultsOfARecord) {
    DropZone fresh(PersistenceManager::Instance());
    EXPECT_TRUE(fresh.DynamicLineCount());
    EXPECT_EQ(fresh.LineStyle(), GlobalDefs::EnumLineStyles::Columns);
    EXPECT_EQ(fresh.LineCount(), 0);
    EXPECT_EQ(fresh.AspectRatio(), GlobalDefs::EnumAspectRatio::Original);
    EXPECT_EQ(fresh.BackgroundColor(), Color(0xFFFFFFFF));
    EXPECT_EQ(fresh.DropShadowAmount(), 0);
    EXPECT_EQ(fresh.DropShadowBlur(), 0.01);
    EXPECT_EQ(fresh.DropShadowDistance(), 0.01);
    EXPECT_EQ(fresh.DropShadowColor(), Color(0x00000000));
    EXPECT_EQ(fresh.Opacity(), 1);
    EXPECT_EQ(fresh.ImageBuffer(), 0) << "follows the page; no canvas reads 0";
    EXPECT_TRUE(fresh.ImageFrames().empty() && fresh.RowSizes().empty() && fresh.RowSizeLocked().empty());
    EXPECT_NE(fresh.Id(), DropZone(PersistenceManager::Instance()).Id());
}

TEST_F(DropZoneStyleTest, SpacingReadsTheTemporaryTheZonesOrThePagesValue) {
    struct Case {
        double temp, field;
        std::optional<double> pageSpacing; // nothing: the canvas shows no page
        bool onCanvas;
        double expected;
    };
    const Case cases[] = {
        {0, 0.02, 0.3, true, 0},
        {-1, 0.02, 0.3, true, 0.02},
        {-1, -1, 0.3, true, 0.25},
        {-1, -1, 0.01, true, 0.01},
        {-1, -1, std::nullopt, true, 0},
        {-1, -1, 0.3, false, 0},
        {0.04, -1, std::nullopt, false, 0.04},
    };
    for (const auto& c : cases) {
        auto subject = DropZone::Create(PersistenceManager::Instance(), 0, 0, 1, 1, Guid());
        if (c.pageSpacing)
            page->spacing = *c.pageSpacing;
        canvas->page = c.pageSpacing ? page : nullptr;
        PlacedZone placed(subject);
        if (c.onCanvas)
            placed.PlaceOn(*canvas);
        subject->SetImageBuffer(c.field, {});
        subject->SetTempImageBuffer(c.temp, {});
        EXPECT_DOUBLE_EQ(placed.ImageBuffer(), c.expected) << c.temp << " " << c.field;
    }
}

TEST_F(DropZoneStyleTest, SpacingWriteClearsThePendingValueAndRelaysTheZone) {
    zone->SetImageBuffer(0.02, {});
    auto laidOut = zone->LayoutCount();
    zone->SetImageBuffer(0.02, {});
    EXPECT_EQ(zone->LayoutCount(), laidOut) << "an equal write with nothing pending changes nothing";

    zone->SetTempImageBuffer(0.03, {});
    laidOut = zone->LayoutCount();
    zone->SetImageBuffer(0.02, {});
    EXPECT_EQ(zone->TempImageBuffer(), -1);
    EXPECT_GT(zone->LayoutCount(), laidOut);
    EXPECT_EQ(zone->ImageBuffer(), 0.02);
}

TEST_F(DropZoneStyleTest, KeylineFollowsThePageWhileUnset) {
    EXPECT_EQ(zone->KeylineColor(), Color(0x00112233));
    EXPECT_EQ(zone->KeylineThickness(), 0.004);

    zone->SetKeylineColor(Color(0x00000000), {});
    zone->SetKeylineThickness(0, {});
    EXPECT_EQ(zone->KeylineColor(), Color(0x00000000)) << "opaque black is a colour of its own";
    EXPECT_EQ(zone->KeylineThickness(), 0);

    auto background = DropZone::Create(PersistenceManager::Instance(), 0, 0, 1, 1, Guid());
    background->SetBackgroundDZ(true, {});
    EXPECT_EQ(background->KeylineThickness(), 0);
    EXPECT_EQ(background->KeylineThickness(page.get()), 0)
        << "a background zone never takes the page's keyline";
}

TEST_F(DropZoneStyleTest, KeylineWithoutAPageReadsAPlainPagesKeyline) {
    const CanvasContent plain(PersistenceManager::Instance());
    auto offCanvas = DropZone::Create(PersistenceManager::Instance(), 0, 0, 1, 1, Guid());
    EXPECT_EQ(offCanvas->KeylineColor(), plain.GetKeyLineColor());
    EXPECT_EQ(offCanvas->KeylineThickness(), plain.GetKeyLineWidth());

    // The page that listed the zone is gone.
    canvas->page = nullptr;
    page = nullptr;
    EXPECT_EQ(zone->KeylineColor(), plain.GetKeyLineColor());
    EXPECT_EQ(zone->KeylineThickness(), plain.GetKeyLineWidth());
}

// Each write drops only what the change makes stale, and only when the value changes.
TEST_F(DropZoneStyleTest, WritesDropOnlyWhatTheyMakeStale) {
    struct Case {
        const char* name;
        std::function<void(DropZone&)> write;
        bool dropsImages, dropsShadow;
    };
    const Case cases[] = {
        {"keyline colour", [](DropZone& z) { z.SetKeylineColor(Color(0x00FF0000), {}); }, true, false},
        {"keyline thickness", [](DropZone& z) { z.SetKeylineThickness(0.01, {}); }, true, false},
        {"recolour", [](DropZone& z) { z.SetRecolorType(GlobalDefs::EnumRecolorType::Sepia10, {}); }, true,
         false},
        {"shadow amount", [](DropZone& z) { z.SetDropShadowAmount(0.5, {}); }, false, true},
        {"shadow blur", [](DropZone& z) { z.SetDropShadowBlur(0.02, {}); }, false, true},
        {"shadow colour", [](DropZone& z) { z.SetDropShadowColor(Color(0x00FF0000), {}); }, false, true},
        {"background", [](DropZone& z) { z.SetBackgroundColor(Color(0x00FF0000), {}); }, false, false},
    };
    for (const auto& c : cases) {
        auto subject = DropZone::Create(PersistenceManager::Instance(), 0, 0, 1, 1, Guid());
        for (int round = 0; round < 2; ++round) {
            const Counts before(*subject);
            c.write(*subject);
            const Counts after(*subject);
            const bool changed = round == 0;
            EXPECT_EQ(after.composed != before.composed, changed && c.dropsImages) << c.name << round;
            EXPECT_EQ(after.shadow != before.shadow, changed && c.dropsShadow) << c.name << round;
            EXPECT_EQ(after.layout, before.layout) << c.name;
        }
    }
}

TEST_F(DropZoneStyleTest, LayoutSettingsInvalidateOnlyAsTheirRulesSay) {
    zone->AddImage(MakeImage(300, 200), {});
    const auto frame = zone->ImageFrames()[0];
    frame->SetAspectRatioSetting(3, {});
    auto laidOut = zone->LayoutCount();
    zone->SetAspectRatio(zone->AspectRatio(), {});
    EXPECT_EQ(frame->StoredAspectRatioSetting(), 3) << "an equal ratio leaves the frames alone";
    EXPECT_EQ(zone->LayoutCount(), laidOut);
    zone->SetAspectRatio(GlobalDefs::EnumAspectRatio::Square, {});
    EXPECT_EQ(frame->StoredAspectRatioSetting(), ImageFrame::kFollowZone);
    EXPECT_GT(zone->LayoutCount(), laidOut);

    laidOut = zone->LayoutCount();
    const int before = canvas->invalidations;
    zone->SetImageAlignment(zone->ImageAlignment(), {});
    EXPECT_GT(zone->LayoutCount(), laidOut) << "alignment invalidates even when unchanged";
    EXPECT_GT(canvas->invalidations, before);
}

TEST_F(DropZoneStyleTest, RedrawEventsInvalidateTheZoneWhileItLives) {
    EventManager bus;
    auto listening = DropZone::Create(PersistenceManager::Instance(), 0, 0, 1, 1, Guid());
    page->AddChild(listening, {});
    for (const std::int32_t id : {EventIds::kFileNamesToggled, EventIds::kWarningsToggled}) {
        const Counts before(*listening);
        const int told = canvas->invalidations;
        bus.FireEvent(std::make_shared<EventObject>(id));
        EXPECT_GT(listening->LayoutCount(), before.layout) << id;
        EXPECT_GT(listening->ShadowCount(), before.shadow) << id;
        EXPECT_GT(canvas->invalidations, told) << id;
    }
    const auto laidOut = listening->LayoutCount();
    bus.FireEvent(std::make_shared<EventObject>(EventIds::kCanvasSizeChanged));
    EXPECT_EQ(listening->LayoutCount(), laidOut);

    page->RemoveChild(listening, {});
    listening.reset();
    bus.FireEvent(std::make_shared<EventObject>(EventIds::kFileNamesToggled));
    EXPECT_FALSE(bus.CheckForHandlers(EventIds::kFileNamesToggled)) << "a gone zone's listener lapses";

    auto deaf = DropZone::Create(PersistenceManager::Instance(), 0, 0, 1, 1, Guid());
    deaf->StopListening();
    const auto deafCount = deaf->LayoutCount();
    bus.FireEvent(std::make_shared<EventObject>(EventIds::kFileNamesToggled));
    EXPECT_EQ(deaf->LayoutCount(), deafCount) << "a zone that stopped listening is left alone";
}

} // namespace
