#include "app/ImportWindow.h"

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
    mSurface.InvalidateAll();
}

} // namespace ImportWindow
