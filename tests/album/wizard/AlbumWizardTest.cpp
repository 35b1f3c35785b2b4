// The new-album wizard over a fake window: where it opens for new and existing albums, the album
// type step's choices and what Next does with the sizes, what finishing hands back, that
// cancelling leaves the album as it was, and the whole wizard worked by the keyboard alone.
#include "AlbumFixture.h"

#include "album/wizard/AlbumWizard.h"
#include "album/wizard/PickAlbumType.h"
#include "album/wizard/ReviewStep.h"
#include "album/wizard/WizardMainPanel.h"
#include "core/types/FException.h"
#include "modules/wizard/WizardStepButton.h"
#include "persistence/databases/DatabaseManager.h"
#include "persistence/engine/DirectSql.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/GuiSession.h"
#include "platform/SurfaceHost.h"
#include "platform/db/SQLiteDatabase.h"
#include "support/FakeRoot.h"
#include "support/FocusedControl.h"
#include "support/FreshAppDatabase.h"
#include "support/ScriptedDialogs.h"
#include "support/SeededCatalogue.h"
#include "ui/controls/FlatUIRadioButton.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/lists/FlatUIListBox.h"
#include "ui/styled/CapsuleButton.h"
#include "ui/widgets/FlatUIImageButton.h"
#include "ui/widgets/FlatUITextField.h"

#include <filesystem>
#include <functional>
#include <optional>

namespace {

using namespace albumfixtures;
namespace Keys = platform::KeyCodes;

// A lab's preset size of 12 x 6 inches with its own cover.
std::shared_ptr<PrintSize> LabSize(bool direct = false) {
    auto size = Size(12, 6);
    size->VendorId = Guid();
    size->Direct = direct;
    size->GroupTag = "Classic";
    return size;
}

class NewAlbumWizardTest : public AlbumTest {
protected:
    NewAlbumWizardTest() { platform::EnsureGuiApplication(); }

    // Opens the wizard on the album (nothing: a new album) in the window.
    std::shared_ptr<AlbumWizard> Open(const std::shared_ptr<Album>& album, bool convertToDirect = false) {
        auto opened = std::make_shared<AlbumWizard>(ProjectManager::Instance(), album, convertToDirect);
        opened->AlbumWizardFinished().Add(
            [this](AlbumWizard&, const MainTopBar::AlbumWizardResult& r) { result = r; });
        root->AddChild(opened);
        return opened;
    }
    // An album open in the designer whose page size names the cover as its own.
    static std::shared_ptr<Album> AlbumWithCover(const std::shared_ptr<PrintSize>& page,
                                                 const std::shared_ptr<PrintSize>& cover,
                                                 const std::string& coverPath = "/covers/front.jpg") {
        page->CoverId = cover->Id();
        auto album = OpenAlbum(page);
        album->SetCoverSize(cover);
        album->SetCoverFileName(coverPath);
        return album;
    }
    WizardMainPanel& Panel() { return wizard->AlbumPanel(); }
    PickAlbumType& TypeStep() { return *Panel().AlbumTypeStep(); }
    void ShowTypeStep() { Panel().ChangeStep(*Panel().StepList(), Panel().AlbumTypeStep()); }
    void ShowLastStep() { Panel().ChangeStep(*Panel().StepList(), Panel().StepList()->Steps().back()); }
    // Types the album's name on the review step, which must be showing.
    void NameOnReview(const std::string& name) {
        auto* review = dynamic_cast<ReviewStep*>(Panel().CurrentStep().get());
        ASSERT_TRUE(review);
        review->NameField()->SetText(name);
    }

    // A key as the window hands it to the interface, `times` over.
    void Press(char key, int times = 1, platform::ModifierKeys held = {}) {
        for (int i = 0; i < times; ++i)
            root->Event_KeyDown({std::string(1, key), held});
    }
    std::shared_ptr<FlatUIObject> Focused() { return testsupport::FocusedControl(root->FlatUI()); }
    // The list of the catalogue step shown, which must have the focus, and its chosen row.
    std::shared_ptr<FlatUIListBox> FocusedList() {
        auto list = std::dynamic_pointer_cast<FlatUIListBox>(Focused());
        EXPECT_TRUE(list) << "the list of " << Panel().CurrentStep()->Name() << " has no focus";
        return list;
    }
    static std::string Chosen(const FlatUIListBox& list) {
        const auto row = list.SelectedItem();
        return row ? row->Item()->ToString() : std::string();
    }

