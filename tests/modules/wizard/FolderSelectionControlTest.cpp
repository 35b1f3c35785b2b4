// The folder row of wizard pages: its layout with and without the option, its frame, and the
// Browse button's chooser.
#include "WizardTestSupport.h"

#include "modules/wizard/FolderSelectionControl.h"
#include "support/RecordingGraphicsContext.h"
#include "support/ScriptedDialogs.h"
#include "ui/controls/FlatUICheckBox.h"
#include "ui/styled/CapsuleButton.h"
#include "ui/widgets/FlatUITextField.h"

namespace {

class FolderSelectionControlTest : public wizardtest::WizardFixture {
protected:
    std::shared_ptr<FolderSelectionControl> Open(const std::string& option) {
        auto control = std::make_shared<FolderSelectionControl>("Source", option, false);
        control->SetWidth(530);
        root->AddChild(control);
        return control;
    }
    // The bottom edge of the frame as drawn.
    static int FrameBottom(FolderSelectionControl& control) {
        testsupport::RecordingGraphicsContext g;
        control.Paint({g, std::vector<Math::AABB>{Math::AABB(0, 0, 530, 110)}, 0, {}, {}});
        int bottom = 0;
        for (const auto& call : g.clips.at(0)->calls)
            if (call.name == "DrawLine" && call.args[1] == call.args[3])
                bottom = std::max(bottom, call.args[1]);
        return bottom;
    }

    void Click(const FlatUIObject& button) {
        const platform::Point middle{button.AbsoluteLeft() + button.Width() / 2,
                                     button.AbsoluteTop() + button.Height() / 2};
        root->TextCanvas_MouseDown(middle, false);
        root->TextCanvas_MouseUp(middle);
    }

    testsupport::ScopedDialogs dialogs;
};

TEST_F(FolderSelectionControlTest, WithoutAnOptionTheRowSitsAtThirty) {
    const auto control = Open("");
    EXPECT_EQ(control->Height(), 90);
    EXPECT_EQ(control->BrowseButton()->Left(), 410);
    EXPECT_EQ(control->BrowseButton()->Right(), 510);
    EXPECT_EQ(control->SourceTextBox()->Bounds(), (platform::Rect{12, 30, 390, 30}));
    EXPECT_FALSE(control->StructureOption()->Visible());
    EXPECT_FALSE(control->SourceTextBox()->Editable());
    EXPECT_EQ(FrameBottom(*control), 80);
}

TEST_F(FolderSelectionControlTest, AnOptionPushesTheRowDownTwenty) {
    const auto control = Open("Search sub-folders");
    EXPECT_EQ(control->Height(), 110);
    EXPECT_TRUE(control->StructureOption()->Visible());
    EXPECT_EQ(control->StructureOption()->Top(), 30);
    EXPECT_EQ(control->SourceTextBox()->Top(), 50);
    EXPECT_EQ(control->BrowseButton()->Top(), 50);
    EXPECT_EQ(FrameBottom(*control), 100);
    control->SetTextColor(0x123456);
    EXPECT_EQ(control->StructureOption()->TextColor(), 0x123456u);
}

// The path box takes no keys, and looks it: grey, with the arrow; an editable one is a white field
// with the text pointer.
TEST_F(FolderSelectionControlTest, AReadOnlyPathLooksReadOnlyAndTakesNoKeys) {
    constexpr platform::Colour kFieldWhite = 0xFFFFFF;
    const auto control = Open("");
    control->SetFolder(platform::FolderItem("/photos/wedding"));
    const auto& box = *control->SourceTextBox();
    EXPECT_NE(box.FieldBackColor(), kFieldWhite) << "it looks like a field to type into";
    EXPECT_EQ(box.MouseCursor(), platform::MouseCursor::StandardPointer);
    Click(box);
    for (const char* key : {"x", "\b"})
        root->Event_KeyDown({key, {}});
    EXPECT_EQ(box.Text(), "/photos/wedding");

    control->SetTextEditable(true);
    EXPECT_EQ(box.FieldBackColor(), kFieldWhite);
    EXPECT_EQ(box.MouseCursor(), platform::MouseCursor::IBeam);
}

TEST_F(FolderSelectionControlTest, BrowsingStartsInTheChosenFolderAndACancelKeepsIt) {
    const auto control = Open("");
    dialogs->QueueFile("/photos/wedding");
    Click(*control->BrowseButton());
    ASSERT_TRUE(control->Folder());
    EXPECT_EQ(control->SourceTextBox()->Text(), "/photos/wedding");
    dialogs->QueueFile(std::nullopt);
    Click(*control->BrowseButton());
    ASSERT_TRUE(control->Folder()) << "a cancelled chooser keeps the folder";
    EXPECT_EQ(control->Folder()->NativePathText(), "/photos/wedding");
    EXPECT_EQ(control->SourceTextBox()->Text(), "/photos/wedding");
    const auto shown = dialogs->ShownDialogs();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].message, "Source");
}

} // namespace
