// The new-album wizard on a seeded print-lab catalogue: each album type walked through its steps
// to what finishing hands back, the lab, book line, size and cover steps' choices, refusals and
// reloads after a catalogue synchronisation, the tiles' drawings, and Cancel after edits.
#include "AlbumFixture.h"

#include "album/wizard/AlbumSizeTile.h"
#include "album/wizard/AlbumWizard.h"
#include "album/wizard/BookLineListEntry.h"
#include "album/wizard/CoverTile.h"
#include "album/wizard/PickAlbumType.h"
#include "album/wizard/PickBasicCompany.h"
#include "album/wizard/PickBasicSize.h"
#include "album/wizard/PickBookLine.h"
#include "album/wizard/PickCustomCover.h"
#include "album/wizard/PickCustomSize.h"
#include "album/wizard/PickDirectCompany.h"
#include "album/wizard/PickDirectCover.h"
#include "album/wizard/PickDirectSize.h"
#include "album/wizard/PrintSizeListEntry.h"
#include "album/wizard/ReviewStep.h"
#include "album/wizard/WizardMainPanel.h"
#include "album/wizard/WizardSize.h"
#include "modules/wizard/CompanyListEntry.h"
#include "modules/wizard/CompanyTile.h"
#include "modules/wizard/DataSyncPanel.h"
#include "persistence/engine/DirectSql.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/CatalogueRecords.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/GuiSession.h"
#include "platform/Picture.h"
#include "support/CatalogueSyncFlag.h"
#include "support/FakeRoot.h"
#include "support/FakeSurfaceHost.h"
#include "support/FreshAppDatabase.h"
#include "support/ScriptedDialogs.h"
#include "support/SeededCatalogue.h"
#include "ui/controls/FlatUIRadioButton.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/lists/FlatUIListBox.h"
#include "ui/lists/TileBox.h"
#include "ui/widgets/FlatUILabel.h"
#include "ui/widgets/FlatUIScrollbar.h"
#include "ui/widgets/FlatUITextField.h"

#include <cmath>
#include <filesystem>
#include <optional>

namespace {

using namespace albumfixtures;
namespace cat = testsupport::catalogue;

class CatalogueStepsTest : public AlbumTest {
protected:
    CatalogueStepsTest() { platform::EnsureGuiApplication(); }

    void Open(const std::shared_ptr<Album>& album = nullptr, bool convertToDirect = false) {
        wizard = std::make_shared<AlbumWizard>(ProjectManager::Instance(), album, convertToDirect,
                                               testsupport::SyncWhile(syncing));
        wizard->AlbumWizardFinished().Add(
            [this](AlbumWizard&, const MainTopBar::AlbumWizardResult& r) { result = r; });
        root->AddChild(wizard);
    }
    WizardMainPanel& Panel() { return wizard->AlbumPanel(); }
    WizardMainPanel::AlbumState& State() { return Panel().State(); }
    template <typename Step> Step& Current() {
        auto* step = dynamic_cast<Step*>(Panel().CurrentStep().get());
        if (!step)
            throw std::runtime_error("the wizard shows another step");
        return *step;
    }
    // Next, and the step it leads to.
    template <typename Step> Step& Next() {
        Panel().GotoNextStep();
        return Current<Step>();
    }
    template <typename Step> Step& Show(std::size_t index) {
        const auto step = Panel().StepList()->Steps().at(index);
        Panel().ChangeStep(*Panel().StepList(), step);
        return Current<Step>();
    }
    void Finish(const std::string& name) {
        Current<ReviewStep>().NameField()->SetText(name);
        Panel().GotoNextStep();
    }
    std::vector<std::string> Messages() {
        std::vector<std::string> shown;
        for (const auto& dialog : dialogs->ShownDialogs())
            shown.push_back(dialog.message);
        return shown;
    }

