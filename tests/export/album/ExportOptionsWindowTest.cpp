// The export options window: what a new window offers, what the range field lets through, and
// what Export, Cancel and the check box leave for the caller to read.
#include "export/album/ExportOptionsWindow.h"
#include "platform/SurfaceHost.h"
#include "support/ScriptedDialogs.h"
#include "support/SyntheticInput.h"
#include "support/TestApplication.h"
#include "ui/controls/FlatUICheckBox.h"
#include "ui/controls/FlatUIRadioButton.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/widgets/FlatUITextField.h"

#include <gtest/gtest.h>

namespace {

using W = ExportOptionsWindow;

class ExportOptionsWindowTest : public testing::Test {
protected:
    testsupport::TestApplication application;
    testsupport::ScopedDialogs dialogs;
};

TEST_F(ExportOptionsWindowTest, ANewWindowOffersAllPagesPrintAndSRGB) {
    W window;
    EXPECT_EQ(window.Title(), "Export Options");
    EXPECT_TRUE(window.PageRangeOption1(W::AllPages)->Selected());
    EXPECT_FALSE(window.PageRangeOption1(W::PageRange)->Selected());
    EXPECT_TRUE(window.PrintOption(W::PrintTarget)->Selected());
    for (const int target : {W::WebTarget, W::SplitsTarget, W::ProoferTarget})
        EXPECT_FALSE(window.PrintOption(target)->Selected()) << target;
    EXPECT_FALSE(window.GroupBox2()->Visible()) << "the export target is never shown";
    EXPECT_TRUE(window.ColorProfileOption(W::SRGBProfileOption)->Selected());
    EXPECT_EQ(window.PageRangeTextField()->Text(), "");
    EXPECT_EQ(window.PageRangeTextField()->CueText(), "e.g. 1-5, 7, 8-9... for cover enter 0");
    EXPECT_FALSE(window.ExportFileNamesCheckBox()->Selected());
    EXPECT_EQ(
        window.ExportFileNamesCheckBox()->ToolTip(),
        "The file name will be printed on the image as shown in the designer with 'Toggle File Names'.");
    EXPECT_FALSE(window.Continued());
    EXPECT_FALSE(window.ExportFileNames());
}

TEST_F(ExportOptionsWindowTest, TheRangeFieldTakesOnlyPageNumbersSeparatorsAndControlKeys) {
    W window;
    struct Case {
        std::string key;
        bool swallowed;
    };
    const Case cases[] = {
        {"0", false},  {"9", false},  {",", false},  {"-", false},    {" ", false},
        {"\b", false}, {"\t", false}, {"\r", false}, {"\x1b", false}, {"\x1c", false},
        {"a", true},   {"/", true},   {";", true},   {"\x7f", true},  {"\xc3\xa9", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(window.PageRangeTextField_KeyDown(c.key), c.swallowed) << "code " << int(c.key[0]);
}

TEST_F(ExportOptionsWindowTest, TypingARangeChoosesRangeAndKeepsItWhenTheFieldIsCleared) {
    W window;
    window.PageRangeTextField()->SetHasFocus(true);
    for (const char c : std::string("1-5, 7;x, 8-9"))
        window.FlatUI()->Event_KeyDown({std::string(1, c), {}});
    EXPECT_EQ(window.PageRangeTextField()->Text(), "1-5, 7, 8-9");
    EXPECT_TRUE(window.PageRangeOption1(W::PageRange)->Selected());
    EXPECT_FALSE(window.PageRangeOption1(W::AllPages)->Selected());

    window.PageRangeOption1(W::AllPages)->SetSelected(true);
    EXPECT_EQ(window.PageRangeTextField()->Text(), "1-5, 7, 8-9") << "All keeps the typed text";
    window.PageRangeTextField()->SetText("");
    window.PageRangeTextField_TextChange();
    EXPECT_TRUE(window.PageRangeOption1(W::PageRange)->Selected());
}

TEST_F(ExportOptionsWindowTest, ExportAndCancelRecordTheChoiceAndTheCheckBoxItsLastState) {
    W window;
    window.ExportFileNamesCheckBox()->SetSelected(true);
    EXPECT_TRUE(window.ExportFileNames());
    window.ExportFileNamesCheckBox()->SetSelected(false);
    EXPECT_FALSE(window.ExportFileNames());
    window.ExportButton_Action();
    EXPECT_TRUE(window.Continued());
    window.CancelButton_Action();
    EXPECT_FALSE(window.Continued());
}

TEST_F(ExportOptionsWindowTest, ReturnExportsAlsoFromTheRangeField) {
    W window;
    window.PageRangeTextField()->SetHasFocus(true);
    window.FlatUI()->Event_KeyDown({std::string(1, platform::KeyCodes::kReturn), {}});
    EXPECT_TRUE(window.Continued());
}

TEST_F(ExportOptionsWindowTest, AUserTypesARangeAndExportsInTheShownWindow) {
    W window;
    dialogs->QueueModal([] {
        testsupport::SyntheticInput input(W::kExportOptions);
        input.Click({120, 80}); // the range field
        for (const char c : std::string("2-3"))
            input.Type(c);
        input.Click({318, 312}); // Export
    });
    window.ShowModal();
    EXPECT_TRUE(window.Continued());
    EXPECT_TRUE(window.PageRangeOption1(W::PageRange)->Selected());
    EXPECT_EQ(window.PageRangeTextField()->Text(), "2-3");
}

} // namespace
