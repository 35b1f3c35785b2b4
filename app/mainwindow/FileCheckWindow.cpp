#include "app/mainwindow/FileCheckWindow.h"

#include "core/extensions/TextExtensions.h"
#include "platform/ModalRun.h"
#include "platform/SurfaceControl.h"
#include "ui/controls/FlatUIProgressBar.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/widgets/FlatUIDialogPane.h"
#include "ui/widgets/FlatUILabel.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

constexpr int kBarSteps = 1000;
// The grey of the program's small progress windows.
constexpr std::uint32_t kBackColor = 0x00B0B0B0;

} // namespace

FileCheckWindow::FileCheckWindow(const std::string& fileName) {
    mWindow.SetTitle(kTitle);
    mWindow.Resize(kWidth, kHeight);
    mWindow.SetFixedContentSize(kWidth, kHeight);
    mWindow.SetCloseButtonOnly();
    mRoot = FlatUIRoot::FlatUIRoot::Create(std::make_unique<platform::SurfaceControl>());
    mRoot->Host().EmbedWithin(mWindow, platform::Rect{0, 0, kWidth, kHeight});
    mPane = std::make_shared<FlatUIDialogPane>();
    mPane->SetBackColor(kBackColor);
    mPane->Reposition({0, 0, kWidth, kHeight});
    mRoot->AddChild(mPane);
    mText = std::make_shared<FlatUILabel>(Extensions::ReplaceFirst(kChecking, "{0}", fileName), 13, "");
    mText->SetMultiline(true);
    mText->SetTextColor(0x000000);
    mText->Reposition(kTextBounds);
    mPane->AddChild(mText);
    mBar = std::make_shared<FlatUIProgressBar>();
    mBar->Reposition(kBarBounds);
    mBar->SetMaximum(kBarSteps);
    mBar->SetValue(0);
    mPane->AddChild(mBar);
}

void FileCheckWindow::ShowUntil(const std::function<double()>& progress, const std::function<bool()>& done) {
    platform::ShowInFront(mWindow);
    while (!done()) {
        const double read = progress ? progress() : 0.0;
        mBar->SetValue(static_cast<int>(std::lround(std::clamp(read, 0.0, 1.0) * kBarSteps)));
        mPane->Invalidate();
        platform::RunDesktopEventsUntil(done, std::chrono::milliseconds(kFollowMilliseconds));
    }
    mBar->SetValue(kBarSteps);
    mWindow.SetVisible(false);
}

void FileCheckWindow::WaitForCheck(RunningWork& work, const std::string& fileName,
                                   const std::function<double()>& progress,
                                   const std::function<bool()>& done) {
    RunningWork::Note note;
    note.Kind = kRecordKind;
    note.Place = fileName;
    note.Total = kBarSteps;
    note.Words = Extensions::ReplaceFirst(kCheckingWork, "{0}", fileName);
    const auto record = work.Enter(std::move(note));
    FileCheckWindow window(fileName);
    window.ShowUntil(
        [&] {
            const double read = progress ? progress() : 0.0;
            record->Advance(static_cast<int>(std::lround(std::clamp(read, 0.0, 1.0) * kBarSteps)));
            return read;
        },
        done);
    record->Ended(true);
}

std::string FileCheckWindow::LeftUndoneLine(const RunningWork::Note& note) {
    const int percent = note.Total > 0 ? std::clamp(note.Done * 100 / note.Total, 0, 100) : 0;
    return Extensions::ReplaceFirst(Extensions::ReplaceFirst(kStoppedAtEnd, "{0}", note.Place), "{1}",
                                    std::to_string(percent));
}
