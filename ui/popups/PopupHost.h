#pragma once
// What a window that shows popups holds: its popup layer, made with the first panel over the
// window's flat interface and forgotten when closed, by the window or by its own panel.
#include "ui/popups/OrvixPopupLayer.h"

#include <memory>

namespace FlatUIRoot {
class FlatUIRoot;
}

class PopupHost {
public:
    // The open layer; nil while no popup shows.
    std::shared_ptr<OrvixPopupLayer> PopupLayer() const;
    // Shows `popup` in place of the current panel, or in a new layer added on top of `root`.
    void AddPopup(FlatUIRoot::FlatUIRoot& root, const std::shared_ptr<OrvixPopup>& popup);
    // Closes the layer with its panel, when there is one.
    void ClosePopupLayer();

private:
    std::shared_ptr<OrvixPopupLayer> mPopupLayer;
};
