#pragma once
// The close button of wizards, layout pickers and the dashboard: a picture button that always
// shows the close cross, as large as the cross unless resized. Its click is Clicked.
#include "ui/widgets/FlatUIImageButton.h"

namespace v7Controls {

class CloseButton : public FlatUIImageButton {
public:
    CloseButton();
};

} // namespace v7Controls
