// Images leave the grid by drag and drop: the grid starts a drag whose payload carries the
// selected images (in multiple mode with every project image of their groups), showing the
// pressed cell's thumbnail.
#include "images/grid/ImageGridControl.h"

#include "model/catalogue/ImageGroup.h"
#include "model/project/Image.h"
#include "ui/core/FlatUIRoot.h"

#include <algorithm>
#include <cstdlib>

void ImageGridControl::HandleListItemsDragged(Cell& cell, int x, int y) {
    const auto pressed = cell.ClickPoint();
    if (std::abs(x - pressed.X) < kDragThreshold && std::abs(y - pressed.Y) < kDragThreshold)
        return;
    const auto ref = Shared(cell);
    if (!cell.IsItemSelected()) {
        // As if a click had just selected it, with the keys held now.
        cell.SelectItem();
        HandleThumbSelectedChanged(cell);
    }
    if (!OptionHeld() && mSelectionMode == GlobalDefs::EnumListSelectionMode::Normal &&
        ExpandSelectionToGroups())
        RaiseSelectionsChanged();
    ImageList images;
    for (const auto& selected : mSelectedItems)
        images.push_back(selected->Image());
    if (images.empty())
        return;
    StartDrag(*ref, x, y, std::move(images));
}

bool ImageGridControl::ExpandSelectionToGroups() {
    std::vector<Guid> groups;
    for (const auto& selected : mSelectedItems)
        for (const auto& id : selected->Image()->Groups())
            if (std::find(groups.begin(), groups.end(), id) == groups.end())
                groups.push_back(id);
    bool added = false;
    const auto& manager = ImageGroupManager::Instance();
    for (const auto& id : groups)
        for (const auto& image : manager.GetGroupProjectImages(id)) {
            const auto member = GetContainterForItem(image);
            if (member && !member->IsItemSelected()) {
                member->SelectItem();
                AppendSelection(member);
                added = true;
            }
        }
    return added;
}

void ImageGridControl::StartDrag(Cell& cell, int x, int y, ImageList images) {
    const auto drag =
        GridDrag::Make(cell, x, y, DragPayload::Kind::Images, cell.Image()->Thumb(), std::move(images));
    const auto self = Self(); // a drop may close the grid while the drag runs
    if (mDragStarter)
        mDragStarter(*this, drag);
    else if (const auto root = ParentHostCanvas())
        root->RunDrag(drag.Payload, drag.Thumbnail, drag.Area);
    Invalidate();
}
