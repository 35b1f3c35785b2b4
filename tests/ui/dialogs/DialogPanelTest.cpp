// The dialog panel base and the text input panel: the button layout, the header and its text,
// the painted face, the close request with the result, and what the text box leaves in Value.
#include "core/drawing/Texture.h"
#include "imaging/drawing/TextureManager.h"
#include "support/FlatUIFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/WidgetTestSupport.h"
#include "ui/assets/StyledButtonPictures.h"
#include "ui/dialogs/FlatUIDialogPanelBase.h"
#include "ui/dialogs/FlatUIInputPanel.h"
#include "ui/styled/CapsuleButton.h"
#include "ui/widgets/FlatUILabel.h"
#include "ui/widgets/FlatUITextField.h"

#include <gtest/gtest.h>

namespace {

using testsupport::SizedTexture;

class Panel : public FlatUIDialogPanelBase {
public:
    Panel() {
        SetWidth(400);
        SetHeight(160);
    }
    using FlatUIDialogPanelBase::AcceptIfValid;

protected:
    void Event_PanelPaint(IGraphicsContext& g) override { g.FillOval(1, 2, 3, 4); }
};

platform::Rect AbsoluteBounds(const FlatUIObject& object) {
    return {object.AbsoluteLeft(), object.AbsoluteTop(), object.Width(), object.Height()};
}

class DialogPanelTest : public FlatUIFixture {
protected:
    void SetUp() override {
        FlatUIFixture::SetUp();
        root = MakeRoot(400, 160);
    }
    std::shared_ptr<FlatUIRoot::FlatUIRoot> root;
    int clicks = 0;
    v7Controls::Button::ActionDelegate Count() {
        return [this](v7Controls::Button&) { ++clicks; };
    }
};

TEST_F(DialogPanelTest, CancelSitsLeftOfOkWhateverTheOrderAndThePairIsCentredAboveTheBottom) {
    const int h = v7Controls::CapsuleButton::DefaultHeight();
    const auto panel = std::make_shared<Panel>();
    root->AddChild(panel);
    // No buttons: the empty button panel is placed all the same.
    EXPECT_EQ(AbsoluteBounds(*panel->ButtonPanel()), (platform::Rect{200, 150, 0, 0}));
    EXPECT_EQ(panel->Children().front(), panel->ButtonPanel());

    const auto ok = panel->AddOkButton(Count(), "");
    EXPECT_EQ(ok->Label(), "Ok");
    EXPECT_EQ(AbsoluteBounds(*ok), (platform::Rect{140, 160 - 10 - h, 120, h}));

    const auto cancel = panel->AddCancelButton(Count(), "Not now");
    EXPECT_EQ(cancel->Label(), "Not now");
    EXPECT_EQ(AbsoluteBounds(*cancel), (platform::Rect{70, 160 - 10 - h, 120, h}));
    EXPECT_EQ(AbsoluteBounds(*ok), (platform::Rect{210, 160 - 10 - h, 120, h}));
    EXPECT_EQ(AbsoluteBounds(*panel->ButtonPanel()), (platform::Rect{70, 160 - 10 - h, 260, h}));

    // Orange confirms, blue cancels; no hover or pressed look.
    const auto colourOf = [](const v7Controls::CapsuleButton& button) {
        return dynamic_cast<v7Controls::CapsuleButtonStyle&>(*button.BaseStyle()).BackgroundColor;
    };
    EXPECT_EQ(colourOf(*ok), 0xE25F21u);
    EXPECT_EQ(colourOf(*cancel), 0x63A7C1u);
    EXPECT_EQ(ok->HoverStyle(), nullptr);

    ASSERT_TRUE(root->Event_MouseDown({250, 140}, false));
    root->Event_MouseUp({250, 140});
    EXPECT_EQ(clicks, 1);
}

TEST_F(DialogPanelTest, TheFaceIsGreyWithTheOrangeLogoAndATranslucentFrameUnderTheSubclassesPaint) {
    const auto panel = std::make_shared<Panel>();
    int handled = 0;
    panel->PaintHandlers().Add([&](FlatUIDialogPanelBase&, IGraphicsContext&) { ++handled; });
    auto g = PaintObject(*panel);
    ASSERT_EQ(g->calls.size(), 4u);
    EXPECT_EQ(g->calls[0].name, "FillRect");
    EXPECT_EQ(g->calls[0].args, (std::vector<int>{0, 0, 400, 160}));
    EXPECT_EQ(g->calls[0].colour, 0xF2F2F2u);
    EXPECT_EQ(g->calls[1].name, "DrawTexture");
    EXPECT_EQ(g->calls[1].args, (std::vector<int>{10, 10, -1, -1, 0, 0, -1, -1}));
    EXPECT_EQ(g->calls[1].source,
              TextureManager::GetTexture(AssetLibrary::OrvixZudodadu65Icon(), 0xE25F21, -1, -1).get());
    EXPECT_EQ(g->calls[2].name, "DrawRect");
    EXPECT_EQ(g->calls[2].args, (std::vector<int>{0, 0, 400, 160}));
    EXPECT_EQ(g->calls[2].colour, 0xA0000000u);
    EXPECT_EQ(g->calls[2].pen, 1);
    EXPECT_EQ(g->calls[3].name, "FillOval");
    EXPECT_EQ(handled, 1);

    const auto logo = std::make_shared<SizedTexture>(20, 20);
    panel->SetLogoTexture(logo);
    g = PaintObject(*panel);
    EXPECT_EQ(g->calls[1].source, logo.get());
}

TEST_F(DialogPanelTest, HeaderTextSetAfterOpeningChangesTheLabelInPlace) {
    const auto panel = std::make_shared<FlatUIInputPanel>();
    panel->SetHeaderText("Keyword");
    root->AddChild(panel);
    const auto header = panel->Header();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->Text(), "Keyword");
    EXPECT_EQ(header->Top(), 20);
    EXPECT_EQ(header->FontSize(), 24);
    EXPECT_EQ(header->Left(), (400 - header->Width()) / 2);
    const int left = header->Left();
    panel->SetHeaderText("A much longer question");
    EXPECT_EQ(header->Text(), "A much longer question");
    EXPECT_EQ(header->Left(), left);

