#include "app/EULAWindow.h"

#include "persistence/settings/SettingsManager.h"
#include "platform/Dialogs.h"
#include "platform/SurfaceControl.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/styled/CapsuleButton.h"
#include "ui/theme/UITheme.h"
#include "ui/widgets/FlatUILabel.h"

EULAWindow::EULAWindow() {
    mWindow.SetTitle(kTitle);
    mWindow.Resize(kSize.Width, kSize.Height);
    mWindow.SetFixedContentSize(kSize.Width, kSize.Height);
    // Moved by its title bar, but only the buttons close it.
    mWindow.SetCloseButtonOnly();
    mFlatUI = FlatUIRoot::FlatUIRoot::Create(std::make_unique<platform::SurfaceControl>());
    const auto top = mFlatUI->FlatUI();
    top->SetBackColor(0xFFFFFF);
    auto notice = std::make_shared<FlatUILabel>(kNotice, 14, "");
    notice->SetMultiline(true);
    notice->Reposition({40, 40, kSize.Width - 80, 200});
    mFlatUI->AddChild(notice);
    const auto addButton = [&](const char* caption, int left,
                               std::shared_ptr<v7Controls::CapsuleButtonStyle> style,
                               void (EULAWindow::*answer)()) {
        auto button = std::make_shared<v7Controls::CapsuleButton>(std::move(style));
        button->SetLabel(caption);
        button->SetWidth(120);
        button->SetLeft(left);
        button->SetTop(kSize.Height - 40 - button->Height());
        button->Action().Add([this, answer](v7Controls::Button&) { (this->*answer)(); });
        mFlatUI->AddChild(button);
    };
    addButton(kDisagree, kSize.Width - 300, UITheme::OrangeOutlineCapsuleStyle(0), &EULAWindow::Disagree);
    addButton(kAgree, kSize.Width - 160, UITheme::BlueCapsuleStyle(0), &EULAWindow::Agree);
    mFlatUI->Host().EmbedWithin(mWindow, {0, 0, kSize.Width, kSize.Height});
    mWindow.OnClosed = [this] { mClosed = true; };
}

EULAWindow::~EULAWindow() {
    mWindow.OnClosed = nullptr;
}

void EULAWindow::ShowModalWithin(platform::Window&) {
    platform::Dialogs().RunModal(mWindow);
}

void EULAWindow::Answer(bool accepted) {
    SettingsManager::Instance().SetPreference(kAcceptedPreference, Variant(accepted));
    mEulaAccepted = accepted;
    mWindow.Close();
}