    // A click on the row: the list selects it alone.
    template <typename Row> static void Press(FlatUIListBox& list, const std::shared_ptr<Row>& row) {
        list.SelectItem(std::static_pointer_cast<FlatUIControl>(row));
    }
    // A click on the tile: the box selects it alone.
    static void Press(TileBox& box, std::size_t index) {
        for (const auto& tile : box.Tiles())
            tile->SetSelected(false);
        box.Tiles().at(index)->SetSelected(true);
    }
    template <typename Row, typename Text>
    static std::vector<std::string> Texts(const std::vector<std::shared_ptr<Row>>& rows, Text text) {
        std::vector<std::string> texts;
        for (const auto& row : rows)
            texts.push_back(text(*row));
        return texts;
    }
    static std::vector<std::string> Captions(const TileBox& box) {
        std::vector<std::string> captions;
        for (const auto& tile : box.Tiles())
            captions.push_back(tile->Caption());
        return captions;
    }
    static std::vector<bool> Selection(const TileBox& box) {
        std::vector<bool> selected;
        for (const auto& tile : box.Tiles())
            selected.push_back(tile->Selected());
        return selected;
    }
    template <typename Row>
    static std::vector<bool> Selection(const std::vector<std::shared_ptr<Row>>& rows) {
        std::vector<bool> selected;
        for (const auto& row : rows)
            selected.push_back(row->Selected());
        return selected;
    }
    // A catalogue size, read back as the album would hold it.
    static std::shared_ptr<PrintSize> CatalogueSize(const char* id) {
        return SettingsManager::Instance().GetPrintSize(Guid(std::string(id)));
    }
    void TickPanel() { Panel().Tick(0.1); }

    testsupport::FreshAppDatabase database{testsupport::FreshAppDatabase::Opening::OnFirstUse};
    testsupport::ScopedDialogs dialogs;
    std::shared_ptr<FlatUIRoot::FlatUIRoot> root = testsupport::RootOverFakeHost(1200, 800);
    bool syncing = false;
    std::shared_ptr<AlbumWizard> wizard;
    std::optional<MainTopBar::AlbumWizardResult> result;
};

class SeededStepsTest : public CatalogueStepsTest {
protected:
    SeededStepsTest() { cat::Seed(); }

