#include "ui/popups/PopupHost.h"

#include "ui/core/FlatUIRoot.h"

#include <utility>

std::shared_ptr<OrvixPopupLayer> PopupHost::PopupLayer() const {
    // A layer whose panel closed itself has closed too.
    return mPopupLayer && !mPopupLayer->Closed() ? mPopupLayer : nullptr;
}

void PopupHost::AddPopup(FlatUIRoot::FlatUIRoot& root, const std::shared_ptr<OrvixPopup>& popup) {
    if (const auto layer = PopupLayer()) {
        layer->ShowPanel(popup);
        return;
    }
    mPopupLayer = std::make_shared<OrvixPopupLayer>(popup);
    root.AddChild(mPopupLayer);
}

void PopupHost::ClosePopupLayer() {
    if (const auto layer = std::exchange(mPopupLayer, nullptr); layer && !layer->Closed())
        layer->Close();
}
