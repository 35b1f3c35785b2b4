// The new-gallery wizard on a print-lab catalogue with wall-art labs: a new gallery walked
// through either kind's route and made from what finishing hands back, an existing gallery edited,
// the lab pages waiting for the catalogue, and the name page's refusals.
#include "GalleryFixture.h"

#include "gallery/data/GalleryData.h"
#include "gallery/wizard/CompanyStep.h"
#include "gallery/wizard/DirectCompanyStep.h"
#include "gallery/wizard/GalleryReviewStep.h"
#include "gallery/wizard/GalleryWizard.h"
#include "gallery/wizard/TypeStep.h"
#include "modules/wizard/CompanyListEntry.h"
#include "modules/wizard/DataSyncPanel.h"
#include "modules/wizard/WizardMainPanelBase.h"
#include "persistence/engine/DirectSql.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/CatalogueRecords.h"
#include "support/CatalogueSyncFlag.h"
#include "support/FakeRoot.h"
#include "support/FakeSurfaceHost.h"
#include "support/ScriptedDialogs.h"
#include "support/SeededCatalogue.h"
#include "ui/controls/FlatUIRadioButton.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/lists/FlatUIListBox.h"
#include "ui/lists/TileBox.h"
#include "ui/lists/TileBoxTile.h"
#include "ui/styled/CloseButton.h"
#include "ui/widgets/FlatUILabel.h"
#include "ui/widgets/FlatUITextField.h"

namespace {

using namespace GD::GalleryWizard;
using GD::Data::GalleryData;
namespace cat = testsupport::catalogue;

// Gamma Prints, a lab of the catalogue that is no partner of the ordering service, offers canvases.
constexpr const char* kGammaCanvas = "a2000000-0000-4000-8000-000000000701";

class GalleryWizardTest : public galleryfixtures::StoredGalleryTest {
protected:
    GalleryWizardTest() {
        cat::Seed();
        DirectSql::RunOnDatabase(
            PersistenceManager::Instance(), false, "test", "", [](platform::SQLiteDatabase& db) {
                db.SQLExecute(
                    "INSERT INTO PrintSize (Id, VendorId, ProductType, Name, GroupTag, Active, Direct, "
                    "Width, "
                    "Height, Units, Dpi) VALUES (?, ?, 'CANVAS', 'Canvas 30x20', '', 1, 0, 30, 20, 'Inches', "
                    "300)",
                    {std::string(kGammaCanvas), std::string(cat::kGamma)});
            });
    }

    // Opens the wizard as the top bar does, adding a new gallery to the project as it does.
    void Open(const std::shared_ptr<GalleryData>& gallery, bool direct = false) {
        wizard = Wizard::Show(
            Manager(), *root->FlatUI(), gallery, direct,
            [this, gallery](const std::shared_ptr<GalleryData>& made) {
                if (!gallery)
                    Manager().AddSubProject(made);
                finished = made;
            },
            testsupport::SyncWhile(syncing));
    }
    WizardMainPanelBase& Panel() { return *wizard->MainPanel(); }
    template <typename Step> Step& Current() {
        auto* step = dynamic_cast<Step*>(Panel().CurrentStep().get());
        if (!step)
            throw std::runtime_error("the wizard shows another page");
        return *step;
    }
    template <typename Step> Step& Next() {
        Panel().GotoNextStep();
        return Current<Step>();
    }
    template <typename Step> Step& Back() {
        Panel().BackButtonPressed(*Panel().BackButton());
        return Current<Step>();
    }
    void Finish(const std::string& name) {
        Current<ReviewStep>().NameField()->SetText(name);
        Panel().GotoNextStep();
    }
    std::vector<std::string> Route() {
        std::vector<std::string> route;
        for (const auto& step : Panel().StepList()->Steps())
            route.push_back(step->Name() +
                            (dynamic_cast<DirectCompanyStep*>(step.get()) ? " (partners)" : ""));
        return route;
    }
    std::vector<std::string> Messages() {
        std::vector<std::string> shown;
        for (const auto& dialog : dialogs->ShownDialogs())
            shown.push_back(dialog.message);
        return shown;
    }
    static std::vector<std::string> Labs(const CompanyStep& step) {
        std::vector<std::string> names;
        for (const auto& row : step.CompanyList())
            names.push_back(row->Lab()->Name + (row->Selected() ? " *" : ""));
        return names;
    }
    static std::vector<std::string> Labs(const DirectCompanyStep& step) {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < step.Companies().size(); ++i)
            names.push_back(step.Companies()[i]->Name + (step.Box()->Tiles().at(i)->Selected() ? " *" : ""));
        return names;
    }
    std::shared_ptr<::Company> Lab(const char* id) {
        return SettingsManager::Instance().GetPrintCompany(Guid(id));
    }
    // A stored gallery of the open project.
    std::shared_ptr<GalleryData> AddGallery(const std::string& name, const char* lab, bool direct) {
        Manager().AddSubProject(GlobalDefs::EnumSubProjects::Gallery, name);
        auto gallery = std::dynamic_pointer_cast<GalleryData>(Manager().CurrentGallery());
        gallery->SetCompany(Lab(lab));
        gallery->SetDirect(direct);
        return gallery;
    }