    // A new ordering-service album taken to the covers of Alpha's Layflat 12x12.
    PickDirectCover& CoversOfAlphasLayflat12() {
        Open();
        Press(*Next<PickDirectCompany>().Box(), 0);
        auto& lines = Next<PickBookLine>();
        Press(*lines.ListBox(), lines.BookLineList()[1]);
        Press(*Next<PickDirectSize>().Box(), 1);
        return Next<PickDirectCover>();
    }
};

// ---- Walks through each album type ---------------------------------------------------------------

TEST_F(SeededStepsTest, AnOrderingServiceAlbumWalksThroughLabLineSizeAndCover) {
    Open();
    EXPECT_EQ(Panel().StepList()->Steps().size(), 6u);
    auto& labs = Next<PickDirectCompany>();
    EXPECT_EQ(Captions(*labs.Box()), (std::vector<std::string>{cat::kAlphaName, cat::kBetaName}));
    EXPECT_EQ(Selection(*labs.Box()), (std::vector<bool>{false, false}));
    Press(*labs.Box(), 0);

    auto& lines = Next<PickBookLine>();
    // Classic has no size offered through the service; the empty line reads "All Album Lines".
    EXPECT_EQ(Texts(lines.BookLineList(), [](auto& row) { return row.ToString(); }),
              (std::vector<std::string>{"All Album Lines", "Layflat"}));
    EXPECT_EQ(Selection(lines.BookLineList()), (std::vector<bool>{true, false}));
    Press(*lines.ListBox(), lines.BookLineList()[1]);

    auto& sizes = Next<PickDirectSize>();
    EXPECT_EQ(Captions(*sizes.Box()), (std::vector<std::string>{"Layflat 10x10", cat::kLayflat12Name}));
    Press(*sizes.Box(), 1);

    auto& covers = Next<PickDirectCover>();
    EXPECT_EQ(Captions(*covers.Box()), (std::vector<std::string>{"Leather", "Linen"}));
    EXPECT_EQ(covers.ListLabel()->Text(), "");
    Press(*covers.Box(), 0);
    EXPECT_EQ(covers.ListLabel()->Text(), "Black\nTan");

    Next<ReviewStep>();
    Finish("Wedding");
    ASSERT_TRUE(result);
    EXPECT_TRUE(wizard->Closed());
    EXPECT_EQ(result->PageSize->Id().GuidString(), cat::kAlphaLayflat12);
    EXPECT_TRUE(result->PageSize->Direct);
    EXPECT_EQ(result->PageSize->GroupTag, "Layflat");
    ASSERT_TRUE(result->CoverSize);
    EXPECT_EQ(result->CoverSize->Id().GuidString(), cat::kLeatherCover);
    const std::filesystem::path path = result->CoverPath;
    EXPECT_EQ(path.filename(), std::string(cat::kLeatherCover) + ".jpg");
    EXPECT_EQ(path.parent_path().filename(), "Templates");
    EXPECT_EQ(result->Name, "Wedding");
}

TEST_F(SeededStepsTest, APresetAlbumWalksThroughLabLineSizeAndCover) {
    Open();
    Panel().AlbumTypeStep()->Choose(AlbumType::Basic);
    EXPECT_NE(Panel().AlbumTypeStep()->BasicButton(), nullptr);
    auto& labs = Next<PickBasicCompany>();
    const auto names = Texts(labs.CompanyList(), [](auto& row) { return row.Lab()->Name; });
    ASSERT_EQ(names.size(), static_cast<std::size_t>(cat::kLabsWithAlbums));
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 4),
              (std::vector<std::string>{cat::kAlphaName, cat::kBetaName, "Delta", cat::kGammaName}));
    Press(*labs.ListBox(), labs.CompanyList()[3]);

    auto& lines = Next<PickBookLine>();
    EXPECT_EQ(Texts(lines.BookLineList(), [](auto& row) { return row.Name(); }),
              (std::vector<std::string>{"Flush", "Press"}));
    // No line is chosen yet: Next asks for one and stays.
    Panel().GotoNextStep();
    EXPECT_EQ(Panel().CurrentStep().get(), &lines);
    EXPECT_EQ(Messages(), (std::vector<std::string>{PickBookLine::kSelectBookLine}));
    Press(*lines.ListBox(), lines.BookLineList()[0]);

    auto& sizes = Next<PickBasicSize>();
    EXPECT_EQ(Texts(sizes.SizeList(), [](auto& row) { return row.ToString(); }),
              (std::vector<std::string>{"Flush 10x8", cat::kGammaFlush12x10Name}));
    Press(*sizes.ListBox(), sizes.SizeList()[1]);

    auto& cover = Next<PickCustomCover>();
    EXPECT_TRUE(cover.NoCoverButton()->Selected());
    cover.CustomButton()->SetSelected(true);
    *cover.CustomCoverSize() = WizardSize(25, 11, 300, WizardSize::kNoUnits);

    Next<ReviewStep>();
    Finish("Portraits");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->PageSize->Id().GuidString(), cat::kGammaFlush12x10);
    EXPECT_FALSE(result->PageSize->Direct);
    EXPECT_TRUE(result->PageSize->SingleFirstLast);
    ASSERT_TRUE(result->CoverSize);
    EXPECT_EQ(*result->PageSize->CoverId, result->CoverSize->Id());
    EXPECT_EQ(result->CoverSize->Width(), 25);
    EXPECT_EQ(result->CoverSize->Units(), "Inches");
    EXPECT_EQ(result->CoverPath, "");
    EXPECT_EQ(result->Name, "Portraits");
}

TEST_F(SeededStepsTest, ACustomAlbumWalksThroughSizeAndCover) {
    Open();
    Panel().AlbumTypeStep()->Choose(AlbumType::Custom);
    auto& size = Next<PickCustomSize>();
    *size.LeftSpreadsSize() = WizardSize(20, 10, 300, "Inches");
    auto& cover = Next<PickCustomCover>();
    cover.NoCoverButton()->SetSelected(true);
    Next<ReviewStep>();
    Finish("Trip");
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->PageSize->VendorId.IsEmpty());
    EXPECT_EQ(result->PageSize->Width(), 20);
    EXPECT_FALSE(result->CoverSize);
    EXPECT_EQ(result->CoverPath, "");
    EXPECT_EQ(result->Name, "Trip");
}

TEST_F(SeededStepsTest, TheTypeStepCountsTheSeededCatalogue) {
    auto& settings = SettingsManager::Instance();
    const auto text = PickAlbumType::PresetDescription(settings.GetABLabCount(false).value_or(0),
                                                       settings.GetAlbumCount(false).value_or(0));
    EXPECT_NE(text.find("has 10+ labs and 100+ album sizes"), std::string::npos) << text;
}

