// A wizard over the main window on a real X server: the frame darkens the whole window, the
// panel shows centred over it with its header band and page, and both follow the window's size.
#include "album/wizard/AlbumWizard.h"
#include "album/wizard/WizardMainPanel.h"
#include "app/mainwindow/MainFrame.h"
#include "imaging/drawing/FlatGLSurface.h"
#include "modules/framework/MainTopBar.h"
#include "modules/wizard/WizardBase.h"
#include "modules/wizard/WizardStepBase.h"
#include "modules/wizard/WizardStepButton.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Picture.h"
#include "support/AppFixture.h"
#include "support/SyntheticInput.h"
#include "ui/core/FlatUIRoot.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class WizardWindowGL : public testsupport::AppWindowTest {
protected:
    // Each channel of the colour within `tolerance` of the expected one.
    static bool Near(platform::Colour actual, platform::Colour expected, int tolerance = 3) {
        for (const int shift : {0, 8, 16})
            if (std::abs(static_cast<int>((actual >> shift) & 0xFF) -
                         static_cast<int>((expected >> shift) & 0xFF)) > tolerance)
                return false;
        return true;
    }
};

TEST_F(WizardWindowGL, TheFrameDarkensTheWindowAndCentresThePanel) {
    const auto frame = MainFrame::Instance();
    testsupport::ProcessDesktopEventsUntil(
        [&] { return frame->GLSurface()->Width() == frame->ContentSize().Width; });
    auto step = std::make_shared<WizardStepBase>();
    step->SetName("First step");
    const auto wizard =
        std::make_shared<WizardBase>("A Wizard", WizardMainPanelBase::StepArray{step}, std::any(), nullptr);
    frame->FlatUI()->FlatUI()->AddChild(wizard);

    const auto size = frame->ContentSize();
    const auto& panel = *wizard->MainPanel();
    EXPECT_EQ(wizard->Bounds(), (platform::Rect{0, 0, size.Width, size.Height}));
    EXPECT_EQ(panel.Left(), static_cast<int>(size.Width / 2.0 - 410));
    EXPECT_EQ(panel.Top(), static_cast<int>(size.Height / 2.0 - 345));

    const auto shown = frame->GLSurface()->Control().Grab();
    ASSERT_TRUE(shown);
    if (const char* keep = std::getenv("ORVIX_KEEP_WIZARD_FRAME"))
        shown->Save(platform::FolderItem(keep), platform::Picture::FileFormat::PNG);
    // Black at transparency 0x20 leaves an eighth of what lies beneath.
    EXPECT_TRUE(Near(shown->Pixel(5, MainTopBar::kHeight + 5), 0x202020))
        << std::hex << shown->Pixel(5, MainTopBar::kHeight + 5);
    EXPECT_TRUE(Near(shown->Pixel(5, 5), 0x060606)) << std::hex << shown->Pixel(5, 5);
    EXPECT_TRUE(Near(shown->Pixel(panel.Left() + 100, panel.Top() + 5), WizardMainPanelBase::kHeaderColor));
    EXPECT_TRUE(Near(shown->Pixel(panel.Left() + 600, panel.Top() + 300), WizardStepBase::kPageColor));
    EXPECT_TRUE(Near(shown->Pixel(panel.Left() - 20, panel.Top() + 300), 0x202020));
}

TEST_F(WizardWindowGL, TheNewAlbumWizardOpensOverTheWindowWithItsStepList) {
    const auto frame = MainFrame::Instance();
    testsupport::ProcessDesktopEventsUntil(
        [&] { return frame->GLSurface()->Width() == frame->ContentSize().Width; });
    const auto& open = frame->MainNavBar()->GetServices().OpenAlbumWizard;
    ASSERT_TRUE(open) << "the application registers the album wizard";
    auto& top = *frame->FlatUI()->FlatUI();
    open(top, nullptr, false, [](const MainTopBar::AlbumWizardResult&) {});
    const auto wizard = std::dynamic_pointer_cast<AlbumWizard>(top.Children().back());
    ASSERT_TRUE(wizard);

    const auto& panel = wizard->AlbumPanel();
    const auto& list = *panel.StepList();
    ASSERT_FALSE(list.StepButtons().empty());
    EXPECT_EQ(list.StepButtons()[0]->Name(), "Album Type");
    const auto shown = frame->GLSurface()->Control().Grab();
    ASSERT_TRUE(shown);
    if (const char* keep = std::getenv("ORVIX_KEEP_ALBUM_WIZARD"))
        shown->Save(platform::FolderItem(keep), platform::Picture::FileFormat::PNG);
    const int listLeft = panel.Left() + list.Left();
    const int listTop = panel.Top() + list.Top();
    // The current step's row, then a white column below the rows.
    EXPECT_TRUE(Near(shown->Pixel(listLeft + 200, listTop + 5), list.ActiveBackground()));
    EXPECT_TRUE(Near(shown->Pixel(listLeft + 100, listTop + 400), 0xFFFFFF));
    EXPECT_TRUE(Near(shown->Pixel(panel.Left() - 20, panel.Top() + 300), 0x202020));
}

} // namespace
