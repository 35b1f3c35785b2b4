#pragma once
// The image import window: a small window over an import run (ImportRun) that shows the last
// file's thumbnail, its name, "k of n" and a bar, and ends the caller's modal run when the import
// ends. Closing it cancels the import. Its face is drawn here as one picture, until the flat
// toolkit's progress bar takes its place. Main thread only.
#include "app/ImportRun.h"
#include "platform/SurfaceControl.h"
#include "platform/Window.h"

#include <memory>
#include <optional>

namespace platform {
class Picture;
}

namespace ImportWindow {

class ImportWindow {
public:
    inline static constexpr const char* KCancel = "Cancel";
    inline static constexpr const char* kImageImporter = "Image Importer";
    inline static constexpr int kWidth = 460;
    inline static constexpr int kHeight = 180;
    // The window's background, grey B0B0B0.
    inline static constexpr std::uint32_t kWindowBackColor = 0x00B0B0B0;
    inline static constexpr char kEscape = 27;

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
    // closed.
    void ShowModal();
    // The close box, or the caller closing it: the import ends as cancelled.
    void Close();
    // Escape cancels; no key is consumed.
    bool KeyDown(char key);
    // A press on the face: the Cancel button's cancels.
    void MouseDown(platform::Point position);

    // The Cancel button's place on the face.
    inline static constexpr platform::Rect kCancelButton{360, 150, 80, 20};
    // The window's content as last drawn.
    const std::shared_ptr<platform::Picture>& Face() const { return mFace; }
    // What the window shows on the screen now, painted afresh.
    std::shared_ptr<platform::Picture> Shown() { return mSurface.Grab(); }

private:
    // Nothing: the chooser was cancelled.
    ImportWindow(const std::optional<platform::FolderItem>& folder, ImportRun::Behavior behavior,
                 bool forceUpdate);

    class FaceClient;
    void Redraw();

    ImportRun mRun;
    platform::Window mWindow;
    platform::SurfaceControl mSurface;
    std::shared_ptr<FaceClient> mFaceClient;
    std::shared_ptr<platform::Picture> mFace;
};

} // namespace ImportWindow
