#include "app/mainwindow/WorkWindow.h"

#include "platform/ModalRun.h"
#include "platform/SurfaceControl.h"
#include "platform/SurfaceHost.h"
#include "ui/controls/FlatUIProgressBar.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/widgets/FlatUIDialogPane.h"
#include "ui/widgets/FlatUILabel.h"

#include <algorithm>
#include <chrono>

namespace {

// The grey of the program's small progress windows.
constexpr std::uint32_t kBackColor = 0x00B0B0B0;

} // namespace

WorkWindow::WorkWindow(const RunningWork::Entry& record, const std::string& title, const std::string& text,
                       Stopping stopping)
    : mRecord(record), mStopping(stopping) {
    mWindow.SetTitle(title);
    mWindow.Resize(kWidth, kHeight);
    mWindow.SetFixedContentSize(kWidth, kHeight);
    mWindow.SetCloseButtonOnly();
    mRoot = FlatUIRoot::FlatUIRoot::Create(std::make_unique<platform::SurfaceControl>());
    mRoot->Host().EmbedWithin(mWindow, platform::Rect{0, 0, kWidth, kHeight});
    mPane = std::make_shared<FlatUIDialogPane>();
    mPane->SetBackColor(kBackColor);
    mPane->Reposition({0, 0, kWidth, kHeight});
    mRoot->AddChild(mPane);
    mText = std::make_shared<FlatUILabel>(text, 13, "");
    mText->SetMultiline(true);
    mText->SetTextColor(0x000000);
    mText->Reposition(kTextBounds);
    mPane->AddChild(mText);
    mBar = std::make_shared<FlatUIProgressBar>();
    mBar->Reposition(kBarBounds);
    mBar->SetMaximum(std::max(1, mRecord.Total()));
    mBar->SetValue(0);
    mPane->AddChild(mBar);
    // The work stops at its next whole file, never in the middle of one: the window stays until
    // it has.
    mWindow.OnCloseRequested = [this] {
        PressStop();
        return false;
    };
    mWindow.OnKeyDown = [this](const platform::KeyPress& key) {
        if (key.Named() != platform::KeyCodes::kEscape)
            return false;
        PressStop();
        return true;
    };
}

void WorkWindow::PressStop() {
    if (mStopping != Stopping::ByThePhotographer || mStopPressed)
        return;
    mStopPressed = true;
    mText->SetText(kStopping);
    mPane->Invalidate();
}

void WorkWindow::Follow() {
    mBar->SetMaximum(std::max(1, mRecord.Total()));
    mBar->SetValue(std::clamp(mRecord.Done(), 0, std::max(1, mRecord.Total())));
    mPane->Invalidate();
}

void WorkWindow::ShowUntil(const std::function<bool()>& done) {
    platform::ShowInFront(mWindow);
    while (!done()) {
        Follow();
        platform::RunDesktopEventsUntil(done, std::chrono::milliseconds(kFollowMilliseconds));
    }
    Follow();
    mWindow.OnCloseRequested = nullptr;
    mWindow.SetVisible(false);
}
