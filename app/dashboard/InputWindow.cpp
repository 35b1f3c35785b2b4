#include "app/dashboard/InputWindow.h"

#include "app/WindowHelpers.h"
#include "app/mainwindow/MainFrame.h"
#include "platform/Dialogs.h"
#include "platform/SurfaceHost.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/dialogs/WindowFace.h"
#include "ui/widgets/FlatUIPushButton.h"
#include "ui/widgets/FlatUITextField.h"

namespace {

constexpr platform::Colour kBackColor = 0xECECEC;

bool IsReturn(const KeyEvent& e) {
    const auto code = e.Named();
    return code == platform::KeyCodes::kReturn || code == '\n' || code == platform::KeyCodes::kEnter;
}

} // namespace

InputWindow::InputWindow(const std::string& title)
    : mInputField(std::make_shared<FlatUITextField>(false)),
      mOkButton(std::make_shared<FlatUIPushButton>(kOk)),
      mCancelButton(std::make_shared<FlatUIPushButton>(kCancel)) {
    // Return presses OK and Escape Cancel, as a window's default and cancel buttons do.
    auto face = WindowFace::Fill(mWindow, mFlatUI, title, kSize, kBackColor, [this](const KeyEvent& e) {
        if (IsReturn(e))
            OkButton_Action();
        else if (e.Named() == platform::KeyCodes::kEscape)
            CancelButton_Action();
        else
            return false;
        return true;
    });

    mInputField->Reposition({20, 14, 332, 22});
    face->AddChild(mInputField);
    mCancelButton->Reposition({180, 48, 80, 20});
    mCancelButton->Action().Add([this](FlatUIPushButton&) { CancelButton_Action(); });
    face->AddChild(mCancelButton);
    mOkButton->Reposition({272, 48, 80, 20});
    mOkButton->Action().Add([this](FlatUIPushButton&) { OkButton_Action(); });
    face->AddChild(mOkButton);
    mInputField->SetHasFocus(true);
    // Closed by its title bar: no answer was given.
    mWindow.OnClosed = [this] {
        if (!mConfirmed)
            mCanceled = true;
    };
}

InputWindow::~InputWindow() {
    mWindow.OnClosed = nullptr;
}

std::optional<std::string> InputWindow::Ask(const std::string& title) {
    InputWindow window(title);
    if (const auto main = MainFrame::Current())
        window.ShowModalWithin(main->Window());
    else
        platform::Dialogs().RunModal(window.mWindow);
    if (!window.Confirmed())
        return std::nullopt;
    return window.Text();
}

void InputWindow::SetText(const std::string& text) {
    mInputField->SetText(text);
    mInputField->Invalidate();
}

void InputWindow::ShowModalWithin(const platform::Window& parent) {
    const auto at = WindowHelpers::CentredIn(parent.Bounds(), kSize);
    mWindow.Move(at.X, at.Y);
    platform::Dialogs().RunModal(mWindow);
}

void InputWindow::OkButton_Action() {
    mText = mInputField->Text();
    mConfirmed = true;
    mWindow.Close();
}

void InputWindow::CancelButton_Action() {
    mCanceled = true;
    mWindow.Close();
}
