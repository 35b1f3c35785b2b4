#pragma once
// The image import window: a small window over an import run (ImportRun) that shows the last
// file's thumbnail, its name, "k of n", a bar and the time left, repainted after every tick of the
// run, and ends the caller's modal run when the import ends. Cancel, Escape and closing it cancel
// the import after the file in hand; what was imported stays. Its controls are the flat toolkit's: the
// thumbnail in an ImageButton over the window, the labels, the bar and the Cancel button on a FlatUIRoot.
// Main thread only.
#include "app/ImportRun.h"
#include "platform/Window.h"

#include <memory>
#include <optional>

namespace platform {
class Picture;
class SurfaceControl;
} // namespace platform
namespace FlatUIRoot {
class FlatUIRoot;
}
class FlatUIDialogPane;
class FlatUILabel;
class FlatUIProgressBar;
class FlatUIPushButton;
class ImageButton;

namespace ImportWindow {

class ImportWindow {
public:
    inline static constexpr const char* KCancel = "Cancel";
    inline static constexpr const char* kImageImporter = "Image Importer";
    inline static constexpr int kWidth = 460;
    inline static constexpr int kHeight = 180;
    // The window's background, grey B0B0B0.
    inline static constexpr std::uint32_t kWindowBackColor = 0x00B0B0B0;

    ImportWindow(std::vector<platform::FolderItem> files, ImportRun::Behavior behavior, bool forceUpdate,
                 bool markAsFavourites);
    // A folder's direct entries in their listing order, or one file; favourites off.
    ImportWindow(const platform::FolderItem& item, ImportRun::Behavior behavior, bool forceUpdate);
    // The files of a drag (ImportRun::QueueOf); favourites off.
    ImportWindow(const platform::DragItem& drag, ImportRun::Behavior behavior, bool forceUpdate);
    // Asks for a folder and imports its entries; cancelling the chooser cancels the import.
    ImportWindow(ImportRun::Behavior behavior, bool forceUpdate);

    ImportRun& Run() { return mRun; }
    bool Cancelled() const { return mRun.Cancelled(); }
    // Shows the window and runs the event loop until the import has ended or the window was
    // closed; then tells what the import passed over, found damaged or named apart, when
    // anything (ImportSummary).
    void ShowModal();
    // The close box, or the caller closing it: the import ends as cancelled.
    void Close();
    // The Cancel button's action: the import ends as cancelled.
    void CancelButton_Action();

    // The controls' places in the window.
    inline static constexpr platform::Rect kProgImage{15, 15, 32, 32};
    inline static constexpr platform::Rect kVerbLabel{184, 42, 151, 25};
    inline static constexpr platform::Rect kCountLabel{340, 42, 107, 25};
    inline static constexpr platform::Rect kCurrentObjectLabel{184, 74, 244, 31};
    inline static constexpr platform::Rect kProgBar{184, 117, 256, 21};
    inline static constexpr platform::Rect kCancelButton{360, 150, 80, 20};
    inline static constexpr platform::Rect kTimeLeftLabel{184, 148, 170, 22};

    const std::shared_ptr<ImageButton>& ProgImage() const { return mProgImage; }
    const std::shared_ptr<FlatUILabel>& VerbLabel() const { return mVerbLabel; }
    const std::shared_ptr<FlatUILabel>& CountLabel() const { return mCountLabel; }
    const std::shared_ptr<FlatUILabel>& CurrentObjectLabel() const { return mCurrentObjectLabel; }
    const std::shared_ptr<FlatUILabel>& TimeLeftLabel() const { return mTimeLeftLabel; }
    const std::shared_ptr<FlatUIProgressBar>& ProgBar() const { return mProgBar; }
    const std::shared_ptr<FlatUIPushButton>& CancelButton() const { return mCancelButton; }
    // What the window's controls show on the screen now, painted afresh (the thumbnail aside).
    std::shared_ptr<platform::Picture> Shown();
    // Where the window stands on the desktop: shown, centred over the main window.
    platform::Rect Bounds() const { return mWindow.Bounds(); }

private:
    // Nothing: the chooser was cancelled.
    ImportWindow(const std::optional<platform::FolderItem>& folder, ImportRun::Behavior behavior,
                 bool forceUpdate);

    void MakeControls();
    // The run's verb, count, file name, progress and thumbnail onto the controls.
    void UpdateUI();
    void ShowCount(const std::string& text);

    ImportRun mRun;
    platform::Window mWindow;
    // Between ShowModal's showing the window and its hiding it.
    bool mShownModally = false;
    std::shared_ptr<FlatUIRoot::FlatUIRoot> mRoot;
    platform::SurfaceControl* mSurface = nullptr; // the root's host
    std::shared_ptr<FlatUIDialogPane> mPane;
    std::shared_ptr<ImageButton> mProgImage;
    std::shared_ptr<FlatUILabel> mVerbLabel;
    std::shared_ptr<FlatUILabel> mCountLabel;
    std::shared_ptr<FlatUILabel> mCurrentObjectLabel;
    std::shared_ptr<FlatUILabel> mTimeLeftLabel;
    std::shared_ptr<FlatUIProgressBar> mProgBar;
    std::shared_ptr<FlatUIPushButton> mCancelButton;
    // The thumbnail ProgImage shows, so an unchanged one is not copied again.
    std::shared_ptr<platform::Picture> mShownThumbnail;
};

} // namespace ImportWindow