    testsupport::TempHome home;
    testsupport::FreshAppDatabase database{testsupport::FreshAppDatabase::Opening::OnFirstUse};
    testsupport::ScopedDialogs dialogs;
    std::shared_ptr<FlatUIRoot::FlatUIRoot> root = testsupport::RootOverFakeHost(1200, 800);
    std::shared_ptr<AlbumWizard> wizard;
    std::optional<MainTopBar::AlbumWizardResult> result;
};

TEST_F(NewAlbumWizardTest, ANewAlbumStartsOnTheTypeStep) {
    wizard = Open(nullptr);
    EXPECT_EQ(wizard->Bounds(), (platform::Rect{0, 0, 1200, 800}));
    EXPECT_EQ(Panel().Bounds(), (platform::Rect{190, 55, 820, 690}));
    EXPECT_EQ(Panel().HeaderText(), "Album Options");
    EXPECT_EQ(Panel().CurrentStep(), Panel().AlbumTypeStep());
    EXPECT_FALSE(Panel().BackButton()->Visible());
    ASSERT_FALSE(Panel().StepList()->StepButtons().empty());
    EXPECT_EQ(Panel().StepList()->StepButtons()[0]->Name(), "Album Type");
    EXPECT_TRUE(Panel().State().NewAlbum);
    EXPECT_EQ(Panel().State().PSize->Width(), 0);
}

// A new album starts where the catalogue leads somewhere: the ordering service once its partner
// labs are known, the built-in labs' sizes on a fresh installation (which has not reached the
// service), and a custom size, with the reason given, while the catalogue holds no album size.
TEST_F(NewAlbumWizardTest, ANewAlbumStartsOnTheTypeTheCatalogueOffers) {
    struct Case {
        const char* catalogue;
        std::function<void()> make;
        AlbumType expected;
    };
    const auto empty = [] {
        EXPECT_TRUE(DirectSql::RunOnDatabase(
            PersistenceManager::Instance(), false, "test", "no database",
            [](platform::SQLiteDatabase& db) { EXPECT_TRUE(db.SQLExecute("DELETE FROM PrintSize")); }));
    };
    const Case cases[] = {
        {"a fresh installation's", [] {}, AlbumType::Basic},
        {"a synced one with partner labs", [] { testsupport::catalogue::Seed(); }, AlbumType::Direct},
        {"an empty one", empty, AlbumType::Custom},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.catalogue);
        DatabaseManager::Instance();
        c.make();
        wizard = Open(nullptr);
        EXPECT_EQ(Panel().CurrentAlbumType(), c.expected);
        EXPECT_EQ(TypeStep().DirectButton()->Selected(), c.expected == AlbumType::Direct);
        EXPECT_EQ(TypeStep().BasicButton()->Selected(), c.expected == AlbumType::Basic);
        EXPECT_EQ(TypeStep().CustomButton()->Selected(), c.expected == AlbumType::Custom);
        EXPECT_EQ(Panel().StepList()->Steps(), c.expected == AlbumType::Direct  ? Panel().DirectList()
                                               : c.expected == AlbumType::Basic ? Panel().BasicList()
                                                                                : Panel().CustomList());
        wizard->Close();
    }
}

TEST_F(NewAlbumWizardTest, ChoosingATypeReroutesTheWizardAndKeepsTheStep) {
    wizard = Open(nullptr);
    for (const auto type : {AlbumType::Custom, AlbumType::Basic, AlbumType::Direct}) {
        TypeStep().Choose(type);
        EXPECT_EQ(Panel().CurrentAlbumType(), type);
        EXPECT_EQ(Panel().StepList()->Steps().front(), Panel().AlbumTypeStep());
        EXPECT_EQ(Panel().CurrentStep(), Panel().AlbumTypeStep());
    }
}

