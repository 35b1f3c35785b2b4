#include "../grid/ThumbnailGridFixture.h"

#include "core/events/EventRecords.h"
#include "core/types/FException.h"
#include "images/assets/PatternDataTemplate.h"
#include "images/assets/RoomDataTemplate.h"
#include "model/project/ProjectEvents.h"
#include "platform/MenuItem.h"
#include "support/RecordingGraphicsContext.h"

using namespace gridfixture;

namespace {

// A pattern cell whose painting the tests call directly.
class PaintedCell : public PatternDataTemplate {
public:
    using AssetDataTemplate::HandlePaint;
    using PatternDataTemplate::PatternDataTemplate;
};

class AssetCell : public GridTest {
protected:
    // The cell's drawing calls, painted at the size.
    static testsupport::RecordingGraphicsContext Paint(PaintedCell& cell) {
        testsupport::RecordingGraphicsContext g;
        cell.HandlePaint(g);
        return g;
    }
    static std::vector<std::string> Menu(AssetDataTemplate& cell, bool* claimed = nullptr) {
        platform::MenuItem base;
        const bool took = cell.ConstructContextualMenu(base, {1, 1});
        if (claimed)
            *claimed = took;
        std::vector<std::string> texts;
        for (const auto& item : base.Children())
            texts.push_back(item->Text());
        return texts;
    }
    static void Choose(AssetDataTemplate& cell, const std::string& text) {
        cell.ContextualMenuAction(std::make_shared<platform::MenuItem>(text));
    }
    // Every event of the cell, in order.
    struct CellLog {
        std::vector<std::string> events;
        void Attach(AssetDataTemplate& cell) {
            cell.SelectedChanged().Add(
                [this](GridCell& c) { events.push_back(c.Selected() ? "selected" : "deselected"); });
            cell.Clicked().Add([this](GridCell&) { events.push_back("clicked"); });
        }
    };
};

TEST_F(AssetCell, PaintsBoxShadowOutlineThumbnailAndWashInThatOrder) {
    auto cell = std::make_shared<PaintedCell>(MakeAsset("a"), 100);
    cell->SetIsCurrentItem(true);
    cell->SelectItem();
    const auto g = Paint(*cell);
    const auto fills = g.CallsNamed("FillRect");
    ASSERT_GE(fills.size(), 2u);
    EXPECT_EQ(fills.front().args, (std::vector<int>{2, 1, 96, 96}));
    EXPECT_EQ(fills.front().colour, 0xFFFFFFu);
    const auto outline = g.CallsNamed("DrawRect");
    ASSERT_EQ(outline.size(), 1u);
    EXPECT_EQ(outline[0].args, (std::vector<int>{0, 0, 100, 100}));
    EXPECT_EQ(outline[0].pen, 3);
    ASSERT_EQ(g.draws.size(), 1u);
    EXPECT_TRUE(g.draws[0].texture);
    EXPECT_EQ(g.draws[0].destX, 6);
    EXPECT_EQ(g.draws[0].destY, 6);
    EXPECT_EQ(g.draws[0].destWidth, 88);
    EXPECT_EQ(g.draws[0].destHeight, 88);
    // The wash covers everything, last, in the selection blue at transparency 154.
    EXPECT_EQ(g.calls.back().name, "FillRect");
    EXPECT_EQ(g.calls.back().args, (std::vector<int>{0, 0, 100, 100}));
    EXPECT_EQ(g.calls.back().colour, 0x9A63A7C1u);
}

TEST_F(AssetCell, DrawsNothingBelowSixteenPixelsAndNoPictureOrWashWithoutAThumbnail) {
    for (const auto& [size, drawn] : std::vector<std::pair<int, bool>>{{15, false}, {16, true}}) {
        auto cell = std::make_shared<PaintedCell>(MakeAsset("a"), size);
        EXPECT_EQ(Paint(*cell).calls.empty(), !drawn) << size;
    }
    auto cell = std::make_shared<PaintedCell>(MakeAsset("a"), 100);
    cell->SetWidth(15);
    EXPECT_TRUE(Paint(*cell).calls.empty()) << "a narrow cell of normal height";

    auto bare = MakeAsset("bare");
    bare->SetThumb(nullptr);
    auto unthumbed = std::make_shared<PaintedCell>(bare, 100);
    unthumbed->SelectItem();
    const auto g = Paint(*unthumbed);
    EXPECT_TRUE(g.draws.empty());
    for (const auto& fill : g.CallsNamed("FillRect"))
        EXPECT_NE(fill.args, (std::vector<int>{0, 0, 100, 100})) << "no wash";
}

TEST_F(AssetCell, TheThumbnailTextureIsMadeOnceAndAgainAfterEverySizeSet) {
    auto cell = std::make_shared<PaintedCell>(MakeAsset("a"), 100);
    Paint(*cell);
    const auto first = cell->Thumb();
    ASSERT_TRUE(first);
    Paint(*cell);
    EXPECT_EQ(cell->Thumb(), first);
    cell->SetThumbnailSize(100);
    EXPECT_FALSE(cell->Thumb());
    Paint(*cell);
    EXPECT_NE(cell->Thumb(), first);
    EXPECT_EQ(cell->Width(), 100);
    EXPECT_EQ(cell->Height(), 100);
}

TEST_F(AssetCell, AReleaseInsideOrOnTheEdgesClicksAndFlipsTheMarkBeforeClicked) {
    auto cell = std::make_shared<PatternDataTemplate>(MakeAsset("a"), 100);
    CellLog log;
    log.Attach(*cell);
    const std::vector<std::pair<platform::Point, bool>> releases = {
        {{100, 100}, true}, {{0, 0}, true}, {{101, 50}, false}, {{50, 101}, false}, {{-1, 5}, false}};
    for (const auto& [point, clicks] : releases) {
        log.events.clear();
        const bool wasSelected = cell->Selected();
        cell->MouseDown({{5, 5}});
        cell->MouseUp({point});
        if (!clicks) {
            EXPECT_TRUE(log.events.empty()) << point.X << "," << point.Y;
            EXPECT_EQ(cell->Selected(), wasSelected);
            continue;
        }
        // ClickDeselects starts false: a selected cell stays selected and is only clicked.
        const std::vector<std::string> expected = wasSelected
                                                      ? std::vector<std::string>{"clicked"}
                                                      : std::vector<std::string>{"selected", "clicked"};
        EXPECT_EQ(log.events, expected) << point.X << "," << point.Y;
        EXPECT_TRUE(cell->Selected());
    }
    cell->SetClickDeselects(true);
    log.events.clear();
    cell->MouseDown({{5, 5}});
    cell->MouseUp({{5, 5}});
    EXPECT_EQ(log.events, (std::vector<std::string>{"deselected", "clicked"}));
}

TEST_F(AssetCell, SelectedRaisesOnEverySetAndTheSilentPairNever) {
    auto cell = std::make_shared<PatternDataTemplate>(MakeAsset("a"), 100);
    CellLog log;
    log.Attach(*cell);
    cell->SetSelected(false);
    cell->SelectItem();
    cell->DeselectItem();
    cell->SelectItem();
    cell->SetSelected(true);
    EXPECT_EQ(log.events, (std::vector<std::string>{"deselected", "selected"}));
    EXPECT_TRUE(cell->IsItemSelected());
}

TEST_F(AssetCell, IsMadeOnlyWithAnImageAndTakesItsFileNameAsTooltip) {
    EXPECT_THROW(PatternDataTemplate(nullptr, 100), FException);
    PatternDataTemplate cell(MakeAsset("Dots"), 100);
    EXPECT_EQ(cell.ToolTip(), "Dots");
}

TEST_F(AssetCell, ARoomsMenuOffersEditAndForgetOnlyForARoomTheUserAdded) {
    auto builtIn = std::make_shared<RoomDataTemplate>(
        settings, MakeAsset("r", Guid("1100cb07-0fe7-437e-941f-012650ece883")), 100);
    auto own = std::make_shared<RoomDataTemplate>(settings, MakeAsset("o"), 100);
    bool claimed = false;
    EXPECT_EQ(Menu(*builtIn, &claimed), std::vector<std::string>{"Add custom room"});
    EXPECT_TRUE(claimed);
    EXPECT_EQ(Menu(*own),
              (std::vector<std::string>{"Add custom room", "Edit this room", "Forget this room"}));

    std::vector<std::pair<RoomDataTemplate::RoomRequest, std::shared_ptr<Image>>> requests;
    for (auto* cell : {builtIn.get(), own.get()})
        cell->RoomServiceRequest().Add(
            [&requests](RoomDataTemplate&, RoomDataTemplate::RoomRequest kind,
                        const std::shared_ptr<Image>& image) { requests.emplace_back(kind, image); });
    Choose(*builtIn, RoomDataTemplate::kAddRoom);
    Choose(*own, RoomDataTemplate::kModifyRoom);
    Choose(*own, RoomDataTemplate::kDeleteRoom);
    Choose(*own, "Something else");
    using Request = RoomDataTemplate::RoomRequest;
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0], std::make_pair(Request::Add, std::shared_ptr<Image>()));
    EXPECT_EQ(requests[1], std::make_pair(Request::Modify, own->Image()));
    EXPECT_EQ(requests[2], std::make_pair(Request::Delete, own->Image()));
}

