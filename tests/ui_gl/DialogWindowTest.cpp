// Modal dialog windows on a real X server: the modal show returns once the panel asks to close,
// with the panel's result; a validating panel stays open until its data is valid; the text input
// dialog hands back what was typed; and a window closed without a request keeps Result false.
#include "platform/Desktop.h"
#include "platform/GuiSession.h"
#include "support/ScriptedDialogs.h"
#include "support/SyntheticInput.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/dialogs/FlatUIDialogPanelBase.h"
#include "ui/dialogs/FlatUIDialogWindow.h"
#include "ui/dialogs/FlatUIInputPanel.h"
#include "ui/popups/OrvixPopupLayer.h"
#include "ui/styled/CapsuleButton.h"
#include "ui/widgets/FlatUILabel.h"
#include "ui/widgets/FlatUITextField.h"

#include <gtest/gtest.h>

namespace {

using platform::Point;

// Accepts a name once one is given.
class NameValidator : public IValidator {
public:
    std::string name;
    int asked = 0;
    std::string GetLastError() override { return "Please give the project a name."; }
    bool Validate() override {
        ++asked;
        return !name.empty();
    }
};

// A panel whose OK asks its validator, as the new-project panel does.
class ValidatingPanel : public FlatUIDialogPanelBase {
public:
    explicit ValidatingPanel(std::shared_ptr<IValidator> validator) {
        SetWidth(400);
        SetHeight(200);
        SetValidator(std::move(validator));
        AddCancelButton(
            [this](v7Controls::Button&) {
                SetResult(false);
                RaiseCloseRequest();
            },
            "");
        AddOkButton([this](v7Controls::Button&) { AcceptIfValid(); }, "Create");
    }
};

// The middle of a button, in the window's content.
Point CentreOf(const FlatUIObject& button) {
    return {button.AbsoluteLeft() + button.Width() / 2, button.AbsoluteTop() + button.Height() / 2};
}

class DialogWindowTest : public testing::Test {
protected:
    void SetUp() override { platform::EnsureGuiApplication(); }
    testsupport::ScopedDialogs dialogs;
};

TEST_F(DialogWindowTest, AValidatingDialogKeepsOkFromClosingUntilTheDataIsValid) {
    const auto validator = std::make_shared<NameValidator>();
    const auto panel = std::make_shared<ValidatingPanel>(validator);
    const auto window = FlatUIDialogWindow::Create(panel);
    EXPECT_EQ(window->Bounds().Width, 400);
    EXPECT_EQ(window->Bounds().Height, 200);
    bool openAfterInvalidOk = false;
    dialogs->QueueModal([&] {
        testsupport::SyntheticInput input(""); // the dialog has no title
        input.Click(CentreOf(*panel->OkButton()));
        openAfterInvalidOk = window->IsVisible();
        validator->name = "Summer wedding";
        input.Click(CentreOf(*panel->OkButton()));
    });
    window->ShowModal();

    EXPECT_TRUE(openAfterInvalidOk);
    EXPECT_EQ(validator->asked, 2);
    EXPECT_FALSE(window->IsVisible());
    EXPECT_TRUE(window->Result());
    const auto shown = dialogs->ShownDialogs();
    ASSERT_EQ(shown.size(), 2u); // the modal window, then one message box
    EXPECT_EQ(shown[1].message, "Please give the project a name.");
    EXPECT_TRUE(panel->Closed());
}

TEST_F(DialogWindowTest, CancelReturnsFalseWithoutAskingTheValidator) {
    const auto validator = std::make_shared<NameValidator>();
    const auto panel = std::make_shared<ValidatingPanel>(validator);
    const auto window = FlatUIDialogWindow::Create(panel);
    dialogs->QueueModal([&] { testsupport::SyntheticInput("").Click(CentreOf(*panel->CancelButton())); });
    window->ShowModal();
    EXPECT_FALSE(window->Result());
    EXPECT_EQ(validator->asked, 0);
}

TEST_F(DialogWindowTest, TheTextInputDialogReturnsTheTypedTextOnOk) {
    const auto panel = std::make_shared<FlatUIInputPanel>();
    panel->SetHeaderText("New keyword");
    const auto window = FlatUIDialogWindow::Create(panel);
    EXPECT_EQ(panel->Header()->Text(), "New keyword");
    dialogs->QueueModal([&] {
        testsupport::SyntheticInput input("");
        input.Click(CentreOf(*panel->InputTextBox()));
        for (const char c : std::string("abc"))
            input.Type(c);
        // Return in the field presses OK, the dialog's default button.
        input.PressKey(testsupport::SpecialKey::Return);
    });
    window->ShowModal();
    EXPECT_TRUE(window->Result());
    EXPECT_EQ(panel->Value(), "abc");
}

TEST_F(DialogWindowTest, AWindowClosedWithoutACloseRequestKeepsResultFalse) {
    const auto panel = std::make_shared<FlatUIInputPanel>();
    const auto window = FlatUIDialogWindow::Create(panel);
    panel->SetResult(true); // set, but never requested
    dialogs->QueueModal([&] { window->Close(); });
    window->ShowModal();
    EXPECT_FALSE(window->Result());
}

TEST_F(DialogWindowTest, WithoutAScreenToShowItOnTheModalShowReturnsAtOnceUnconfirmed) {
    const auto window = FlatUIDialogWindow::Create(std::make_shared<FlatUIInputPanel>());
    window->ShowModal();
    EXPECT_FALSE(window->Result());
    EXPECT_EQ(dialogs->ShownDialogs().size(), 1u);
}

TEST_F(DialogWindowTest, WhereAmITellsTheLastScreenHoldingTheLeftEdgeOrZero) {
    const auto window = FlatUIDialogWindow::Create(std::make_shared<FlatUIInputPanel>());
    const auto screens = platform::ScreenBounds();
    ASSERT_FALSE(screens.empty());
    window->Move(screens.back().Left + 10, screens.back().Top + 10);
    EXPECT_EQ(window->WhereAmI(), static_cast<int>(screens.size()) - 1);
    window->Move(-100000, 10);
    EXPECT_EQ(window->WhereAmI(), 0);
}

TEST_F(DialogWindowTest, PopupsShowOneAtATimeInOneLayerOverThePanelUntilTheLayerCloses) {
    const auto window = FlatUIDialogWindow::Create(std::make_shared<FlatUIInputPanel>());
    const auto first = std::make_shared<OrvixPopup>();
    first->Reposition({0, 0, 100, 60});
    window->AddPopup(first);
    const auto layer = window->PopupLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->Parent(), window->FlatUI()->FlatUI());
    EXPECT_EQ(layer->Bounds(), (platform::Rect{0, 0, 400, 160}));
    EXPECT_EQ(first->Bounds(), (platform::Rect{150, 50, 100, 60}));

    const auto second = std::make_shared<OrvixPopup>();
    window->AddPopup(second);
    EXPECT_EQ(window->PopupLayer(), layer);
    EXPECT_EQ(layer->CurrentPanel(), second);
    EXPECT_TRUE(first->Closed());
    EXPECT_EQ(layer->StartingPanel(), first);

    window->ClosePopupLayer();
    EXPECT_EQ(window->PopupLayer(), nullptr);
    EXPECT_TRUE(layer->Closed());
    window->ClosePopupLayer(); // nothing to close
}

TEST_F(DialogWindowTest, AMissingPanelIsRefused) {
    EXPECT_ANY_THROW(FlatUIDialogWindow::Create(nullptr));
}

} // namespace