TEST_F(NewAlbumWizardTest, AnExistingAlbumOpensOnItsLastStepWithItsKindChosen) {
    struct Case {
        std::shared_ptr<PrintSize> size;
        bool convert;
        AlbumType expected;
        bool onTypeStep;
    };
    const auto unusable = Size(0, 6);
    const Case cases[] = {
        {LabSize(true), false, AlbumType::Direct, false},
        {LabSize(), false, AlbumType::Basic, false},
        {Size(12, 6), false, AlbumType::Custom, false},
        {LabSize(), true, AlbumType::Direct, true},
        {Size(12, 6), true, AlbumType::Direct, true},
        // A size without area is chosen again from the type step.
        {unusable, false, AlbumType::Custom, true},
    };
    for (const auto& c : cases) {
        const auto album = OpenAlbum(c.size);
        album->Name = "Wedding";
        wizard = Open(album, c.convert);
        EXPECT_EQ(Panel().CurrentAlbumType(), c.expected);
        const auto& steps = Panel().StepList()->Steps();
        EXPECT_EQ(Panel().CurrentStep(), c.onTypeStep ? steps.front() : steps.back());
        EXPECT_EQ(Panel().State().AlbumName, "Wedding");
        EXPECT_FALSE(Panel().State().NewAlbum);
        EXPECT_EQ(Panel().State().Direct, c.size->Direct);
        wizard->Close();
    }
}

TEST_F(NewAlbumWizardTest, AnAlbumWhoseSizeCannotBeReadIsChosenAgainFromTheTypeStep) {
    const auto album = std::make_shared<Album>(PersistenceManager::Instance());
    album->Name = "Damaged";
    album->SetItemData("PrintSize", Variant(std::string("{not json")));
    ProjectManager::Instance().SetCurrentAlbum(album);

    wizard = Open(album);
    EXPECT_EQ(Panel().CurrentStep(), Panel().AlbumTypeStep());
    EXPECT_EQ(Panel().State().PSize->Width(), 0);
    EXPECT_EQ(Panel().State().AlbumName, "Damaged");
    Panel().ClosePressed(*Panel().CloseButton());
    EXPECT_EQ(album->GetItemData("PrintSize", Variant()).ToText(), "{not json") << "nothing is lost";
}

TEST_F(NewAlbumWizardTest, TheLastStepsCaptionFollowsWhetherTheAlbumIsNew) {
    wizard = Open(nullptr);
    ShowLastStep();
    EXPECT_EQ(Panel().NextButton()->Label(), "Create Album");
    wizard->Close();

    // Even with another album current, a new album is created.
    OpenAlbum(LabSize());
    wizard = Open(nullptr);
    ShowLastStep();
    EXPECT_EQ(Panel().NextButton()->Label(), "Create Album");
    wizard->Close();

    wizard = Open(OpenAlbum(LabSize()));
    EXPECT_EQ(Panel().NextButton()->Label(), "Save Changes");
}

TEST_F(NewAlbumWizardTest, CancelAfterEditsLeavesTheAlbumsSizesUnchanged) {
    const auto page = LabSize();
    const auto cover = Size(13, 7);
    const auto album = AlbumWithCover(page, cover);
    const auto pageId = album->PrintSize()->Id();
    const auto coverId = album->CoverSize()->Id();

    wizard = Open(album);
    // The wizard's copies keep the album's ids but are its own.
    EXPECT_EQ(Panel().State().PSize->Id(), pageId);
    EXPECT_NE(Panel().State().PSize, album->PrintSize());
    EXPECT_EQ(Panel().State().CoverSize->Id(), coverId);
    EXPECT_EQ(*Panel().State().PSize->CoverId, coverId);
    EXPECT_EQ(Panel().State().CoverPath, "/covers/front.jpg");

    // A custom size chosen on the type step, then the size changed.
    ShowTypeStep();
    TypeStep().Choose(AlbumType::Custom);
    ASSERT_TRUE(TypeStep().Validate());
    Panel().State().PSize->SetWidth(20);
    Panel().State().PSize->GroupTag = "Modern";
    Panel().State().CoverSize->SetHeight(9);
    Panel().State().AlbumName = "Renamed";
    Panel().ClosePressed(*Panel().CloseButton());

    EXPECT_TRUE(wizard->Closed());
    EXPECT_FALSE(result) << "cancelling hands nothing back";
    EXPECT_EQ(album->PrintSize()->Id(), pageId);
    EXPECT_EQ(album->PrintSize()->Width(), 12);
    EXPECT_EQ(album->PrintSize()->GroupTag, "Classic");
    EXPECT_EQ(album->CoverSize()->Id(), coverId);
    EXPECT_EQ(album->CoverSize()->Height(), 7);
    EXPECT_EQ(album->Name, "");
}

