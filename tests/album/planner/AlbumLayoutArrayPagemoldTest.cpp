// The layout picker's "MY DESIGNS": one candidate per saved template, oldest first, each with
// the template's zones and no variations, and deleting a template from its candidate.
#include "AlbumPlannerFixture.h"
#include "persistence/engine/PersistenceManager.h"

#include "album/planner/AlbumPageThumbnail.h"
#include "canvas/design/OrvixCanvas.h"
#include "model/dropzones/Pagemold.h"
#include "persistence/databases/ApplicationSchema.h"
#include "persistence/engine/DatabaseAccess.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/db/SQLiteDatabase.h"
#include "support/StorageWiring.h"
#include "ui/styled/CloseButton.h"
#include "ui/widgets/FlatUIImageButton.h"

using namespace plannerfixtures;

namespace {

constexpr const char* kKey = "picker-test-key";

class PagemoldCandidatesTest : public AlbumPlannerTest {
protected:
    PagemoldCandidatesTest() {
        std::string error;
        EXPECT_TRUE(ApplicationSchema::WriteSeed(testsupport::Connections(), appFile, kKey, error)) << error;
        PersistenceManager::Instance().UseAccess(std::make_shared<FileDatabaseAccess>(
            PersistenceManager::Instance(), testsupport::Connections(), appFile, kKey));
        SettingsManager::ResetForTesting();
        picker->Reposition({0, 0, 1300, 1000});
        parent->AddChild(picker);
        ShowSpreads(1);
        AddZone(*album->Pages[0], {Landscape(), Portrait()});
        canvas->SetPage(album->Pages[0]);
        picker->SetCanvas(canvas);
    }
    ~PagemoldCandidatesTest() override {
        picker->Close();
        PersistenceManager::Instance().UseAccess(nullptr);
        testsupport::Connections()->CloseAllDatabaseConnections();
    }

    // A saved template of one zone at that left fraction, used at that time.
    static void SaveTemplate(std::int64_t lastUsed, double left) {
        auto pagemold = std::make_shared<Pagemold>(PersistenceManager::Instance());
        pagemold->Pinned = true;
        pagemold->LastUsed = Date::FromUnixSeconds(lastUsed);
        pagemold->DropZones.push_back(DropZone::Create(pagemold->Engine(), left, 0, 0.4, 1, pagemold->Id()));
        pagemold->Save(SaveFlags::None);
    }

    std::filesystem::path appFile = home.Root() / "ApplicationDb.osa";
    std::shared_ptr<AlbumLayoutArray> picker =
        std::make_shared<AlbumLayoutArray>(PersistenceManager::Instance());
    std::shared_ptr<OrvixCanvas> canvas = std::make_shared<OrvixCanvas>();
};

} // namespace

TEST_F(PagemoldCandidatesTest, EverySavedTemplateIsACandidateOldestFirstWithoutVariations) {
    SaveTemplate(1'700'000'300, 0.5);
    SaveTemplate(1'700'000'100, 0.1);
    picker->ChangeToPagemolds();
    ASSERT_EQ(picker->Thumbnails().size(), 2u);
    for (const auto& thumbnail : picker->Thumbnails()) {
        EXPECT_TRUE(thumbnail->PagemoldPage());
        EXPECT_FALSE(thumbnail->QuickDesign());
    }
    EXPECT_DOUBLE_EQ(ZonesOf(*picker->Thumbnails()[0]->Page()).front()->LeftPercent(), 0.1);
    EXPECT_DOUBLE_EQ(ZonesOf(*picker->Thumbnails()[1]->Page()).front()->LeftPercent(), 0.5);

    // Hovering a template candidate offers its deletion, not the arrows.
    picker->RepositionPages();
    const auto& first = picker->Thumbnails()[0];
    picker->UpdateMouseAt({first->Left() + 5, picker->ScrollPanel()->Top() + first->Top() + 5});
    EXPECT_TRUE(picker->FloatingClose()->Visible());
    EXPECT_FALSE(picker->FloatingLeftArrow()->Visible());
}

TEST_F(PagemoldCandidatesTest, DeletingTheOnlyTemplateRemovesItFromStorageAndEmptiesTheGrid) {
    SaveTemplate(1'700'000'100, 0.1);
    picker->ChangeToPagemolds();
    picker->RepositionPages();
    const auto& only = picker->Thumbnails().at(0);
    picker->UpdateMouseAt({only->Left() + 5, picker->ScrollPanel()->Top() + only->Top() + 5});
    picker->KillHovered();
    EXPECT_TRUE(picker->Thumbnails().empty());
    EXPECT_FALSE(picker->ScrollPanel()->Visible());
    EXPECT_TRUE(Pagemold::GetPagemolds(PersistenceManager::Instance()).empty());
}