// ---- Choices kept between visits ---------------------------------------------------------------------

TEST_F(SeededStepsTest, ReturningToAStepSelectsWhatTheLastNextConfirmed) {
    Open();
    Press(*Next<PickDirectCompany>().Box(), 1);
    auto& lines = Next<PickBookLine>();
    // Back: the lab confirmed is selected again, whatever was pressed before leaving.
    Panel().BackButtonPressed(*Panel().BackButton());
    auto& labs = Current<PickDirectCompany>();
    EXPECT_EQ(Selection(*labs.Box()), (std::vector<bool>{false, true}));
    Press(*labs.Box(), 0);
    Next<PickBookLine>();
    Press(*lines.ListBox(), lines.BookLineList()[1]);
    Press(*Next<PickDirectSize>().Box(), 0);
    auto& covers = Next<PickDirectCover>();
    EXPECT_EQ(covers.Box()->Tiles().size(), 0u) << "the 10x10 has no cover";
    Panel().GotoNextStep();
    EXPECT_EQ(Messages(), (std::vector<std::string>{PickDirectCover::kSelectCover}));

    auto& sizes = Show<PickDirectSize>(3);
    EXPECT_EQ(Selection(*sizes.Box()), (std::vector<bool>{true, false}));
    Press(*sizes.Box(), 1);
    Press(*Next<PickDirectCover>().Box(), 1);
    Next<ReviewStep>();
    // The cover chosen shows again, its materials listed at once.
    auto& again = Show<PickDirectCover>(4);
    EXPECT_EQ(Selection(*again.Box()), (std::vector<bool>{false, true}));
    EXPECT_EQ(again.ListLabel()->Text(), "Grey");
}

TEST_F(SeededStepsTest, AnExistingPresetAlbumFindsItsLabLineAndSize) {
    const auto album = OpenAlbum(CatalogueSize(cat::kGammaFlush12x10));
    album->Name = "Portraits";
    Open(album);
    EXPECT_EQ(State().PrintCompany->Name, cat::kGammaName);
    EXPECT_EQ(State().BookLine, "Flush");

    auto& labs = Show<PickBasicCompany>(1);
    EXPECT_TRUE(labs.CompanyList()[3]->Selected());
    auto& lines = Next<PickBookLine>();
    EXPECT_EQ(Selection(lines.BookLineList()), (std::vector<bool>{true, false}));
    auto& sizes = Next<PickBasicSize>();
    EXPECT_EQ(Selection(sizes.SizeList()), (std::vector<bool>{false, true}));
    Next<PickCustomCover>();
    EXPECT_EQ(State().PSize->Id().GuidString(), cat::kGammaFlush12x10);
    EXPECT_FALSE(State().PSize->Direct);
}

TEST_F(SeededStepsTest, CancelAfterEditsLeavesTheAlbumsSizesUnchanged) {
    auto page = CatalogueSize(cat::kAlphaLayflat12);
    auto cover = CatalogueSize(cat::kLeatherCover);
    page->CoverId = cover->Id();
    const auto album = OpenAlbum(page);
    album->SetCoverSize(cover);
    album->Name = "Wedding";
    Open(album);
    EXPECT_EQ(Panel().CurrentStep(), Panel().DirectList().back());

    auto& sizes = Show<PickDirectSize>(3);
    EXPECT_EQ(Selection(*sizes.Box()), (std::vector<bool>{false, true}));
    Press(*sizes.Box(), 0);
    Next<PickDirectCover>();
    Show<PickDirectSize>(3);
    Press(*Current<PickDirectSize>().Box(), 1);
    Press(*Next<PickDirectCover>().Box(), 1);
    Next<ReviewStep>();
    EXPECT_EQ(State().CoverSize->Name, "Linen");
    Panel().ClosePressed(*Panel().CloseButton());

    EXPECT_TRUE(wizard->Closed());
    EXPECT_FALSE(result);
    EXPECT_EQ(album->PrintSize()->Id().GuidString(), cat::kAlphaLayflat12);
    EXPECT_EQ(album->PrintSize()->Width(), 24);
    EXPECT_EQ(album->PrintSize()->CoverId, cover->Id());
    EXPECT_EQ(album->CoverSize()->Id().GuidString(), cat::kLeatherCover);
    EXPECT_EQ(album->Name, "Wedding");
}