TEST_F(NewAlbumWizardTest, FinishingHandsBackTheWizardsSizesAndTheOwnCoverOnly) {
    const auto page = LabSize();
    const auto cover = Size(13, 7);
    const auto album = AlbumWithCover(page, cover);
    album->Name = "Wedding";

    wizard = Open(album);
    Panel().State().PSize->SetWidth(14);
    Panel().GotoNextStep();
    ASSERT_TRUE(result);
    EXPECT_TRUE(wizard->Closed());
    EXPECT_EQ(result->PageSize->Id(), page->Id());
    EXPECT_EQ(result->PageSize->Width(), 14);
    ASSERT_TRUE(result->CoverSize);
    EXPECT_EQ(result->CoverSize->Id(), cover->Id());
    EXPECT_EQ(result->CoverPath, "/covers/front.jpg");
    EXPECT_EQ(result->Name, "Wedding");
    EXPECT_EQ(album->PrintSize()->Width(), 12) << "the caller applies the result, not the wizard";

    // A cover the page size does not name stays behind.
    result.reset();
    wizard = Open(album);
    Panel().State().PSize->CoverId.reset();
    Panel().GotoNextStep();
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->CoverSize);
}

TEST_F(NewAlbumWizardTest, AnOrderingServiceCoverHandsBackItsTemplateFile) {
    const auto page = LabSize(true);
    const auto cover = LabSize(true);
    const auto album = AlbumWithCover(page, cover, "/covers/other.jpg");
    album->Name = "Wedding";

    wizard = Open(album);
    Panel().GotoNextStep();
    ASSERT_TRUE(result);
    const std::filesystem::path path = result->CoverPath;
    EXPECT_EQ(path.filename(), cover->Id().GuidString() + ".jpg");
    EXPECT_EQ(path.parent_path().filename(), "Templates");
    EXPECT_TRUE(std::filesystem::is_directory(path.parent_path()));
}

TEST_F(NewAlbumWizardTest, AnAlbumWithoutAWidthAndHeightIsNotFinished) {
    wizard = Open(nullptr);
    TypeStep().Choose(AlbumType::Custom);
    ShowLastStep();
    NameOnReview("Trip");
    Panel().GotoNextStep();
    EXPECT_FALSE(result);
    EXPECT_FALSE(wizard->Closed());
    ASSERT_EQ(dialogs->ShownDialogs().size(), 1u);
    EXPECT_EQ(dialogs->ShownDialogs()[0].message, WizardMainPanel::kNoAlbumSize);

    // The ordering service starts from the standard size, which can be designed on.
    ShowTypeStep();
    TypeStep().Choose(AlbumType::Direct);
    Panel().GotoNextStep();
    ShowLastStep();
    NameOnReview("Trip");
    Panel().GotoNextStep();
    ASSERT_TRUE(result);
    EXPECT_GT(result->PageSize->Width(), 0);
    EXPECT_TRUE(wizard->Closed());
}

TEST_F(NewAlbumWizardTest, EscapeCancelsWithoutFinishing) {
    wizard = Open(nullptr);
    EXPECT_TRUE(root->Event_KeyDown({"\x1b", {}}));
    EXPECT_TRUE(wizard->Closed());
    EXPECT_FALSE(result);
}

TEST_F(NewAlbumWizardTest, NextOnTheTypeStepPreparesThePageSizeForTheType) {
    // A custom album works on fresh copies without a lab, the linked cover copied with it.
    const auto page = LabSize();
    const auto cover = Size(13, 7);
    const auto album = AlbumWithCover(page, cover);
    wizard = Open(album, true);
    auto& state = Panel().State();

    TypeStep().Choose(AlbumType::Custom);
    ASSERT_TRUE(TypeStep().Validate());
    const auto firstId = state.PSize->Id();
    EXPECT_NE(firstId, page->Id());
    EXPECT_TRUE(state.PSize->VendorId.IsEmpty());
    EXPECT_EQ(state.PSize->Width(), 12);
    EXPECT_NE(state.CoverSize->Id(), cover->Id());
    EXPECT_EQ(*state.PSize->CoverId, state.CoverSize->Id());
    EXPECT_FALSE(state.Direct);
    ASSERT_TRUE(TypeStep().Validate());
    EXPECT_NE(state.PSize->Id(), firstId) << "every Next makes a new copy";

    // A cover the page size does not name is left alone.
    const auto keptCover = state.CoverSize;
    state.PSize->CoverId.reset();
    ASSERT_TRUE(TypeStep().Validate());
    EXPECT_EQ(state.CoverSize, keptCover);

    // Changing between the ordering service and lab sizes starts from a default size; keeping
    // the kind keeps the size.
    state.PSize = LabSize(true);
    const auto direct = state.PSize;
    TypeStep().Choose(AlbumType::Direct);
    ASSERT_TRUE(TypeStep().Validate());
    EXPECT_EQ(state.PSize, direct);
    EXPECT_TRUE(state.Direct);
    TypeStep().Choose(AlbumType::Basic);
    ASSERT_TRUE(TypeStep().Validate());
    EXPECT_NE(state.PSize, direct);
    EXPECT_FALSE(state.PSize->Direct);
    EXPECT_FALSE(state.Direct);
}