    bool syncing = false;
    testsupport::ScopedDialogs dialogs;
    std::shared_ptr<FlatUIRoot::FlatUIRoot> root = testsupport::RootOverFakeHost(1200, 800);
    std::shared_ptr<Wizard> wizard;
    std::shared_ptr<GalleryData> finished;
};

TEST_F(GalleryWizardTest, ANewGalleryIsMadeForAPartnerLabAndGetsTheLabsWallArtSizes) {
    Open(nullptr);
    auto& type = Current<TypeStep>();
    EXPECT_EQ(Panel().HeaderText(), Wizard::kGalleryWizardTitle);
    EXPECT_TRUE(type.DirectButton()->Selected());
    EXPECT_EQ(Route(), (std::vector<std::string>{"Gallery Type", "Print Company (partners)", "Review"}));
    type.BasicButton()->SetSelected(true);
    EXPECT_EQ(Route(), (std::vector<std::string>{"Gallery Type", "Print Company", "Review"}));
    type.DirectButton()->SetSelected(true);
    EXPECT_EQ(Route(), (std::vector<std::string>{"Gallery Type", "Print Company (partners)", "Review"}));

    auto& labs = Next<DirectCompanyStep>();
    EXPECT_EQ(Labs(labs), (std::vector<std::string>{cat::kAlphaName}));
    Panel().GotoNextStep();
    EXPECT_EQ(Messages(), (std::vector<std::string>{CompanyListEntry::kSelectCompany}));
    labs.Box()->Tiles().at(0)->SetSelected(true);

    auto& review = Next<ReviewStep>();
    EXPECT_EQ(review.NameField()->Text(), "");
    Finish("");
    Finish("   ");
    EXPECT_EQ(Messages().back(), ReviewStep::kNeedName);
    EXPECT_EQ(Messages().size(), 3u);
    EXPECT_FALSE(finished);
    Finish("Smith Living Room");

    ASSERT_TRUE(finished);
    EXPECT_TRUE(wizard->Closed());
    // The new gallery is the project's current one, as it was stored.
    const auto current = std::dynamic_pointer_cast<GalleryData>(Manager().CurrentGallery());
    ASSERT_TRUE(current);
    EXPECT_EQ(current->Id(), finished->Id());
    EXPECT_EQ(current->Name, "Smith Living Room");
    EXPECT_TRUE(current->Direct());
    EXPECT_EQ(current->Company(SettingsManager::Instance())->Name, cat::kAlphaName);
    EXPECT_FALSE(current->Walls.empty());
    // The lab's wall-art sizes are copied into the project for the gallery's walls.
    EXPECT_EQ(Column("SELECT Name FROM PrintSize WHERE ProductType = 'CANVAS'"),
              (std::vector<std::string>{"Canvas 20x16"}));
}

