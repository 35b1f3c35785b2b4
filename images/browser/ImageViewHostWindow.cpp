#include "images/browser/ImageViewHostWindow.h"

#include "images/browser/ImagesHostPanel.h"
#include "platform/SurfaceControl.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/popups/OrvixPopup.h"
#include "ui/popups/OrvixPopupLayer.h"

#include <algorithm>

namespace ImageViewHostWindow {

std::shared_ptr<ImageViewHostWindow> ImageViewHostWindow::Create(ProjectManager& projects, ImageList images,
                                                                 std::shared_ptr<Image> startImage, int mode,
                                                                 const platform::Rect& area,
                                                                 ImagesHostPanel::Services services) {
    std::shared_ptr<ImageViewHostWindow> window(new ImageViewHostWindow(
        projects, std::move(images), std::move(startImage), mode, area, std::move(services)));
    const std::weak_ptr<ImageViewHostWindow> weak = window;
    // The close box, Escape and Close all end here; a window already gone is not reached.
    window->mWindow.OnClosed = [weak] {
        if (const auto self = weak.lock())
            self->Event_Close();
    };
    window->mWindow.OnKeyDown = [weak](const platform::KeyPress& key) {
        const auto self = weak.lock();
        return self && self->KeyDown(key);
    };
    // The panel follows the window: the root's top object spans the host, which keeps to the
    // window's edges.
    window->mFlatUI->FlatUI()->Resized().Add([weak](FlatUIObject& top) {
        const auto self = weak.lock();
        if (!self || !self->mMainPanel)
            return;
        self->mMainPanel->SetHeight(top.Height());
        self->mMainPanel->SetWidth(top.Width());
        self->mMainPanel->Invalidate();
    });
    window->mWindow.Show();
    return window;
}

ImageViewHostWindow::ImageViewHostWindow(ProjectManager& projects, ImageList images,
                                         std::shared_ptr<Image> startImage, int mode,
                                         const platform::Rect& area, ImagesHostPanel::Services services) {
    mWindow.SetVisible(false);
    mWindow.SetTitle("");
    mWindow.SetMinimumSize(kMinimumSize.Width, kMinimumSize.Height);
    mWindow.SetMaximumSize(kMaximumSize.Width, kMaximumSize.Height);
    PlaceOver(area);
    const auto size = mWindow.ContentSize();
    mFlatUI = FlatUIRoot::FlatUIRoot::Create(std::make_unique<platform::SurfaceControl>());
    mMainPanel = std::make_shared<ImagesHostPanel>(projects, std::move(images), std::move(startImage), mode,
                                                   std::move(services));
    mMainPanel->SetHeight(size.Height);
    mMainPanel->SetWidth(size.Width);
    // The panel opens here, lays out its strip and shows its first view.
    mFlatUI->AddChild(mMainPanel);
    mFlatUI->Host().EmbedWithin(mWindow, {0, 0, size.Width, size.Height});
}

ImageViewHostWindow::~ImageViewHostWindow() {
    mWindow.OnClosed = nullptr;
    mWindow.OnKeyDown = nullptr;
}

void ImageViewHostWindow::PlaceOver(const platform::Rect& area) {
    mWindow.Resize(std::max(area.Width, kMinimumSize.Width), std::max(area.Height, kMinimumSize.Height));
    mWindow.Move(area.Left, area.Top);
}

bool ImageViewHostWindow::KeyDown(const platform::KeyPress& key) {
    if (key.Named() != platform::KeyCodes::kEscape)
        return false;
    Close();
    return true;
}

void ImageViewHostWindow::Event_Close() {
    if (mClosed)
        return;
    mClosed = true;
    if (Closed)
        Closed(*this);
}

void ImageViewHostWindow::AddPopup(const std::shared_ptr<OrvixPopup>& popup) {
    mPopups.AddPopup(*mFlatUI, popup);
}

void ImageViewHostWindow::ClosePopupLayer() {
    mPopups.ClosePopupLayer();
}

} // namespace ImageViewHostWindow