// ---- Refusals -----------------------------------------------------------------------------------

TEST_F(SeededStepsTest, EveryCatalogueStepAsksForAChoiceBeforeNext) {
    Open();
    auto& labs = Next<PickDirectCompany>();
    Panel().GotoNextStep();
    EXPECT_EQ(Panel().CurrentStep().get(), &labs);
    Press(*labs.Box(), 1);
    auto& lines = Next<PickBookLine>();
    Press(*lines.ListBox(), lines.BookLineList()[0]);
    auto& sizes = Next<PickDirectSize>();
    Panel().GotoNextStep();
    EXPECT_EQ(Panel().CurrentStep().get(), &sizes);

    Show<PickAlbumType>(0);
    Panel().AlbumTypeStep()->Choose(AlbumType::Basic);
    State().PrintCompany.reset();
    auto& presetLabs = Next<PickBasicCompany>();
    Panel().GotoNextStep();
    EXPECT_EQ(Panel().CurrentStep().get(), &presetLabs);
    Press(*presetLabs.ListBox(), presetLabs.CompanyList()[0]);
    auto& presetLines = Next<PickBookLine>();
    Press(*presetLines.ListBox(), presetLines.BookLineList()[0]);
    auto& presetSizes = Next<PickBasicSize>();
    Panel().GotoNextStep();
    EXPECT_EQ(Panel().CurrentStep().get(), &presetSizes);

    EXPECT_EQ(Messages(),
              (std::vector<std::string>{PickDirectCompany::kSelectCompany, PickDirectSize::kSelectSize,
                                        CompanyListEntry::kSelectCompany, PickBasicSize::kSelectPrintSize}));
}

TEST_F(SeededStepsTest, AnAlbumWhoseLabLeftTheCatalogueListsNoLinesOrSizes) {
    auto page = CatalogueSize(cat::kGammaFlush12x10);
    page->VendorId = Guid();
    Open(OpenAlbum(page));
    EXPECT_FALSE(State().PrintCompany);
    EXPECT_TRUE(Show<PickBookLine>(2).BookLineList().empty());
    EXPECT_TRUE(Show<PickBasicSize>(3).SizeList().empty());
    Panel().GotoNextStep();
    EXPECT_EQ(Messages(), (std::vector<std::string>{PickBasicSize::kSelectPrintSize}));
}

// ---- Catalogue synchronisation ------------------------------------------------------------------

TEST_F(CatalogueStepsTest, AnEmptyCatalogueShowsTheDownloadUntilTheSyncEnds) {
    DatabaseManager::Instance();
    syncing = true;
    Open();
    // No partner lab is known before the sync: the wizard leaves the choice to the photographer.
    Panel().AlbumTypeStep()->Choose(AlbumType::Direct);
    auto& labs = Next<PickDirectCompany>();
    const auto panelOf = [&] {
        std::shared_ptr<DataSyncPanel> found;
        for (const auto& child : labs.Children())
            if (auto panel = std::dynamic_pointer_cast<DataSyncPanel>(child))
                found = panel;
        return found;
    };
    const auto progress = panelOf();
    ASSERT_TRUE(progress);
    EXPECT_EQ(progress->Bounds(),
              (platform::Rect{(labs.Width() - 400) / 2, labs.Height() / 3 - 25, 400, 50}));
    TickPanel();
    EXPECT_TRUE(labs.Box()->Tiles().empty());
    EXPECT_FALSE(labs.NoLabsNote()) << "the download may still bring labs";

    cat::Seed();
    syncing = false;
    TickPanel();
    EXPECT_EQ(Captions(*labs.Box()), (std::vector<std::string>{cat::kAlphaName, cat::kBetaName}));
    EXPECT_FALSE(labs.NoLabsNote());
    // The panel closes itself on its own next refresh.
    labs.Tick(DataSyncPanel::kRefreshPeriod);
    EXPECT_TRUE(progress->Closed());
    EXPECT_FALSE(panelOf());
}