// A new gallery starts on the kind the catalogue leads somewhere with: the ordering service once
// its partner labs are known, Design & Export on a catalogue whose wall-art labs are none of them
// (a new installation's built-in one, which has not reached the service).
TEST_F(GalleryWizardTest, ANewGalleryStartsOnTheKindTheCatalogueOffers) {
    struct Case {
        const char* catalogue;
        const char* change;
        bool direct;
    };
    const Case cases[] = {
        {"with partner labs", "", true},
        {"without partner labs", "UPDATE PrintSize SET Direct = 0", false},
        {"without wall-art labs", "DELETE FROM PrintSize WHERE ProductType = 'CANVAS'", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.catalogue);
        if (*c.change)
            DirectSql::RunOnDatabase(PersistenceManager::Instance(), false, "test", "",
                                     [&](platform::SQLiteDatabase& db) {
                                         EXPECT_TRUE(db.SQLExecute(c.change)) << db.ErrorMessage();
                                     });
        Open(nullptr);
        auto& type = Current<TypeStep>();
        EXPECT_EQ(type.DirectButton()->Selected(), c.direct);
        EXPECT_EQ(type.BasicButton()->Selected(), !c.direct);
        EXPECT_EQ(Route(),
                  c.direct ? (std::vector<std::string>{"Gallery Type", "Print Company (partners)", "Review"})
                           : (std::vector<std::string>{"Gallery Type", "Print Company", "Review"}));
        if (!c.direct) {
            EXPECT_EQ(Labs(Next<CompanyStep>()),
                      (std::vector<std::string>{cat::kAlphaName, cat::kGammaName}));
        }
        wizard->Close();
    }
}

TEST_F(GalleryWizardTest, AGalleryForACatalogueLabListsEveryWallArtLabByName) {
    Open(nullptr);
    Current<TypeStep>().BasicButton()->SetSelected(true);
    auto& labs = Next<CompanyStep>();
    EXPECT_EQ(Labs(labs), (std::vector<std::string>{cat::kAlphaName, cat::kGammaName}));
    labs.ListBox()->SelectItem(1);
    Next<ReviewStep>();
    Finish("Jones Hallway");
    ASSERT_TRUE(finished);
    EXPECT_FALSE(finished->Direct());
    EXPECT_EQ(finished->Company(SettingsManager::Instance())->Name, cat::kGammaName);
    EXPECT_EQ(Column("SELECT Name FROM PrintSize WHERE ProductType = 'CANVAS'"),
              (std::vector<std::string>{"Canvas 30x20"}));
}

TEST_F(GalleryWizardTest, AnEditedGalleryOpensOnItsNameAndKeepsItsKindWhenTheUserGoesBack) {
    const auto gallery = AddGallery("Jones Hallway", cat::kGamma, false);
    Open(gallery);
    auto& review = Current<ReviewStep>();
    EXPECT_EQ(review.NameField()->Text(), "Jones Hallway");
    EXPECT_EQ(Route(), (std::vector<std::string>{"Gallery Type", "Print Company", "Review"}));

    EXPECT_EQ(Labs(Back<CompanyStep>()),
              (std::vector<std::string>{cat::kAlphaName, std::string(cat::kGammaName) + " *"}));
    auto& type = Back<TypeStep>();
    EXPECT_TRUE(type.BasicButton()->Selected());
    EXPECT_EQ(Route(), (std::vector<std::string>{"Gallery Type", "Print Company", "Review"}));
    Next<CompanyStep>();
    Next<ReviewStep>();
    // Nothing of the gallery changes before Finish.
    EXPECT_EQ(gallery->Name, "Jones Hallway");
    Finish("Jones Front Hallway");
    EXPECT_EQ(finished, gallery);
    EXPECT_EQ(gallery->Name, "Jones Front Hallway");
    EXPECT_FALSE(gallery->Direct());
    EXPECT_EQ(gallery->Company(SettingsManager::Instance())->Name, cat::kGammaName);
}

TEST_F(GalleryWizardTest, ConvertingAGalleryOpensOnTheTypePageForThePartnerLabs) {
    const auto gallery = AddGallery("Jones Hallway", cat::kGamma, false);
    Open(gallery, true);
    EXPECT_TRUE(Current<TypeStep>().DirectButton()->Selected());
    auto& labs = Next<DirectCompanyStep>();
    EXPECT_EQ(Labs(labs), (std::vector<std::string>{cat::kAlphaName}));
    labs.Box()->Tiles().at(0)->SetSelected(true);
    Next<ReviewStep>();
    Finish("Jones Hallway");
    EXPECT_TRUE(gallery->Direct());
    EXPECT_EQ(gallery->Company(SettingsManager::Instance())->Name, cat::kAlphaName);
}

