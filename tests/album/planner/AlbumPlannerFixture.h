#pragma once
// An album open in the designer with its planner 1350 x 600 inside a plain parent, the designer's
// layout picker beside it (1300 x 1000), an undo history on the album with a clock the tests
// move, the event bus and scripted message boxes. Pages are small (a spread of 12 x 6 inches at
// 30 pixels per inch is 360 x 180 pixels), so renderings stay cheap.
#include "AlbumFixture.h"

#include "album/model/AlbumCover.h"
#include "album/model/AlbumSinglePage.h"
#include "album/planner/AlbumLayoutArray.h"
#include "album/planner/AlbumPlannerPage.h"
#include "album/planner/AlbumPlannerView.h"
#include "core/events/EventManager.h"
#include "model/project/History.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/Clock.h"
#include "platform/DragItem.h"
#include "platform/GuiSession.h"
#include "platform/MainThread.h"
#include "support/FakeClock.h"
#include "support/RecordingGraphicsContext.h"
#include "support/ScriptedDialogs.h"
#include "ui/core/DragPayload.h"
#include "ui/widgets/FlatUILabel.h"
#include "ui/widgets/FlatUIScrollbar.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace plannerfixtures {

using namespace albumfixtures;

// The planner with its protected operations open to the tests.
class TestPlanner : public AlbumPlannerView {
public:
    using AlbumPlannerView::AlbumPlannerView;
    using AlbumPlannerView::DeletePage;
};

class AlbumPlannerTest : public AlbumTest {
protected:
    AlbumPlannerTest() {
        platform::EnsureGuiApplication();
        platform::SetClock(clock);
        parent->SetWidth(2000);
        parent->SetHeight(2000);
        layouts->Reposition({0, 0, 1300, 1000});
        layouts->SetVisible(false);
        parent->AddChild(layouts);
        planner->SetWidth(1350);
        planner->SetHeight(600);
        parent->AddChild(planner);
        planner->Renumbered().Add([this](AlbumPlannerView&) { ++renumbered; });
    }
    ~AlbumPlannerTest() override { platform::SetClock(nullptr); }

    // An album of the pages given by type ("AlbumCover", "AlbumSingle", "AlbumDouble"), shown
    // in the planner.
    std::shared_ptr<Album> ShowAlbum(const std::vector<std::string>& types) {
        auto size = Size(12, 6, 30);
        size->SingleWidth = 6;
        size->SingleHeight = 6;
        album = OpenAlbum(size);
        for (const auto& type : types) {
            std::shared_ptr<AlbumPage> page;
            if (type == AlbumPage::kTypeCover)
                page = std::make_shared<AlbumCover>(PersistenceManager::Instance(), album->Id());
            else if (type == AlbumPage::kTypeSingle)
                page = std::make_shared<AlbumSinglePage>(PersistenceManager::Instance(), album->Id());
            else
                page = std::make_shared<AlbumPage>(PersistenceManager::Instance(), album->Id());
            album->InsertPage(album->Pages.size(), page);
        }
        album->SetPageIndexProperties();
        History::SetTarget(album, false);
        planner->SetAlbum(album);
        return album;
    }
    std::shared_ptr<Album> ShowSpreads(int count) {
        return ShowAlbum(std::vector<std::string>(static_cast<std::size_t>(count), AlbumPage::kTypeSpread));
    }

    std::shared_ptr<AlbumPlannerPage> Tile(std::size_t index) const {
        return std::dynamic_pointer_cast<AlbumPlannerPage>(planner->Pages().at(index));
    }
    std::vector<std::string> Labels() const {
        std::vector<std::string> labels;
        for (const auto& tile : planner->Pages())
            labels.push_back(tile->Label() ? tile->Label()->Text() : "(none)");
        return labels;
    }
    // The planner's tiles show the album's pages, in order, by identity.
    std::vector<CanvasContent*> TilePages() const {
        std::vector<CanvasContent*> pages;
        for (const auto& tile : planner->Pages())
            pages.push_back(tile->Content().get());
        return pages;
    }

    static platform::DragItem Item(const std::string& text) {
        platform::DragItem item;
        item.SetText(text);
        return item;
    }
    // Drops images on the tile, with the drag's position at the tile's centre.
    bool DropImagesOn(AlbumPlannerPage& tile, Images images) {
        DragPayload payload(DragPayload::Kind::Images, std::move(images));
        auto item = Item(DragPayload::MarkerText(payload.What()));
        item.SetDropPosition(
            {tile.AbsoluteLeft() + tile.Width() / 2, tile.AbsoluteTop() + tile.Height() / 2});
        return tile.DropObject({item, platform::DragAction::Copy, &payload}, {-1, -1});
    }

    // How often the picture or texture was drawn while the object and its subtree painted.
    static int TimesDrawn(const testsupport::RecordingGraphicsContext& g, const void* source) {
        int count = 0;
        for (const auto& call : g.calls)
            count += call.name == "DrawTexture" && call.source == source ? 1 : 0;
        for (const auto& clip : g.clips)
            count += TimesDrawn(*clip, source);
        return count;
    }
    // As the root paints: the tree prepares first.
    static void PaintTree(FlatUIObject& object, testsupport::RecordingGraphicsContext& g) {
        g.width = 4000;
        g.height = 4000;
        const Math::AABB all(0, 0, 4000, 4000);
        object.PrepareToPaint();
        object.Paint(PaintEvent{g, std::span<const Math::AABB>(&all, 1), 0, {0, 0}, {0, 0}});
    }

    EventManager bus;
    testsupport::ScopedDialogs dialogs;
    std::shared_ptr<testsupport::FakeClock> clock = std::make_shared<testsupport::FakeClock>();
    std::shared_ptr<FlatUIObject> parent = std::make_shared<FlatUIObject>();
    std::shared_ptr<AlbumLayoutArray> layouts =
        std::make_shared<AlbumLayoutArray>(PersistenceManager::Instance());
    // What the planner's album-size error opens; nothing: the message alone.
    AlbumPlannerView::AlbumSizeWizardOpener sizeWizard;
    std::shared_ptr<TestPlanner> planner = std::make_shared<TestPlanner>(
        layouts, [this](const std::shared_ptr<Album>& shown, const std::shared_ptr<FlatUIObject>& root) {
            if (sizeWizard)
                sizeWizard(shown, root);
        });
    std::shared_ptr<Album> album;
    int renumbered = 0;
};

inline constexpr auto kSingle = AlbumPage::kTypeSingle;
inline constexpr auto kSpread = AlbumPage::kTypeSpread;

} // namespace plannerfixtures