TEST_F(CatalogueStepsTest, AProgressPanelOpenedAfterTheSyncGoesAtOnce) {
    DatabaseManager::Instance();
    Open();
    Panel().AlbumTypeStep()->Choose(AlbumType::Direct);
    auto& labs = Next<PickDirectCompany>();
    for (const auto& child : labs.Children())
        EXPECT_FALSE(std::dynamic_pointer_cast<DataSyncPanel>(child));
    // Empty with no download running: the page says why, and Next still wants a lab.
    ASSERT_TRUE(labs.NoLabsNote());
    EXPECT_EQ(labs.NoLabsNote()->Text(), PickDirectCompany::kNoPartnerLabs);
    Panel().GotoNextStep();
    EXPECT_EQ(Messages(), (std::vector<std::string>{PickDirectCompany::kSelectCompany}));
    EXPECT_TRUE(dynamic_cast<PickDirectCompany*>(Panel().CurrentStep().get()));
}

TEST_F(SeededStepsTest, AReloadKeepsTheSelectionOnTheScreen) {
    Open();
    Panel().AlbumTypeStep()->Choose(AlbumType::Basic);
    auto& labs = Next<PickBasicCompany>();
    Press(*labs.ListBox(), labs.CompanyList()[1]);
    State().PrintCompany = labs.CompanyList()[0]->Lab();
    syncing = true;
    TickPanel();
    syncing = false;
    TickPanel();
    // Rebuilt rows, the beta lab pressed on the screen still selected, not the wizard's lab.
    std::vector<bool> expected(cat::kLabsWithAlbums, false);
    expected[1] = true;
    EXPECT_EQ(Selection(labs.CompanyList()), expected);
    EXPECT_EQ(labs.ListBox()->Items().size(), static_cast<std::size_t>(cat::kLabsWithAlbums));

    State().PrintCompany = labs.CompanyList()[1]->Lab();
    Panel().GotoNextStep();
    auto& lines = Current<PickBookLine>();
    EXPECT_EQ(Selection(lines.BookLineList()), (std::vector<bool>{false}));
    syncing = true;
    TickPanel();
    syncing = false;
    TickPanel();
    EXPECT_EQ(Texts(lines.BookLineList(), [](auto& row) { return row.Name(); }),
              (std::vector<std::string>{"Story"}));
    EXPECT_EQ(Selection(lines.BookLineList()), (std::vector<bool>{false}));
}

TEST_F(SeededStepsTest, ACoverRefreshFollowsTheLinksAndKeepsTheChosenCover) {
    auto& covers = CoversOfAlphasLayflat12();
    Press(*covers.Box(), 1);
    syncing = true;
    TickPanel();
    syncing = false;
    TickPanel();
    EXPECT_EQ(Captions(*covers.Box()), (std::vector<std::string>{"Linen", "Leather"}));
    EXPECT_EQ(Selection(*covers.Box()), (std::vector<bool>{true, false}));
    EXPECT_EQ(covers.ListLabel()->Text(), "Grey");
    EXPECT_EQ(covers.ListScrollBar()->Maximum(), 0) << "one line fits";
}

TEST_F(SeededStepsTest, ALongMaterialsListScrollsWithTheWheel) {
    // Sixty more materials for the leather cover.
    ASSERT_TRUE(DirectSql::RunOnDatabase(
        PersistenceManager::Instance(), false, "test", "", [](platform::SQLiteDatabase& db) {
            for (int i = 0; i < 60; ++i) {
                const auto material = Guid().GuidString();
                db.SQLExecute(
                    "INSERT INTO PrintSize (Id, ProductType, Name, Active) VALUES (?, 'MATERIAL', ?, 1)",
                    {material, "Material " + std::to_string(i)});
                db.SQLExecute("INSERT INTO ProductLink (Id, LinkType, ProductA, ProductB, Active) "
                              "VALUES (?, 'COVERMATERIAL', ?, ?, 1)",
                              {Guid().GuidString(), std::string(cat::kLeatherCover), material});
            }
        }));
    auto& covers = CoversOfAlphasLayflat12();
    Press(*covers.Box(), 0);
    const auto& bar = covers.ListScrollBar();
    EXPECT_EQ(bar->Maximum(), covers.ListLabel()->GetTextHeight() - covers.ListScrollPlate()->Height());
    ASSERT_GT(bar->Maximum(), 30);

    const auto& plate = covers.ListScrollPlate();
    EXPECT_TRUE(plate->MouseWheelHandlers().Raise(*plate, WheelEvent{{5, 5}, 0, 30}));
    EXPECT_EQ(bar->Value(), 30);
    EXPECT_EQ(covers.ListLabel()->Top(), -30);
    plate->MouseWheelHandlers().Raise(*plate, WheelEvent{{5, 5}, 0, -100});
    EXPECT_EQ(bar->Value(), 0) << "the bar holds the text inside its range";
}

