// The actual-size view's window on a real X server, where no window manager hands the keyboard
// to a window that opens: the calibration box it opens with takes the keys typed next, and a
// length shown in it takes what is typed after it.
#include "app/mainwindow/MainFrame.h"
#include "gallery/actualsize/ActualSizeView.h"
#include "gallery/actualsize/CalibrationPopup.h"
#include "gallery/actualsize/ClientViewWindow.h"
#include "gallery/data/WallData.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/SettingsManager.h"
#include "support/AppFixture.h"
#include "support/SyntheticInput.h"
#include "ui/widgets/FlatUINumberField.h"

#include <gtest/gtest.h>

namespace {

using GD::UI::ActualSizeView;

class ActualSizeWindowGL : public testsupport::AppWindowTest {
protected:
    ~ActualSizeWindowGL() override { ClientViewWindow::ClientViewWindow::CloseAll(); }
};

TEST_F(ActualSizeWindowGL, TheCalibrationBoxHasTheKeyboardOverTheMainWindow) {
    const auto frame = MainFrame::Instance();
    ASSERT_TRUE(testsupport::ProcessDesktopEventsUntil([&] { return frame->Window().IsActive(); }));
    // The wall's Actual Size button, with no calibration stored yet.
    const auto window = ActualSizeView::OpenInWindow(
        SettingsManager::Instance(), std::make_shared<GD::Data::WallData>(PersistenceManager::Instance()));
    const auto view = std::dynamic_pointer_cast<ActualSizeView>(window->Panel());
    ASSERT_TRUE(view && view->Calibrator());
    EXPECT_TRUE(testsupport::ProcessDesktopEventsUntil([&] { return window->IsActive(); }));
    EXPECT_FALSE(frame->Window().IsActive());
    testsupport::SyntheticInput input(ClientViewWindow::ClientViewWindow::kActualSizeView);
    EXPECT_TRUE(input.Type('4'));
    EXPECT_EQ(view->Calibrator()->InchesField()->Text(), "4");
    view->Calibrator()->OnDoneButton();
    EXPECT_EQ(view->Dpi(), 100);

    // Opened again from its Calibrate button, the box shows the length with the caret after it.
    view->OnCalibrateButton();
    ASSERT_TRUE(view->Calibrator());
    EXPECT_EQ(view->Calibrator()->InchesField()->Text(), "4.0");
    EXPECT_TRUE(input.Type('5'));
    EXPECT_EQ(view->Calibrator()->InchesField()->Text(), "4.05");
}

} // namespace
