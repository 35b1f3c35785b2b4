// The new-album wizard worked by the keyboard alone, as a photographer works any desktop's wizard:
// each page opens with the focus on what it asks, the arrows choose, Tab goes round the page, and
// Return presses Next, up to Create Album in the album name's field.
#include "AlbumFixture.h"

#include "album/wizard/AlbumWizard.h"
#include "album/wizard/PickAlbumType.h"
#include "album/wizard/ReviewStep.h"
#include "album/wizard/WizardMainPanel.h"
#include "persistence/databases/DatabaseManager.h"
#include "persistence/settings/PrintSize.h"
#include "platform/GuiSession.h"
#include "platform/SurfaceHost.h"
#include "support/FakeSurfaceHost.h"
#include "support/FocusedControl.h"
#include "support/FreshAppDatabase.h"
#include "support/ScriptedDialogs.h"
#include "ui/controls/FlatUIRadioButton.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/lists/FlatUIListBox.h"
#include "ui/styled/CapsuleButton.h"
#include "ui/widgets/FlatUITextField.h"

#include <optional>
#include <string>

namespace {

using namespace albumfixtures;
namespace Keys = platform::KeyCodes;

class AlbumWizardKeyboardTest : public AlbumTest {
protected:
    AlbumWizardKeyboardTest() { platform::EnsureGuiApplication(); }

    void Open() {
        DatabaseManager::Instance();
        wizard = std::make_shared<AlbumWizard>(ProjectManager::Instance(), nullptr, false);
        wizard->AlbumWizardFinished().Add(
            [this](AlbumWizard&, const MainTopBar::AlbumWizardResult& r) { result = r; });
        root->AddChild(wizard);
    }
    WizardMainPanel& Panel() { return wizard->AlbumPanel(); }
    // A key as the window hands it to the interface.
    bool Press(char key, platform::ModifierKeys held = {}) {
        return root->Event_KeyDown(std::string(1, key), held);
    }
    void Type(const std::string& text) {
        for (const char c : text)
            Press(c);
    }
    std::shared_ptr<FlatUIObject> Focused() { return testsupport::FocusedControl(root->FlatUI()); }
    // The list of the catalogue step shown, which must have the focus.
    std::shared_ptr<FlatUIListBox> FocusedList() {
        auto list = std::dynamic_pointer_cast<FlatUIListBox>(Focused());
        EXPECT_TRUE(list) << "the list of " << Panel().CurrentStep()->Name() << " has no focus";
        return list;
    }
    std::string Chosen(FlatUIListBox& list) {
        const auto row = list.SelectedItem();
        return row ? row->Item()->ToString() : std::string();
    }

    testsupport::TempHome home;
    testsupport::FreshAppDatabase database{testsupport::FreshAppDatabase::Opening::OnFirstUse};
    testsupport::ScopedDialogs dialogs;
    std::shared_ptr<FlatUIRoot::FlatUIRoot> root = [] {
        auto fake = std::make_unique<testsupport::FakeSurfaceHost>();
        fake->bounds = {0, 0, 1200, 800};
        return FlatUIRoot::FlatUIRoot::Create(std::move(fake));
    }();
    std::shared_ptr<AlbumWizard> wizard;
    std::optional<MainTopBar::AlbumWizardResult> result;
};

// A fresh installation's built-in labs: the lab chosen by the arrows, its book line and size, no
// cover, the name typed into the review's field and Return there: the album is created.
TEST_F(AlbumWizardKeyboardTest, KeysAloneGoThroughTheNewAlbumWizardToCreateAlbum) {
    Open();
    auto& type = *Panel().AlbumTypeStep();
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
    Press(Keys::kTab, {.Shift = true});
    EXPECT_EQ(Focused(), type.BasicButton());

    Press(Keys::kReturn);
    ASSERT_EQ(Panel().CurrentStep()->Name(), "Album Company");
    auto labs = FocusedList();
    ASSERT_TRUE(labs);
    for (int i = 0; i < 5; ++i)
        Press(Keys::kDown);
    EXPECT_EQ(Chosen(*labs), "WHCC");
    Press(Keys::kDown); // the last lab: the arrow stops there
    EXPECT_EQ(Chosen(*labs), "WHCC");

    Press(Keys::kReturn);
    ASSERT_EQ(Panel().CurrentStep()->Name(), "Book Line");
    auto lines = FocusedList();
    ASSERT_TRUE(lines);
    Press(Keys::kDown);
    Press(Keys::kDown);
    Press(Keys::kDown);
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
    Type("Smith Wedding");
    Press(Keys::kReturn);

    ASSERT_TRUE(result) << "Return in the name field did not create the album";
    EXPECT_TRUE(wizard->Closed());
    EXPECT_EQ(result->Name, "Smith Wedding");
    EXPECT_EQ(result->PageSize->Name, size);
    EXPECT_TRUE(dialogs->ShownDialogs().empty());
}

} // namespace
