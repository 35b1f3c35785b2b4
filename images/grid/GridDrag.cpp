#include "images/grid/GridDrag.h"

#include "ui/core/DragAssistant.h"
#include "ui/core/FlatUIObject.h"

GridDrag GridDrag::Make(const FlatUIObject& cell, int x, int y, DragPayload::Kind kind,
                        std::shared_ptr<platform::Picture> thumbnail,
                        std::vector<std::shared_ptr<Image>> images) {
    GridDrag drag;
    drag.Area = {x + cell.AbsoluteLeft(), y + cell.AbsoluteTop(), DragAssistant::kCountPicSize,
                 DragAssistant::kCountPicSize};
    drag.Thumbnail = std::move(thumbnail);
    drag.DragPicture = DragAssistant::MakeDragCountPic(static_cast<int>(images.size()));
    drag.Payload = std::make_shared<DragPayload>(kind, std::move(images));
    return drag;
}

const std::vector<std::shared_ptr<Image>>& GridDrag::Images() const {
    static const std::vector<std::shared_ptr<Image>> none;
    const auto* images = Payload ? Payload->Records<Image>(Payload->What()) : nullptr;
    return images ? *images : none;
}
