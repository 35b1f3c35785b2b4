#pragma once
// The image browser's own window: modeless, resizable (not below 1200 x 600), with close,
// minimise and maximise buttons and an empty title, laid over the area it is given (the main
// window's). Its one flat interface root holds the images host panel, which follows the window's
// size; Escape, when nothing in the panel used it, closes the window. In-window popups show in a
// popup layer over the panel.
//
// Closing the window (Escape, the title bar or Close) closes the interface tree and then runs
// Closed once. The application keeps at most one such window (App::ShowImageBrowser).
// Made with Create; main thread only. Needs the GUI application.
#include "images/browser/ImagesHostPanel.h"
#include "platform/Geometry.h"
#include "platform/Window.h"
#include "ui/popups/PopupHost.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Image;
class OrvixPopup;
class ProjectManager;
namespace FlatUIRoot {
class FlatUIRoot;
}

namespace ImageViewHostWindow {

class ImageViewHostWindow : public std::enable_shared_from_this<ImageViewHostWindow> {
public:
    using ImageList = std::vector<std::shared_ptr<Image>>;

    inline static constexpr const char* kDialogTitle = "Image Review";
    static constexpr platform::Size kMinimumSize{1200, 600};
    static constexpr platform::Size kMaximumSize{10000, 10000};

    // The window over `area` (desktop pixels) with the images host panel for the images of the open
    // project of `projects` (which outlives the window), the start image (may be nothing), the
    // mode and the services of the layers above; shown at once.
    static std::shared_ptr<ImageViewHostWindow> Create(ProjectManager& projects, ImageList images,
                                                       std::shared_ptr<Image> startImage, int mode,
                                                       const platform::Rect& area,
                                                       ImagesHostPanel::Services services);
    ~ImageViewHostWindow();
    ImageViewHostWindow(const ImageViewHostWindow&) = delete;
    ImageViewHostWindow& operator=(const ImageViewHostWindow&) = delete;

    const std::shared_ptr<FlatUIRoot::FlatUIRoot>& FlatUI() const { return mFlatUI; }
    const std::shared_ptr<ImagesHostPanel>& MainPanel() const { return mMainPanel; }
    // The popup layer while one is open.
    std::shared_ptr<OrvixPopupLayer> PopupLayer() const { return mPopups.PopupLayer(); }

    // Places the window over the area (desktop pixels).
    void PlaceOver(const platform::Rect& area);
    platform::Rect Bounds() const { return mWindow.Bounds(); }
    platform::Size ContentSize() const { return mWindow.ContentSize(); }
    std::string Title() const { return mWindow.Title(); }
    // Shows the window, in front when it shows already.
    void Show() { mWindow.Show(); }
    bool IsVisible() const { return mWindow.IsVisible(); }
    void Close() { mWindow.Close(); }
    bool IsClosed() const { return mClosed; }

    // Shows the popup on the open layer in place of its panel, or opens a layer with it over
    // the panel.
    void AddPopup(const std::shared_ptr<OrvixPopup>& popup);
    // Closes and forgets the layer; nothing without one.
    void ClosePopupLayer();

    // The window's keys that the interface did not use: Escape closes the window.
    bool KeyDown(const platform::KeyPress& key);

    // Run once after the window has closed.
    std::function<void(ImageViewHostWindow&)> Closed;

private:
    ImageViewHostWindow(ProjectManager& projects, ImageList images, std::shared_ptr<Image> startImage,
                        int mode, const platform::Rect& area, ImagesHostPanel::Services services);
    void Event_Close();

    platform::Window mWindow;
    std::shared_ptr<FlatUIRoot::FlatUIRoot> mFlatUI;
    std::shared_ptr<ImagesHostPanel> mMainPanel;
    PopupHost mPopups;
    bool mClosed = false;
};

} // namespace ImageViewHostWindow
