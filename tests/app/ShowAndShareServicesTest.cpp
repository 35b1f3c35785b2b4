// The slideshow as the program wires it: the image browser's slideshow button opens the slideshow
// options over the browser; Play plays the show in a window of its own, shown modally, which
// Escape closes; Save and Cancel play nothing. Either way the browser is left without the popup.
#include "app/App.h"
#include "app/EULAWindow.h"
#include "app/mainwindow/MainFrame.h"
#include "images/browser/ImageViewHostWindow.h"
#include "images/browser/ImagesHostPanel.h"
#include "model/project/Image.h"
#include "model/project/ProjectManager.h"
#include "persistence/databases/DatabaseManager.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Desktop.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "slideshow/options/SlideShowOptionsDialog.h"
#include "support/AppFixture.h"
#include "support/SyntheticInput.h"
#include "ui/popups/OrvixPopupLayer.h"
#include "ui/widgets/FlatUIImageButton.h"

#include <gtest/gtest.h>

#include <string>

namespace show_and_share_services_test {

class SlideshowLaunch : public testsupport::RegisteredAppTest {
protected:
    SlideshowLaunch() {
        // Two cameras, one file name.
        ProjectManager::ImageList images;
        for (const auto& [name, colour] : {std::pair<std::string, platform::Colour>{"IMG_0001.JPG", 0x336699},
                                           {"IMG_0001.JPG", 0x993333}}) {
            auto image = std::make_shared<Image>(PersistenceManager::Instance());
            image->SetFileName(name);
            image->SetOriginalWidth(6000);
            image->SetOriginalHeight(4000);
            auto proxy = platform::Picture::Create(600, 400, 32);
            proxy->Graphics()->SetForeColor(colour);
            proxy->Graphics()->FillRect(0, 0, 600, 400);
            image->SetProxyPicture(proxy);
            images.push_back(image);
        }
        ProjectManager::Instance().ImageRecords().SetImages(images);
        SettingsManager::Instance().SetPreference(EULAWindow::kAcceptedPreference, true);
        MainFrame::Instance();
        app.ShowImageBrowser(images, images.front());
    }
    ~SlideshowLaunch() override {
        if (const auto& browser = app.ImageBrowser())
            browser->Close();
        MainFrame::ReleaseInstance();
    }

    // The options the browser's slideshow button opened over it.
    std::shared_ptr<SlideShowOptionsDialog> PressSlideshowButton() {
        const auto& browser = app.ImageBrowser();
        if (!browser)
            return nullptr;
        const auto& button = browser->MainPanel()->SlideShowButton();
        button->Clicked().Raise(*button);
        const auto layer = browser->PopupLayer();
        return layer ? std::dynamic_pointer_cast<SlideShowOptionsDialog>(layer->CurrentPanel()) : nullptr;
    }
};

TEST_F(SlideshowLaunch, PlayShowsTheSlideshowInItsOwnWindowUntilEscape) {
    ASSERT_TRUE(app.ImageBrowser());
    const auto options = PressSlideshowButton();
    ASSERT_TRUE(options);
    const auto windowsBefore = platform::OpenWindows().size();

    bool shown = false;
    bool closedByEscape = false;
    dialogs->QueueModal([&] {
        shown = platform::OpenWindows().size() == windowsBefore + 1;
        testsupport::SyntheticInput::ModalWindow().PressKey(testsupport::SpecialKey::Escape);
        closedByEscape = testsupport::ProcessDesktopEventsUntil(
            [&] { return platform::OpenWindows().size() == windowsBefore; });
    });
    options->PlayButtonPressed();
    ASSERT_TRUE(testsupport::ProcessDesktopEventsUntil([&] { return !dialogs->ShownDialogs().empty(); }));
    EXPECT_TRUE(shown) << "the show has a window of its own";
    EXPECT_TRUE(closedByEscape);
    EXPECT_EQ(dialogs->ShownDialogs().size(), 1u);
    EXPECT_FALSE(app.ImageBrowser()->PopupLayer());
    EXPECT_FALSE(options->ValueDictionary.HasKey(SlideShowOptionsDialog::kActionKey));
}

TEST_F(SlideshowLaunch, SaveAndCancelPlayNothingAndCloseThePopup) {
    for (const bool save : {true, false}) {
        const auto options = PressSlideshowButton();
        ASSERT_TRUE(options) << save;
        if (save)
            options->SaveButtonPressed();
        else
            options->CancelButtonPressed();
        EXPECT_TRUE(testsupport::ProcessDesktopEventsUntil([&] { return !app.ImageBrowser()->PopupLayer(); }))
            << save;
        EXPECT_TRUE(dialogs->ShownDialogs().empty()) << save;
    }
}

} // namespace show_and_share_services_test