TEST_F(AssetCell, APlainCellClaimsItsContextMenuWithoutItems) {
    AssetDataTemplate cell(MakeAsset("a"), 100);
    bool claimed = false;
    EXPECT_TRUE(Menu(cell, &claimed).empty());
    EXPECT_TRUE(claimed);
}

TEST_F(AssetCell, ARoomsDoubleClickChoosesTheRoomByItsId) {
    const Guid id("1100cb07-0fe7-437e-941f-012650ece883");
    auto cell = std::make_shared<RoomDataTemplate>(settings, MakeAsset("r", id), 100);
    cell->DoubleClick({{5, 5}});
    ASSERT_EQ(events.size(), 1u);
    const auto chosen = std::dynamic_pointer_cast<GalleryRoomSelectedEvent>(events[0]);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->TemplateId, id);
}

TEST_F(AssetCell, APatternsDoubleClickAndApplyItemSetTheBackgroundAndRemoveAsksForItsRemoval) {
    auto cell = std::make_shared<PatternDataTemplate>(MakeAsset("p"), 100);
    EXPECT_EQ(Menu(*cell),
              (std::vector<std::string>{"Apply pattern to all pages", "Remove pattern from all pages"}));
    cell->DoubleClick({{5, 5}});
    Choose(*cell, PatternDataTemplate::kApplyPatternToAll);
    Choose(*cell, PatternDataTemplate::KRemovePatternFromPages);
    ASSERT_EQ(events.size(), 3u);
    for (const auto& e : {events[0], events[1]}) {
        const auto chosen = std::dynamic_pointer_cast<AlbumBackgroundSelectedEvent>(e);
        ASSERT_TRUE(chosen);
        EXPECT_EQ(chosen->BackgroundImage, cell->Image());
    }
    EXPECT_TRUE(SameEventId(events[2]->EventType, EventIds::kPatternRemovedFromAllPages));
}

} // namespace
