// The about box: what it shows, the pages its module pictures open, and its OK.
#include "app/HelpLinks.h"
#include "app/dashboard/AboutOrvixZudodaduPanel.h"
#include "platform/Picture.h"
#include "platform/WebBrowser.h"
#include "support/RecordingGraphicsContext.h"
#include "support/TestApplication.h"
#include "ui/assets/ChromePictures.h"
#include "ui/dialogs/FlatUIDialogWindow.h"
#include "ui/styled/CapsuleButton.h"
#include "ui/widgets/FlatUIImageButton.h"
#include "ui/widgets/FlatUILabel.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

class AboutPanelTest : public testing::Test {
protected:
    AboutPanelTest() {
        platform::SetURLHandlerForTesting([this](const std::string& url) { opened.push_back(url); });
    }
    ~AboutPanelTest() override { platform::SetURLHandlerForTesting(nullptr); }

    testsupport::TestApplication application;
    std::vector<std::string> opened;
};

} // namespace

TEST_F(AboutPanelTest, ItShowsTheVersionAndTheSignedInAccountOrThatNobodyIs) {
    const auto nobody = std::make_shared<AboutOrvixZudodaduPanel>("7.2.0 (Build 41)", "");
    EXPECT_EQ(nobody->UserName(), "Not logged in");
    EXPECT_EQ(nobody->Version(), "Version 7.2.0 (Build 41)");
    EXPECT_EQ(nobody->VersionLabel()->Bounds(), (platform::Rect{280, 90, 300, 30}));
    EXPECT_EQ(nobody->UserNameLabel()->Bounds(), (platform::Rect{30, 90, 360, 30}));
    const auto someone = std::make_shared<AboutOrvixZudodaduPanel>("7", "Anna.Smith@Example.com ");
    EXPECT_EQ(someone->UserName(), "Anna.Smith@Example.com ") << "as stored";
    EXPECT_EQ(someone->GDImage()->Top(), 340);
}

TEST_F(AboutPanelTest, EachModuleShowsItsShippedPictureWhichOpensItsVideoThenItsHelpPages) {
    const auto panel = std::make_shared<AboutOrvixZudodaduPanel>("7", "");
    struct Case {
        std::shared_ptr<FlatUIImageButton> button;
        std::shared_ptr<platform::Picture> picture;
        std::string video;
        std::string help;
    };
    for (const auto& c : {Case{panel->ABImage(), AssetLibrary::AB65(), HelpLinks::AlbumBuilderVideo(),
                               HelpLinks::AlbumBuilderHelp()},
                          Case{panel->BCImage(), AssetLibrary::BC65(), HelpLinks::BlogCollageVideo(),
                               HelpLinks::BlogCollageHelp()},
                          Case{panel->IBImage(), AssetLibrary::IB65(), HelpLinks::ImageBranderVideo(),
                               HelpLinks::ImageBranderHelp()},
                          Case{panel->GDImage(), AssetLibrary::GD65(), HelpLinks::GalleryZudodaduVideo(),
                               HelpLinks::GalleryZudodaduHelp()}}) {
        ASSERT_TRUE(c.picture) << "drawn by the build";
        ASSERT_TRUE(c.button->Original());
        EXPECT_EQ(c.button->Original()->Width(), c.picture->Width());
        EXPECT_EQ(c.button->Original()->Height(), c.picture->Height());
        opened.clear();
        panel->HandleProductButtonClicked(*c.button);
        EXPECT_EQ(opened, (std::vector<std::string>{c.video, c.help}));
    }
}

TEST_F(AboutPanelTest, OkClosesTheDialogAndTheUserLineIsFramed) {
    const auto panel = std::make_shared<AboutOrvixZudodaduPanel>("7", "");
    const auto window = FlatUIDialogWindow::Create(panel);
    EXPECT_EQ(panel->OkButton()->Width(), 120);
    testsupport::RecordingGraphicsContext g;
    g.width = AboutOrvixZudodaduPanel::kWidth;
    g.height = AboutOrvixZudodaduPanel::kHeight;
    panel->Paint({g, {}, 0, {}, {}});
    const std::function<bool(const testsupport::RecordingGraphicsContext&)> framed =
        [&](const auto& context) {
            for (const auto& call : context.CallsNamed("DrawRoundRect"))
                if (call.args == std::vector<int>{29, 80, 362, 50, 8, 8} && call.colour == 0x000000)
                    return true;
            for (const auto& clip : context.clips)
                if (framed(*clip))
                    return true;
            return false;
        };
    EXPECT_TRUE(framed(g));
    panel->OkButtonPressed(*panel->OkButton());
    EXPECT_TRUE(panel->Closed());
    EXPECT_FALSE(window->Result());
}