    // The keyword panel asks with an empty header: nothing shows above the box.
    const auto empty = std::make_shared<FlatUIInputPanel>();
    root->AddChild(empty);
    EXPECT_EQ(empty->Header()->Text(), "");
}

TEST_F(DialogPanelTest, TheInputPanelKeepsTheTypedTextAndItsButtonsSetTheResultBeforeTheRequest) {
    const auto panel = std::make_shared<FlatUIInputPanel>();
    EXPECT_EQ(panel->Bounds(), (platform::Rect{0, 0, 400, 160}));
    root->AddChild(panel);
    const auto box = panel->InputTextBox();
    EXPECT_EQ(box->Bounds(), (platform::Rect{20, 80, 360, 20}));
    EXPECT_FALSE(box->UseV7Style());
    EXPECT_EQ(panel->CancelButton()->AbsoluteLeft(), 70);
    EXPECT_EQ(panel->OkButton()->AbsoluteLeft(), 210);

    std::vector<bool> results;
    panel->CloseRequest().Add([&](FlatUIDialogPanelBase& p) { results.push_back(p.Result()); });
    box->SetHasFocus(true);
    for (const char* key : {"a", "b", "c"})
        root->Event_KeyDown({key, {}});
    EXPECT_EQ(panel->Value(), "abc");
    EXPECT_TRUE(results.empty());
    // Return in the box presses OK, the dialog's default button, as on any desktop.
    root->Event_KeyDown({std::string(1, platform::KeyCodes::kReturn), {}});
    EXPECT_EQ(results, std::vector<bool>{true});

    panel->CancelButtonPressed(*panel->CancelButton());
    panel->OkButtonPressed(*panel->OkButton());
    EXPECT_EQ(results, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(panel->Value(), "abc");
}

// Refuses until allowed.
class Gate : public IValidator {
public:
    bool open = false;
    std::string GetLastError() override { return "Not yet."; }
    bool Validate() override { return open; }
};

TEST_F(DialogPanelTest, AValidatingOkShowsTheValidatorsErrorAndStaysUntilValid) {
    testsupport::ScopedDialogs dialogs;
    const auto panel = std::make_shared<Panel>();
    int requests = 0;
    panel->CloseRequest().Add([&](FlatUIDialogPanelBase&) { ++requests; });
    EXPECT_TRUE(panel->AcceptIfValid()); // without a validator
    EXPECT_EQ(requests, 1);

    const auto gate = std::make_shared<Gate>();
    panel->SetValidator(gate);
    panel->SetResult(false);
    EXPECT_FALSE(panel->AcceptIfValid());
    EXPECT_FALSE(panel->Result());
    EXPECT_EQ(requests, 1);
    ASSERT_EQ(dialogs->ShownDialogs().size(), 1u);
    EXPECT_EQ(dialogs->ShownDialogs()[0].message, "Not yet.");
    gate->open = true;
    EXPECT_TRUE(panel->AcceptIfValid());
    EXPECT_TRUE(panel->Result());
    EXPECT_EQ(requests, 2);
}

} // namespace
