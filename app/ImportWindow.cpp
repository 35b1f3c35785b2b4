#include "app/ImportWindow.h"

#include "core/events/EventManager.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/ModalRun.h"
#include "platform/Picture.h"
#include "platform/SurfaceControl.h"
#include "platform/SurfaceHost.h"
#include "ui/controls/FlatUIProgressBar.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/widgets/FlatUIDialogPane.h"
#include "ui/widgets/FlatUILabel.h"
#include "ui/widgets/FlatUIPushButton.h"
#include "ui/widgets/ImageButton.h"

#include <algorithm>
#include <chrono>
#include <string>

namespace ImportWindow {
namespace {

constexpr double kLabelTextSize = 18;
// The smallest size a count wider than its place is set in.
constexpr double kSmallestCountTextSize = 10;
constexpr double kTimeLeftTextSize = 12;

std::shared_ptr<FlatUILabel> MakeLabel(FlatUIObject& pane, const std::string& text,
                                       double size = kLabelTextSize) {
    auto label = std::make_shared<FlatUILabel>(text, size, "");
    label->SetTextUnit(FontUnits::Point);
    label->SetTextColor(0x000000);
    pane.AddChild(label);
    return label;
}

} // namespace

ImportWindow::ImportWindow(std::vector<platform::FolderItem> files, ImportRun::Behavior behavior,
                           bool forceUpdate, bool markAsFavourites)
    : mRun(std::move(files), behavior, forceUpdate, markAsFavourites) {
    mWindow.SetTitle(kImageImporter);
    mWindow.Resize(kWidth, kHeight);
    mWindow.SetFixedContentSize(kWidth, kHeight);
    mWindow.SetCloseButtonOnly();
    MakeControls();
    mRun.OnChanged = [this] { UpdateUI(); };
    // Shown modally, the window goes once ShowModal has held it up for the start delay.
    mRun.OnFinished = [this] {
        if (!mShownModally)
            mWindow.SetVisible(false);
    };
    mWindow.OnClosed = [this] { mRun.Close(); };
    // Escape cancels wherever the window's focus is, the key left to others.
    mWindow.OnKeyDown = [this](const platform::KeyPress& key) {
        if (key.Named() == platform::KeyCodes::kEscape)
            mRun.Cancel();
        return false;
    };
    UpdateUI();
}

void ImportWindow::MakeControls() {
    auto surface = std::make_unique<platform::SurfaceControl>();
    mSurface = surface.get();
    mRoot = FlatUIRoot::FlatUIRoot::Create(std::move(surface));
    mRoot->Host().EmbedWithin(mWindow, platform::Rect{0, 0, kWidth, kHeight});
    mPane = std::make_shared<FlatUIDialogPane>();
    mPane->SetBackColor(kWindowBackColor);
    mPane->Reposition({0, 0, kWidth, kHeight});
    mRoot->AddChild(mPane);

    mVerbLabel = MakeLabel(*mPane, ImportRun::kImportingImage);
    mCountLabel = MakeLabel(*mPane, "0 of 0");
    mCurrentObjectLabel = MakeLabel(*mPane, "FileName");
    mTimeLeftLabel = MakeLabel(*mPane, "", kTimeLeftTextSize);
    mProgBar = std::make_shared<FlatUIProgressBar>();
    mProgBar->Reposition(kProgBar);
    mProgBar->SetMaximum(100);
    mPane->AddChild(mProgBar);
    mCancelButton = std::make_shared<FlatUIPushButton>(KCancel);
    mCancelButton->Reposition(kCancelButton);
    mCancelButton->Action().Add([this](FlatUIPushButton&) { CancelButton_Action(); });
    mPane->AddChild(mCancelButton);
    mPane->SetCancelButton(mCancelButton);

    // Over the root, which was placed first.
    mProgImage = ImageButton::Create();
    mProgImage->Host().EmbedWithin(mWindow, kProgImage);
}

ImportWindow::ImportWindow(const platform::FolderItem& item, ImportRun::Behavior behavior, bool forceUpdate)
    : ImportWindow(ImportRun::QueueOf(item), behavior, forceUpdate, false) {}

ImportWindow::ImportWindow(const platform::DragItem& drag, ImportRun::Behavior behavior, bool forceUpdate)
    : ImportWindow(ImportRun::QueueOf(drag), behavior, forceUpdate, false) {}

namespace {
std::optional<platform::FolderItem> ChosenFolder() {
    const auto chosen = platform::Dialogs().ChooseFolder(ImportWindow::kImageImporter, std::string());
    if (!chosen)
        return std::nullopt;
    return platform::FolderItem(std::filesystem::path(*chosen));
}
} // namespace

ImportWindow::ImportWindow(ImportRun::Behavior behavior, bool forceUpdate)
    : ImportWindow(ChosenFolder(), behavior, forceUpdate) {}

ImportWindow::ImportWindow(const std::optional<platform::FolderItem>& folder, ImportRun::Behavior behavior,
                           bool forceUpdate)
    : ImportWindow(folder ? ImportRun::QueueOf(*folder) : std::vector<platform::FolderItem>(), behavior,
                   forceUpdate, false) {
    if (!folder)
        mRun.Cancel();
}

void ImportWindow::ShowModal() {
    if (mRun.IsFinished())
        return;
    // The program's other windows take no input meanwhile; this one repaints and answers
    // between the run's ticks.
    platform::ShowInFront(mWindow);
    mShownModally = true;
    const auto seenUntil =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(ImportRun::kStartDelay);
    // Escape reaches the Cancel button through the controls' surface.
    mRoot->TakeFocus();
    while (!mRun.IsFinished()) {
        platform::RunDesktopEventsUntil(
            [this] { return mRun.IsFinished() || platform::Application::QuitRequested(); },
            std::chrono::seconds(1));
        // The program is ending: the import ends at the photograph in hand, keeping what came in.
        if (platform::Application::QuitRequested())
            mRun.Close();
    }
    // The views hear of the photographs stored now rather than at the event bus's next tick, up
    // to half a second away: the summary below would otherwise cover views that do not show them
    // yet.
    if (auto* bus = EventManager::Current())
        bus->ProcessAsyncQueue();
    // An import of a few files is over before the start delay: its photographs are in, and the
    // window stays up with its last count until the delay has passed, seen rather than flashed.
    const auto left = seenUntil - std::chrono::steady_clock::now();
    if (left > std::chrono::steady_clock::duration::zero() && !platform::Application::QuitRequested())
        platform::RunDesktopEventsUntil([] { return platform::Application::QuitRequested(); },
                                        std::chrono::ceil<std::chrono::milliseconds>(left));
    mShownModally = false;
    mWindow.SetVisible(false);
    // A program that is ending waits for no answer; what it left of the import is in the record
    // of running work for the next start.
    if (platform::Application::QuitRequested())
        return;
    // Files passed over, damaged or named apart are told before the photographer goes on, and so
    // is how much of a cancelled import came in.
    if (const auto& summary = mRun.Summary();
        summary.HasNews() || (summary.Cancelled && summary.Imported > 0))
        platform::Dialogs().ShowMessage(summary.Message(), summary.Explanation());
}

void ImportWindow::Close() {
    mRun.Close();
    mWindow.Close();
}

void ImportWindow::CancelButton_Action() {
    mRun.Cancel();
}

std::shared_ptr<platform::Picture> ImportWindow::Shown() {
    return mSurface->Grab();
}

void ImportWindow::ShowCount(const std::string& text) {
    if (text == mCountLabel->Text())
        return;
    // A count wider than its place at the labels' size ("9530 of 10000") is set smaller until it
    // fits, every digit shown, rather than cut at the window's edge.
    double size = kLabelTextSize;
    mCountLabel->SetFontSize(size);
    mCountLabel->SetTextWithin(text, kCountLabel);
    while (mCountLabel->GetTextWidth() > kCountLabel.Width && size > kSmallestCountTextSize) {
        mCountLabel->SetFontSize(--size);
        mCountLabel->SetTextWithin(text, kCountLabel);
    }
}

void ImportWindow::UpdateUI() {
    mVerbLabel->SetTextWithin(mRun.Verb(), kVerbLabel);
    ShowCount(mRun.CountText());
    mCurrentObjectLabel->SetTextWithin(mRun.CurrentFileName(), kCurrentObjectLabel);
    mTimeLeftLabel->SetTextWithin(ImportRun::TimeLeftText(mRun.TimeLeft()), kTimeLeftLabel);
    mProgBar->SetMaximum(mRun.ProgressMaximum());
    mProgBar->SetValue(mRun.Progress());
    mPane->Invalidate();
    const auto& thumbnail = mRun.Thumbnail();
    if (thumbnail && thumbnail != mShownThumbnail) {
        // The picture control takes the thumbnail's size.
        mProgImage->Host().EmbedWithin(mWindow, platform::Rect{kProgImage.Left, kProgImage.Top,
                                                               thumbnail->Width(), thumbnail->Height()});
        mProgImage->SetButtonImage(*thumbnail);
    }
    mShownThumbnail = thumbnail;
}

} // namespace ImportWindow
