#include "gallery/actualsize/ClientViewWindow.h"

#include "platform/MainThread.h"
#include "platform/SurfaceControl.h"
#include "ui/core/FlatUIObject.h"
#include "ui/core/FlatUIRoot.h"

#include <algorithm>

namespace ClientViewWindow {

namespace {

// Never destroyed: a window still open when the program ends must not be torn down after the
// desktop connection has gone (CloseAll closes them in order before that).
std::vector<std::shared_ptr<ClientViewWindow>>& OpenClientViewWindows() {
    static auto* open = new std::vector<std::shared_ptr<ClientViewWindow>>;
    return *open;
}

} // namespace

std::vector<std::shared_ptr<ClientViewWindow>> ClientViewWindow::OpenWindows() {
    return OpenClientViewWindows();
}

std::shared_ptr<ClientViewWindow> ClientViewWindow::Create(const std::shared_ptr<FlatUIObject>& panel,
                                                           Delegates<FlatUIObject&>& panelClose) {
    std::shared_ptr<ClientViewWindow> window(new ClientViewWindow());
    auto& w = window->mWindow;
    w.SetVisible(false);
    w.SetTitle(kActualSizeView);
    w.SetMinimumSize(kMinimumSize.Width, kMinimumSize.Height);
    w.SetMaximumSize(kMaximumSize.Width, kMaximumSize.Height);
    w.SetBackColor(0x000000);
    if (panel && panel->Width() > 0 && panel->Height() > 0)
        w.Resize(panel->Width(), panel->Height());
    else
        w.Resize(kDesignedSize.Width, kDesignedSize.Height);
    const auto size = w.ContentSize();
    window->mPanel = panel;
    window->mFlatUI = FlatUIRoot::FlatUIRoot::Create(std::make_unique<platform::SurfaceControl>());
    if (panel) {
        panel->SetWidth(size.Width);
        panel->SetHeight(size.Height);
    }
    // The interface takes the window's content size now rather than when the window first
    // reports it, so that the panel opens at its size; a panel locked to every edge (as the
    // actual-size view is) then follows the window.
    window->mFlatUI->FlatUI()->Reposition({0, 0, size.Width, size.Height});
    const std::weak_ptr<ClientViewWindow> weak = window;
    w.OnClosed = [weak] {
        if (const auto self = weak.lock())
            self->Closing(false);
    };
    OpenClientViewWindows().push_back(window);
    // Embedded first, so that the panel opens over the window's whole content.
    window->mFlatUI->Host().EmbedWithin(w, {0, 0, size.Width, size.Height});
    if (panel) {
        // The panel opens here.
        window->mFlatUI->AddChild(panel);
        panelClose.Add([weak](FlatUIObject&) {
            if (const auto self = weak.lock())
                self->Closing(true);
        });
    }
    return window;
}

void ClientViewWindow::CloseAll() {
    for (const auto& window : OpenWindows())
        window->Close();
}

ClientViewWindow::~ClientViewWindow() {
    mWindow.OnClosed = nullptr;
}

void ClientViewWindow::Close() {
    Closing(false);
}

void ClientViewWindow::Closing(bool panelClosing) {
    if (mClosed)
        return;
    mClosed = true;
    // Kept until both are closed, however the closing began, and let go of only after the
    // desktop's closing of the window has returned.
    const auto self = shared_from_this();
    std::erase(OpenClientViewWindows(), self);
    platform::PostToMainThread([self] {});
    // A panel that is closing goes on by itself.
    if (mPanel && !panelClosing && !mPanel->Closed())
        mPanel->Close();
    mWindow.Close();
}

} // namespace ClientViewWindow