// Catalogue rows stored by an earlier version whatever their ids: a lab and a cover whose ids only
// have a GUID's group lengths would name their logo, thumbnail and template files outside the
// catalogue's folders. The wizard shows no picture from there and hands the album no such path.
TEST_F(SeededStepsTest, StoredIdsThatClimbOutOfTheCatalogueFoldersNameNoPicture) {
    const std::string climbing = "./../../-abcd-efgh-ijkl-mnopqrstuvwx";
    // Where DirectLogos/, Thumbnails/ and Templates/ + climbing + ".jpg" all lead.
    const auto outside = DatabaseManager::Instance().AppDataFolder().NativePath().parent_path() /
                         "-abcd-efgh-ijkl-mnopqrstuvwx.jpg";
    ASSERT_TRUE(platform::Picture::Create(8, 8, 32)->Save(platform::FolderItem(outside),
                                                          platform::Picture::FileFormat::JPEG));
    ASSERT_TRUE(DirectSql::RunOnDatabase(
        PersistenceManager::Instance(), false, "test", "", [&](platform::SQLiteDatabase& db) {
            const std::string alpha = cat::kAlpha;
            const std::string leather = cat::kLeatherCover;
            db.SQLExecute(
                "UPDATE Company SET Id = ?, ImageUrl = 'https://labs.example/logo.jpg' WHERE Id = ?",
                {climbing, alpha});
            db.SQLExecute("UPDATE PrintSize SET VendorId = ? WHERE VendorId = ?", {climbing, alpha});
            db.SQLExecute("UPDATE PrintSize SET Id = ?, ThumbUrl = 'https://labs.example/t.jpg' WHERE Id = ?",
                          {climbing, leather});
            db.SQLExecute("UPDATE ProductLink SET ProductA = ? WHERE ProductA = ?", {climbing, leather});
            db.SQLExecute("UPDATE ProductLink SET ProductB = ? WHERE ProductB = ?", {climbing, leather});
        }));
    Open();
    auto& labs = Next<PickDirectCompany>();
    ASSERT_EQ(Captions(*labs.Box()).at(0), cat::kAlphaName);
    const auto* lab = dynamic_cast<const CompanyTile*>(labs.Box()->Tiles().at(0).get());
    ASSERT_NE(lab, nullptr);
    EXPECT_EQ(lab->Icon(), nullptr);
    Press(*labs.Box(), 0);
    auto& lines = Next<PickBookLine>();
    Press(*lines.ListBox(), lines.BookLineList()[1]);
    Press(*Next<PickDirectSize>().Box(), 1);
    auto& covers = Next<PickDirectCover>();
    ASSERT_EQ(Captions(*covers.Box()), (std::vector<std::string>{cat::kLeatherName, "Linen"}));
    const auto* cover = dynamic_cast<const CoverTile*>(covers.Box()->Tiles().at(0).get());
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->Icon(), nullptr);
    Press(*covers.Box(), 0);
    Next<ReviewStep>();
    Finish("Wedding");
    ASSERT_TRUE(result);
    ASSERT_TRUE(result->CoverSize);
    EXPECT_EQ(result->CoverSize->Id().GuidString(), climbing);
    EXPECT_EQ(result->CoverPath, "");
}

// ---- Rows and tiles ----------------------------------------------------------------------------

