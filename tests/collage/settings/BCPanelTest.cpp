// The collage set's name panel: the name written and the set's row stored only on Save or when
// the view closes the panel after an edit, a blank name refused, and Close raised every time.
#include "../CollageFixture.h"

#include "collage/settings/BCPanel.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/GuiSession.h"
#include "support/ScriptedDialogs.h"
#include "ui/widgets/FlatUITextField.h"

#include <gtest/gtest.h>

using namespace collagefixtures;

namespace {

class BCPanelTest : public StoredCollageTest {
protected:
    BCPanelTest() {
        platform::EnsureGuiApplication();
        collage = OpenCollage(1, "Beach");
        collage->Save(true);
        parent->Reposition({0, 0, 1000, 900});
    }

    std::shared_ptr<BCPanel> Open() {
        auto panel = BCPanel::Create(collage);
        panel->CloseHandlers().Add([this](BCPanel& closed) {
            ++closes;
            storedAtClose = StoredName();
            EXPECT_TRUE(&closed);
        });
        parent->AddChild(panel);
        return panel;
    }
    std::string StoredName() const {
        Collage stored(PersistenceManager::Instance(), collage->Id());
        stored.Load(false, nullptr);
        return stored.Name;
    }

    testsupport::ScopedDialogs dialogs;
    std::shared_ptr<FlatUIObject> parent = std::make_shared<FlatUIObject>();
    std::shared_ptr<Collage> collage;
    int closes = 0;
    std::string storedAtClose;
};

TEST_F(BCPanelTest, SaveWritesTheEditedNameAndStoresTheSetBeforeClosing) {
    const auto panel = Open();
    EXPECT_EQ(panel->ProjectNameField()->Text(), "Beach");
    EXPECT_EQ(panel->Width(), 250);
    panel->ProjectNameChanged(" Beach, day two ");
    panel->OkClicked();
    EXPECT_TRUE(panel->Closed());
    EXPECT_EQ(collage->Name, "Beach, day two") << "without the blanks around it";
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(storedAtClose, "Beach, day two") << "stored before Close is raised";
}

TEST_F(BCPanelTest, CancelAndAnUneditedCloseWriteNothingAnEditClosedByTheViewIsWritten) {
    auto panel = Open();
    panel->ProjectNameChanged("Sunset");
    panel->CancelClicked();
    EXPECT_EQ(collage->Name, "Beach");
    EXPECT_EQ(StoredName(), "Beach");
    EXPECT_EQ(closes, 1);

    panel = Open();
    panel->Close();
    EXPECT_EQ(collage->Name, "Beach");
    EXPECT_EQ(closes, 2);

    panel = Open();
    panel->ProjectNameChanged("Sunset");
    panel->Close();
    EXPECT_EQ(collage->Name, "Sunset");
    EXPECT_EQ(StoredName(), "Sunset");
}

TEST_F(BCPanelTest, ABlankNameIsRefusedAndTheSetKeepsItsName) {
    auto panel = Open();
    for (const char* blank : {"", "   "}) {
        panel->ProjectNameChanged(blank);
        panel->OkClicked();
        EXPECT_FALSE(panel->Closed()) << "'" << blank << "'";
    }
    ASSERT_EQ(dialogs->ShownDialogs().size(), 2u);
    EXPECT_EQ(dialogs->ShownDialogs()[0].message, BCPanel::kEmptyNameTxt);
    // Closed by the view with the blank edit: the old name stays.
    panel->Close();
    EXPECT_EQ(collage->Name, "Beach");
    EXPECT_EQ(StoredName(), "Beach");
    EXPECT_EQ(closes, 1);
    EXPECT_THROW(BCPanel::Create(nullptr), FException);
}

} // namespace
