#include "ui/dialogs/FlatUIDialogWindow.h"

#include "core/types/FException.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/SurfaceControl.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/dialogs/FlatUIDialogPanelBase.h"
#include "ui/popups/OrvixPopupLayer.h"

#include <utility>

std::shared_ptr<FlatUIDialogWindow> FlatUIDialogWindow::Create(std::shared_ptr<FlatUIDialogPanelBase> panel) {
    if (!panel)
        throw FException("FlatUIDialogWindow: no dialog panel to show");
    std::shared_ptr<FlatUIDialogWindow> window(new FlatUIDialogWindow);
    window->Build(std::move(panel));
    return window;
}

void FlatUIDialogWindow::Build(std::shared_ptr<FlatUIDialogPanelBase> panel) {
    const int width = panel->Width();
    const int height = panel->Height();
    mWindow.SetTitle("");
    mWindow.SetFrameless(true);
    mWindow.Resize(width, height);
    mWindow.SetFixedContentSize(width, height);
    mFlatUI = FlatUIRoot::FlatUIRoot::Create(std::make_unique<platform::SurfaceControl>());
    mMainPanel = std::move(panel);
    mCloseRequestHandler =
        mMainPanel->CloseRequest().Add([weak = weak_from_this()](FlatUIDialogPanelBase& closing) {
            if (const auto self = weak.lock())
                self->HandleCloseRequest(closing);
        });
    mFlatUI->AddChild(mMainPanel);
    mFlatUI->Host().EmbedWithin(mWindow, {0, 0, width, height});
    // The desktop reports the host's new size only once the window shows; popups laid over the
    // panel before then take the top object's size.
    mFlatUI->Event_Resized();
}

FlatUIDialogWindow::~FlatUIDialogWindow() {
    // The creator may keep the panel: it no longer reaches this window.
    if (mMainPanel)
        mMainPanel->CloseRequest().Remove(mCloseRequestHandler);
}

void FlatUIDialogWindow::HandleCloseRequest(FlatUIDialogPanelBase& panel) {
    mResult = panel.Result();
    panel.Close();
    mWindow.Close();
}

void FlatUIDialogWindow::AddPopup(const std::shared_ptr<OrvixPopup>& popup) {
    mPopups.AddPopup(*mFlatUI, popup);
}

void FlatUIDialogWindow::ClosePopupLayer() {
    mPopups.ClosePopupLayer();
}

int FlatUIDialogWindow::WhereAmI() const {
    const int left = mWindow.Bounds().Left;
    const auto screens = platform::ScreenBounds();
    int found = 0;
    for (std::size_t i = 0; i < screens.size(); ++i)
        if (screens[i].Left <= left && left < screens[i].Left + screens[i].Width)
            found = static_cast<int>(i);
    return found;
}

void FlatUIDialogWindow::ShowModal() {
    platform::Dialogs().RunModal(mWindow);
}
