// Every wizard and dialog of the program answers the keyboard as a desktop's do: it opens with the
// focus on one of its controls, Return presses its default button (Next, Create Album, OK, Export)
// and Escape cancels it. The wizards are driven through their window's interface, the dialogs in
// their own modal windows with the desktop's key events.
#include "album/model/Album.h"
#include "app/App.h"
#include "app/ExportPanelServices.h"
#include "app/GalleryServices.h"
#include "app/WizardServices.h"
#include "app/dashboard/InputWindow.h"
#include "app/dashboard/NewProjectDialog.h"
#include "app/finder/ImageFinderWizardFactory.h"
#include "export/album/ExportOptionsWindow.h"
#include "images/finder/ImageFinderData.h"
#include "model/project/ProjectManager.h"
#include "modules/framework/MainTopBar.h"
#include "modules/wizard/WizardBase.h"
#include "platform/SurfaceHost.h"
#include "support/FakeSurfaceHost.h"
#include "support/FocusedControl.h"
#include "support/FreshAppDatabase.h"
#include "support/ProgramWizards.h"
#include "support/ScriptedDialogs.h"
#include "support/StorageWiring.h"
#include "support/SyntheticInput.h"
#include "support/TempHome.h"
#include "support/TestApplication.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/dialogs/FlatUIDialogWindow.h"
#include "ui/dialogs/FlatUIInputPanel.h"
#include "ui/styled/CapsuleButton.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using testsupport::SpecialKey;

class KeyboardInWizardsAndDialogs : public testing::Test {
protected:
    testsupport::TempHome home;
    testsupport::FreshAppDatabase database{testsupport::FreshAppDatabase::Opening::OnFirstUse};
    testsupport::TestApplication application{App::kAppName, "test"};
    testsupport::ScopedDialogs dialogs;
};

TEST_F(KeyboardInWizardsAndDialogs, ReturnPressesEveryWizardsNextAndEscapeCancelsIt) {
    App app{testsupport::Connections()};
    const auto root = FlatUIRoot::FlatUIRoot::Create(std::make_unique<testsupport::FakeSurfaceHost>());
    auto& host = *root->FlatUI();
    testsupport::ProgramWizards wizards(host);
    for (const auto& [name, open] : wizards.All()) {
        SCOPED_TRACE(name);
        open();
        const auto wizard = std::dynamic_pointer_cast<WizardBase>(host.Children().back());
        ASSERT_TRUE(wizard);
        const auto& panel = wizard->MainPanel();
        EXPECT_TRUE(testsupport::FocusedControl(root->FlatUI()))
            << "the wizard opens with no control focused";
        int nexts = 0;
        panel->NextButton()->Action().Add([&](v7Controls::Button&) { ++nexts; });
        dialogs->QueueAnswer(0);
        root->Event_KeyDown({std::string(1, platform::KeyCodes::kReturn), {}});
        EXPECT_EQ(nexts, 1) << "Return did not press Next";
        dialogs->DropQueued();
        if (!wizard->Closed())
            EXPECT_TRUE(root->Event_KeyDown({std::string(1, platform::KeyCodes::kEscape), {}}));
        EXPECT_TRUE(wizard->Closed()) << "Escape did not cancel the wizard";
    }
}

// The program's dialogs in their own windows: Return gives the answer of the default button,
// Escape the one of Cancel.
TEST_F(KeyboardInWizardsAndDialogs, ReturnPressesEveryDialogsDefaultButtonAndEscapeCancelsIt) {
    struct Dialog {
        const char* name;
        // Shows the dialog and answers whether it was confirmed.
        std::function<bool()> ask;
    };
    const auto keyword = [] {
        const auto panel = std::make_shared<FlatUIInputPanel>();
        const auto window = FlatUIDialogWindow::Create(panel);
        window->ShowModal();
        return window->Result();
    };
    const auto exportOptions = [] {
        ExportOptionsWindow window;
        window.ShowModal();
        return window.Continued();
    };
    const std::vector<Dialog> dialogsShown{
        {"name of a new collage",
         [] { return InputWindow::Ask("Enter name for new Blog Collage").has_value(); }},
        {"new keyword", keyword},
        {"new project", [] { return NewProjectDialog::AskNewProject().has_value(); }},
        {"album export options", exportOptions},
    };
    for (const auto& dialog : dialogsShown) {
        SCOPED_TRACE(dialog.name);
        for (const SpecialKey key : {SpecialKey::Return, SpecialKey::Escape}) {
            dialogs->QueueModal([key] {
                auto input = testsupport::SyntheticInput::ModalWindow();
                for (const char c : std::string("Wedding"))
                    input.Type(c);
                input.PressKey(key);
            });
            EXPECT_EQ(dialog.ask(), key == SpecialKey::Return)
                << (key == SpecialKey::Return ? "Return" : "Escape");
        }
    }
}

} // namespace
