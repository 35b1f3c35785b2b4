#include "images/grid/GridDrag.h"

#include "model/project/ProjectManager.h"
#include "ui/core/DragAssistant.h"
#include "ui/core/FlatUIObject.h"

GridDrag GridDrag::Make(const FlatUIObject& cell, int x, int y, const char* marker,
                        std::shared_ptr<platform::Picture> thumbnail,
                        std::vector<std::shared_ptr<Image>> images) {
    GridDrag drag;
    drag.Area = {x + cell.AbsoluteLeft(), y + cell.AbsoluteTop(), DragAssistant::kCountPicSize,
                 DragAssistant::kCountPicSize};
    drag.Item.SetText(marker);
    drag.Item.SetPicture(std::move(thumbnail));
    drag.DragPicture = DragAssistant::MakeDragCountPic(static_cast<int>(images.size()));
    ProjectManager::Instance().SetDraggedImages(std::move(images));
    return drag;
}