TEST(CompanyListEntryTest, ComparesLabNamesTellingCaseApart) {
    platform::EnsureGuiApplication();
    const auto row = [](const std::string& name) {
        auto lab = std::make_shared<Company>(PersistenceManager::Instance());
        lab->Name = name;
        return std::make_shared<CompanyListEntry>(lab);
    };
    const auto acme = row("acme");
    const auto upper = row("Acme");
    const auto bravo = row("Bravo");
    EXPECT_EQ(acme->Compare(*acme, *acme, 0), 0);
    EXPECT_GT(acme->Compare(*acme, *upper, 0), 0);
    EXPECT_LT(acme->Compare(*upper, *acme, 0), 0);
    EXPECT_LT(acme->Compare(*bravo, *acme, 0), 0);
    EXPECT_EQ(BookLineListEntry("").ToString(), "All Album Lines");
}

TEST(AlbumSizeTileTest, ThePageShapeFollowsOnePageOfTheSpread) {
    struct Case {
        double width, height;
        std::optional<platform::Rect> shape;
    };
    const Case cases[] = {
        {24, 8, platform::Rect{30, 34, 100, 66}},
        {16, 10, platform::Rect{40, 17, 80, 100}},
        {24, 12, platform::Rect{30, 17, 100, 100}},
        {0, 0, std::nullopt},
        {24, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        PrintSize size(PersistenceManager::Instance());
        size.SetWidth(c.width);
        size.SetHeight(c.height);
        EXPECT_EQ(AlbumSizeTile::PageShape(size, {160, 160}), c.shape) << c.width << " x " << c.height;
    }
}

// A cover whose book and window measures are given outright.
class MeasuredCover : public PrintSize {
public:
    MeasuredCover(int bookWidth, int bookHeight, bool windowed, int width, int height)
        : PrintSize(PersistenceManager::Instance()), mBookWidth(bookWidth), mBookHeight(bookHeight),
          mWindowed(windowed) {
        SetUnits("Pixels");
        SetWidth(width);
        SetHeight(height);
    }
    bool IsWindowed(const PrintSize*) const override { return mWindowed; }
    std::int32_t BookHeight(const PrintSize*) const override { return mBookHeight; }
    std::int32_t BookWidth(const PrintSize*) const override { return mBookWidth; }

private:
    int mBookWidth, mBookHeight;
    bool mWindowed;
};

TEST(CoverTileTest, TheSketchPlacesTheBookAndItsCover) {
    const PrintSize book(PersistenceManager::Instance());
    const auto front = CoverTile::SketchOf(MeasuredCover(3000, 2000, false, 1500, 2000), book, {160, 160});
    ASSERT_TRUE(front);
    EXPECT_EQ(front->Book, (platform::Rect{30, 34, 100, 66}));
    EXPECT_EQ(front->Cover, (platform::Rect{80, 34, 50, 66}));

    const auto window = CoverTile::SketchOf(MeasuredCover(2400, 3000, true, 600, 900), book, {160, 160});
    ASSERT_TRUE(window);
    EXPECT_EQ(window->Book, (platform::Rect{40, 17, 80, 100}));
    EXPECT_EQ(window->Cover, (platform::Rect{70, 52, 20, 30}));

    // Sizes of nothing draw no sketch, or the book alone, instead of dividing by zero.
    EXPECT_FALSE(CoverTile::SketchOf(MeasuredCover(0, 2000, false, 10, 10), book, {160, 160}));
    const auto noCover = CoverTile::SketchOf(MeasuredCover(3000, 2000, true, 0, 0), book, {160, 160});
    ASSERT_TRUE(noCover);
    EXPECT_FALSE(noCover->Cover);
}

TEST(DataSyncPanelTest, ThePhaseLineShowsTheWholePercentage) {
    using P = DataSyncPanel::Phase;
    struct Case {
        DataSyncPanel::Progress progress;
        const char* text;
    };
    const Case cases[] = {
        {{true, P::Downloading, 0.005}, "Part 1 of 3: Downloading Sizes"},
        {{true, P::Unpacking, 0.426}, "Part 2 of 3: Unpacking Sizes 42%"},
        {{true, P::Saving, 7.0}, "Part 3 of 3: Saving Sizes 100%"},
        {{true, P::Saving, std::nan("")}, "Part 3 of 3: Saving Sizes"},
        {{true, P::Finished, 1.0}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DataSyncPanel::PhaseText(c.progress), c.text);
}

} // namespace