// A Design & Export gallery with walls is reformatted only for a partner lab, and only after the
// photographer has been told which of its canvases the lab does not offer.
TEST_F(GalleryWizardTest, AReformatNeverLeavesCanvasesWithoutProductsUnasked) {
    const auto gallery = AddGallery("Jones Hallway", cat::kGamma, false);
    const auto gammaCanvas = SettingsManager::Instance().GetCanvasSize(Guid(kGammaCanvas), false);
    ASSERT_TRUE(gammaCanvas);
    ASSERT_FALSE(gallery->Walls.empty());
    const auto& wall = gallery->Walls.front();
    wall->SetSelectedMaterial("Canvas");
    for (double x : {0.0, 40.0})
        galleryfixtures::Hang(wall, gammaCanvas, x, 0)->SetSizeId(gammaCanvas->Id());

    // No partner lab known: the partner-lab page says why and keeps the gallery as it is.
    DirectSql::RunOnDatabase(
        PersistenceManager::Instance(), false, "test", "",
        [](platform::SQLiteDatabase& db) { db.SQLExecute("UPDATE PrintSize SET Direct = 0"); });
    Open(gallery, true);
    auto& none = Next<DirectCompanyStep>();
    ASSERT_TRUE(none.NoLabsNote());
    EXPECT_EQ(none.NoLabsNote()->Text(), DirectCompanyStep::kNoPartnerLabs);
    Panel().GotoNextStep();
    EXPECT_EQ(Messages(), (std::vector<std::string>{DirectCompanyStep::kNoPartnerLabs}));
    EXPECT_TRUE(dynamic_cast<DirectCompanyStep*>(Panel().CurrentStep().get()));
    Panel().ClosePressed(*Panel().CloseButton());
    EXPECT_FALSE(finished);

    // Alpha, the partner lab, offers a 20x16 canvas only: both 30x20 canvases would lose theirs.
    DirectSql::RunOnDatabase(
        PersistenceManager::Instance(), false, "test", "", [](platform::SQLiteDatabase& db) {
            db.SQLExecute("UPDATE PrintSize SET Direct = 1 WHERE VendorId = ? AND ProductType = 'CANVAS'",
                          {std::string(cat::kAlpha)});
        });
    Open(gallery, true);
    Next<DirectCompanyStep>().Box()->Tiles().at(0)->SetSelected(true);
    Next<ReviewStep>();
    dialogs->QueueAnswer(0); // Cancel, the default
    Finish("Jones Hallway");
    ASSERT_EQ(dialogs->ShownDialogs().size(), 2u);
    const auto asked = dialogs->ShownDialogs().back();
    EXPECT_NE(asked.message.find(std::string(cat::kAlphaName) + " does not offer the products of 2 canvases"),
              std::string::npos)
        << asked.message;
    EXPECT_NE(asked.message.find("Canvas 30x20 (2)"), std::string::npos) << asked.message;
    EXPECT_EQ(asked.buttons,
              (std::vector<std::string>{ReviewStep::kKeepGallery, ReviewStep::kChangeGallery}));
    EXPECT_FALSE(finished);
    EXPECT_FALSE(gallery->Direct());
    EXPECT_EQ(gallery->Company(SettingsManager::Instance())->Name, cat::kGammaName);

    dialogs->QueueAnswer(1);
    Finish("Jones Hallway");
    EXPECT_EQ(finished, gallery);
    EXPECT_TRUE(gallery->Direct());
}

