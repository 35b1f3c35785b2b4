#include "images/assets/RoomDataTemplate.h"

#include "core/events/EventRecords.h"
#include "model/project/Image.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/MenuItem.h"
#include "platform/SurfaceHost.h"
#include "ui/core/FlatUIRoot.h"

void RoomDataTemplate::HandleContextMenuConstruction(platform::MenuItem& base, platform::Point) {
    if (const auto root = ParentHostCanvas())
        root->Host().HideToolTip();
    const bool builtIn = mSettings.IsBuiltInGalleryWallTemplateId(Image()->Id());
    base.Append(std::make_shared<platform::MenuItem>(kAddRoom));
    // The shipped rooms can be neither changed nor forgotten.
    if (!builtIn) {
        base.Append(std::make_shared<platform::MenuItem>(kModifyRoom));
        base.Append(std::make_shared<platform::MenuItem>(kDeleteRoom));
    }
}

void RoomDataTemplate::HandleContextualMenuAction(const std::shared_ptr<platform::MenuItem>& chosen) {
    if (!chosen)
        return;
    const auto& text = chosen->Text();
    if (text == kAddRoom)
        mRoomServiceRequest.Raise(*this, RoomRequest::Add, nullptr);
    else if (text == kModifyRoom)
        mRoomServiceRequest.Raise(*this, RoomRequest::Modify, Image());
    else if (text == kDeleteRoom)
        mRoomServiceRequest.Raise(*this, RoomRequest::Delete, Image());
}

void RoomDataTemplate::Event_DoubleClicked() {
    FireComplexEvent(std::make_shared<GalleryRoomSelectedEvent>(Image()->Id()));
}
