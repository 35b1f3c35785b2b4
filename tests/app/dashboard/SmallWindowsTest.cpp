// The small windows of the dashboard's family: the one-line text question and the copy list of
// image file names.
#include "app/dashboard/InputWindow.h"
#include "app/dashboard/LightroomCopyList.h"
#include "model/project/Image.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/SurfaceHost.h"
#include "support/FakeClipboard.h"
#include "support/ScriptedDialogs.h"
#include "support/SyntheticInput.h"
#include "support/TestApplication.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/widgets/FlatUIMultiLineTextField.h"
#include "ui/widgets/FlatUITextField.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class SmallWindowsTest : public testing::Test {
protected:
    static std::shared_ptr<Image> Named(const std::string& fileName) {
        return std::make_shared<Image>(PersistenceManager::Instance(), nullptr, fileName, "/photos",
                                       std::nullopt);
    }
    static void Type(FlatUIRoot::FlatUIRoot& root, const std::string& key, platform::ModifierKeys held = {}) {
        root.Event_KeyDown({key, held});
    }

    testsupport::TestApplication application;
    testsupport::ScopedDialogs dialogs;
    testsupport::ScopedFakeClipboard clipboard;
};

} // namespace

TEST_F(SmallWindowsTest, TheInputWindowHandsOverTheTextOnlyWhenConfirmed) {
    {
        InputWindow window("Enter a name for the room");
        EXPECT_EQ(window.Title(), "Enter a name for the room");
        window.SetText("Living room");
        EXPECT_EQ(window.InputField()->Text(), "Living room");
        EXPECT_EQ(window.Text(), "") << "a starting text is not an answer";
        Type(*window.FlatUI(), std::string(1, platform::KeyCodes::kReturn));
        EXPECT_FALSE(window.Canceled());
        EXPECT_EQ(window.Text(), "Living room");
    }
    {
        InputWindow window("Enter name for new Blog Collage");
        window.InputField()->SetText("typed");
        Type(*window.FlatUI(), std::string(1, platform::KeyCodes::kEscape));
        EXPECT_TRUE(window.Canceled());
        EXPECT_EQ(window.Text(), "");
    }
    {
        InputWindow window("Enter name for new Image Brander");
        window.OkButton_Action();
        EXPECT_FALSE(window.Canceled());
        EXPECT_EQ(window.Text(), "") << "an empty text is returned as it is";
    }
}

TEST_F(SmallWindowsTest, AskingAnswersTheConfirmedTextAndNothingForAWindowClosedOtherwise) {
    dialogs->QueueModal([] {
        testsupport::SyntheticInput input("Enter a name for the room");
        for (const char c : std::string("Den"))
            input.Type(c);
        input.PressKey(testsupport::SpecialKey::Return);
    });
    EXPECT_EQ(InputWindow::Ask("Enter a name for the room"), "Den");
    dialogs->QueueModal([] {}); // closed without an answer
    EXPECT_EQ(InputWindow::Ask("Enter a name for the room"), std::nullopt);
    EXPECT_EQ(InputWindow::Ask("Enter a name for the room"), std::nullopt) << "no screen to ask on";
}

TEST_F(SmallWindowsTest, TheCopyListNamesEachFileOnceWithoutItsLastSuffixSorted) {
    struct Case {
        std::vector<std::string> files;
        std::string text;
    };
    for (const auto& c :
         {Case{{}, ""}, Case{{"C.jpg", "A.jpg", "B.jpg"}, "A,B,C"}, Case{{"A.jpg", "A.tif", "A.jpg"}, "A"},
          Case{{"Beach.Day.jpg"}, "Beach.Day"}, Case{{"Scan"}, "Scan"}, Case{{"x.jpg.jpg"}, "x.jpg"}}) {
        std::vector<std::shared_ptr<Image>> images{nullptr};
        for (const auto& file : c.files)
            images.push_back(Named(file));
        EXPECT_EQ(LightroomCopyList::CopyListText(images), c.text) << (c.files.empty() ? "" : c.files[0]);
    }
}

TEST_F(SmallWindowsTest, TheCopyListStartsSelectedAndCopiesAllOrTheSelection) {
    LightroomCopyList window({Named("B.jpg"), Named("A.jpg"), Named("C.jpg")});
    EXPECT_EQ(window.Title(), "Lightroom Copy List");
    EXPECT_EQ(window.CopyArea()->Text(), "A,B,C");
    EXPECT_EQ(window.CopyArea()->SelText(), "A,B,C");
    EXPECT_TRUE(window.CopyIsDefault());

    window.CopyArea()->SetSelStart(2);
    window.CopyArea()->SetSelLength(1);
    Type(*window.FlatUI(), "c", {.Command = true});
    EXPECT_EQ(clipboard->text, "B") << "the shortcut copies the selection";
    EXPECT_FALSE(window.CopyIsDefault());

    window.CopyArea()->SetSelLength(0);
    window.CopyButton_Action();
    EXPECT_EQ(clipboard->text, "A,B,C") << "the button copies everything";
    Type(*window.FlatUI(), "x", {.Command = true});
    EXPECT_EQ(window.CopyArea()->Text(), "A,B,C") << "the list cannot be edited";
}