TEST_F(GalleryWizardTest, CancellingLeavesTheGalleryAsItWas) {
    const auto gallery = AddGallery("Jones Hallway", cat::kGamma, false);
    Open(gallery);
    Current<ReviewStep>().NameField()->SetText("Something else");
    Back<CompanyStep>().ListBox()->SelectItem(0);
    Panel().ClosePressed(*Panel().CloseButton());
    EXPECT_TRUE(wizard->Closed());
    EXPECT_FALSE(finished);
    EXPECT_EQ(gallery->Name, "Jones Hallway");
    EXPECT_EQ(gallery->Company(SettingsManager::Instance())->Name, cat::kGammaName);
    EXPECT_FALSE(gallery->Direct());
}

TEST_F(GalleryWizardTest, ANameIsRefusedWhenAnotherGalleryHasItOrTheCatalogueIsStillLoading) {
    AddGallery("Jones Hallway", cat::kGamma, false);
    const auto open = AddGallery("Smith Living Room", cat::kAlpha, true);
    // A new gallery: the open one counts as another gallery too.
    Open(nullptr);
    Next<DirectCompanyStep>().Box()->Tiles().at(0)->SetSelected(true);
    Next<ReviewStep>();
    Finish("smith living room");
    Finish("JONES HALLWAY");
    // The blanks around a name are not part of it: this is the same name too.
    Finish(" Jones Hallway ");
    EXPECT_EQ(Messages(), (std::vector<std::string>(3, ReviewStep::kDuplicateName)));
    syncing = true;
    Finish("Smith Dining Room ");
    EXPECT_EQ(Messages().back(), ReviewStep::kWaitForDataSync);
    EXPECT_FALSE(finished);
    syncing = false;
    Finish("\tSmith Dining Room ");
    ASSERT_TRUE(finished);
    EXPECT_EQ(finished->Name, "Smith Dining Room");

    // The gallery being edited keeps its own name.
    finished.reset();
    Open(open);
    Finish("Smith Living Room");
    EXPECT_EQ(finished, open);
}

TEST_F(GalleryWizardTest, WithoutWallArtLabsInTheCatalogueAGalleryIsMadeWithoutALab) {
    DirectSql::RunOnDatabase(PersistenceManager::Instance(), false, "test", "",
                             [](platform::SQLiteDatabase& db) {
                                 db.SQLExecute("DELETE FROM PrintSize WHERE ProductType = 'CANVAS'");
                             });
    Open(nullptr);
    Current<TypeStep>().BasicButton()->SetSelected(true);
    auto& labs = Next<CompanyStep>();
    ASSERT_TRUE(labs.NoLabsNote());
    EXPECT_EQ(labs.NoLabsNote()->Text(), StepBase::kNoWallArtLabs);
    // While the catalogue is still being loaded the page waits for it.
    syncing = true;
    Panel().GotoNextStep();
    EXPECT_EQ(Messages(), (std::vector<std::string>{CompanyListEntry::kSelectCompany}));
    syncing = false;
    Next<ReviewStep>();
    Finish("Smith Living Room");
    ASSERT_TRUE(finished);
    EXPECT_FALSE(finished->Company(SettingsManager::Instance()));
    EXPECT_EQ(Column("SELECT Name FROM PrintSize WHERE ProductType = 'CANVAS'"), std::vector<std::string>{});
}

TEST_F(GalleryWizardTest, ALabPageWaitsForTheCatalogueAndKeepsTheUsersChoiceWhenItIsReloaded) {
    Open(nullptr);
    Current<TypeStep>().BasicButton()->SetSelected(true);
    syncing = true;
    Panel().Tick(15);
    auto& labs = Next<CompanyStep>();
    EXPECT_TRUE(labs.CompanyList().empty());
    EXPECT_TRUE(std::any_of(labs.Children().begin(), labs.Children().end(),
                            [](const auto& child) { return dynamic_cast<DataSyncPanel*>(child.get()); }));
    syncing = false;
    Panel().Tick(15);
    EXPECT_EQ(Labs(labs), (std::vector<std::string>{cat::kAlphaName, cat::kGammaName}));

    labs.ListBox()->SelectItem(1);
    syncing = true;
    Panel().Tick(15);
    syncing = false;
    Panel().Tick(15);
    EXPECT_EQ(Labs(labs), (std::vector<std::string>{cat::kAlphaName, std::string(cat::kGammaName) + " *"}));
}

} // namespace