TEST_F(NewAlbumWizardTest, ThePresetChoiceRoundsTheCatalogueCountsDown) {
    const auto text = PickAlbumType::PresetDescription(57, 1234);
    EXPECT_NE(text.find("has 50+ labs and 1200+ album sizes"), std::string::npos) << text;
    EXPECT_NE(PickAlbumType::PresetDescription(5, 127).find("has 5+ labs and 100+ album sizes"),
              std::string::npos)
        << "a few labs are not \"0+ labs\"";
    EXPECT_EQ(PickAlbumType::PresetDescription(0, 0), PickAlbumType::kNoCatalogueDesc);
}

TEST_F(NewAlbumWizardTest, TheAlbumStateIsReachedOnlyWhileTheStepIsShown) {
    wizard = Open(nullptr);
    wizard->Close();
    EXPECT_THROW(TypeStep().Validate(), FException);
}

// A fresh installation's built-in labs: the lab chosen by the arrows, its book line and size, no
// cover, the name typed into the review's field and Return there: the album is created.
TEST_F(NewAlbumWizardTest, KeysAloneGoThroughTheNewAlbumWizardToCreateAlbum) {
    DatabaseManager::Instance();
    wizard = Open(nullptr);
    auto& type = TypeStep();
    ASSERT_TRUE(type.BasicButton()->Selected()) << "a fresh installation starts on Design & Export";
    EXPECT_EQ(Focused(), type.BasicButton()) << "the type step opens on the chosen type";
    // The arrows choose another type and Shift-Tab goes back round to it after Tab left it.
    Press(Keys::kDown);
    EXPECT_TRUE(type.CustomButton()->Selected());
    EXPECT_EQ(Focused(), type.CustomButton());
    Press(Keys::kUp);
    EXPECT_TRUE(type.BasicButton()->Selected());
    Press(Keys::kTab);
    EXPECT_NE(Focused(), type.BasicButton());
    Press(Keys::kTab, 1, {.Shift = true});
    EXPECT_EQ(Focused(), type.BasicButton());

    Press(Keys::kReturn);
    ASSERT_EQ(Panel().CurrentStep()->Name(), "Album Company");
    auto labs = FocusedList();
    ASSERT_TRUE(labs);
    Press(Keys::kDown, 5);
    EXPECT_EQ(Chosen(*labs), "WHCC");
    Press(Keys::kDown); // the last lab: the arrow stops there
    EXPECT_EQ(Chosen(*labs), "WHCC");

    Press(Keys::kReturn);
    ASSERT_EQ(Panel().CurrentStep()->Name(), "Book Line");
    auto lines = FocusedList();
    ASSERT_TRUE(lines);
    Press(Keys::kDown, 3);
    EXPECT_EQ(Chosen(*lines), "pressbook");

    Press(Keys::kReturn);
    ASSERT_EQ(Panel().CurrentStep()->Name(), "Album Size");
    auto sizes = FocusedList();
    ASSERT_TRUE(sizes);
    Press(Keys::kDown);
    const std::string size = Chosen(*sizes);
    EXPECT_FALSE(size.empty());

    Press(Keys::kReturn);
    ASSERT_EQ(Panel().CurrentStep()->Name(), "Cover");
    Press(Keys::kReturn);
    auto* review = dynamic_cast<ReviewStep*>(Panel().CurrentStep().get());
    ASSERT_TRUE(review);
    EXPECT_EQ(Panel().NextButton()->Label(), "Create Album");
    EXPECT_EQ(Focused(), review->NameField()) << "the review opens in the album's name";
    for (const char c : std::string("Smith Wedding"))
        Press(c);
    Press(Keys::kReturn);

    ASSERT_TRUE(result) << "Return in the name field did not create the album";
    EXPECT_TRUE(wizard->Closed());
    EXPECT_EQ(result->Name, "Smith Wedding");
    EXPECT_EQ(result->PageSize->Name, size);
    EXPECT_TRUE(dialogs->ShownDialogs().empty());
}

} // namespace
