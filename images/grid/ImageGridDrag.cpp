// Images leave the grid by drag and drop: in multiple mode, unless Option is held, a drag takes
// every project image of the selected images' groups along.
#include "images/grid/ImageGridControl.h"

#include "model/catalogue/ImageGroup.h"
#include "model/project/Image.h"

#include <algorithm>

bool ImageGridControl::ExpandDragSelection() {
    if (OptionHeld() || SelectionMode() != GlobalDefs::EnumListSelectionMode::Normal)
        return false;
    std::vector<Guid> groups;
    for (const auto& selected : SelectedItems())
        for (const auto& id : selected->Image()->Groups())
            if (std::find(groups.begin(), groups.end(), id) == groups.end())
                groups.push_back(id);
    bool added = false;
    for (const auto& id : groups)
        for (const auto& image : mCatalogue.GetGroupProjectImages(id)) {
            const auto member = GetContainterForItem(image);
            if (member && !member->IsItemSelected()) {
                member->SelectItem();
                AppendSelection(member);
                added = true;
            }
        }
    return added;
}
