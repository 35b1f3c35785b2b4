#include "app/ImportWindow.h"

#include "platform/Dialogs.h"
#include "platform/Graphics.h"
#include "platform/MainThread.h"
#include "platform/Picture.h"

#include <algorithm>
#include <chrono>

namespace ImportWindow {
namespace {

constexpr int kLabelLeft = 184;
constexpr int kBarTop = 117;
constexpr int kBarWidth = 256;
constexpr int kBarHeight = 21;

} // namespace

// Shows the face last drawn and hands Escape to the window.
class ImportWindow::FaceClient : public platform::PassiveSurfaceClient {
public:
    explicit FaceClient(ImportWindow& window) : mWindow(window) {}
    void Event_Resized() override {}
    std::shared_ptr<const platform::Picture> Event_Paint(const std::vector<platform::Rect>&,
                                                         double) override {
        return mWindow.mFace;
    }
    bool Event_KeyDown(const std::string& key, platform::ModifierKeys) override {
        return !key.empty() && mWindow.KeyDown(key.front());
    }
    bool Event_MouseDown(platform::Point position, bool) override {
        mWindow.MouseDown(position);
        return false;
    }

private:
    ImportWindow& mWindow;
};

ImportWindow::ImportWindow(std::vector<platform::FolderItem> files, ImportRun::Behavior behavior,
                           bool forceUpdate, bool markAsFavourites)
    : mRun(std::move(files), behavior, forceUpdate, markAsFavourites) {
    mWindow.SetTitle(kImageImporter);
    mWindow.Resize(kWidth, kHeight);
    mFaceClient = std::make_shared<FaceClient>(*this);
    mSurface.SetClient(mFaceClient);
    mSurface.EmbedWithin(mWindow, platform::Rect{0, 0, kWidth, kHeight});
    mRun.OnChanged = [this] { Redraw(); };
    mRun.OnFinished = [this] { mWindow.SetVisible(false); };
    mWindow.OnClosed = [this] { mRun.Close(); };
    Redraw();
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
    mWindow.Show();
    while (!mRun.IsFinished())
        platform::RunEventsUntil([this] { return mRun.IsFinished(); }, std::chrono::seconds(1));
}

void ImportWindow::Close() {
    mRun.Close();
    mWindow.Close();
}

void ImportWindow::MouseDown(platform::Point position) {
    if (kCancelButton.Contains(position))
        mRun.Cancel();
}

bool ImportWindow::KeyDown(char key) {
    if (key == kEscape)
        mRun.Cancel();
    return false;
}

void ImportWindow::Redraw() {
    // Kept to the face alone: the thumbnail on the left, the verb and the count, the file name,
    // and the bar of files handled.
    mFace = platform::Picture::Create(kWidth, kHeight);
    auto g = mFace->Graphics();
    g->SetForeColor(kWindowBackColor);
    g->FillRect(0, 0, kWidth, kHeight);
    if (const auto& thumbnail = mRun.Thumbnail())
        g->DrawPicture(*thumbnail, 15, 15);
    g->SetForeColor(0x00000000);
    g->SetTextSize(18);
    g->DrawString(mRun.Verb(), kLabelLeft, 60);
    g->DrawString(mRun.CountText(), 340, 60);
    g->DrawString(mRun.CurrentFileName(), kLabelLeft, 95);
    g->DrawRect(kLabelLeft, kBarTop, kBarWidth, kBarHeight);
    const int maximum = std::max(1, mRun.ProgressMaximum());
    g->FillRect(kLabelLeft, kBarTop, kBarWidth * std::min(mRun.Progress(), maximum) / maximum, kBarHeight);
    g->SetForeColor(0x00F0F0F0);
    g->FillRect(kCancelButton.Left, kCancelButton.Top, kCancelButton.Width, kCancelButton.Height);
    g->SetForeColor(0x00000000);
    g->DrawRect(kCancelButton.Left, kCancelButton.Top, kCancelButton.Width, kCancelButton.Height);
    g->SetTextSize(12);
    g->DrawString(KCancel, kCancelButton.Left + 20, kCancelButton.Top + 15);
    mSurface.InvalidateAll();
}

} // namespace ImportWindow
