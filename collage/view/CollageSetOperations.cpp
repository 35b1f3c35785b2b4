#include "collage/view/CollageSetOperations.h"

#include "collage/model/Collage.h"
#include "model/dropzones/DropZone.h"
#include "model/page/ImageFrame.h"
#include "model/project/Image.h"
#include "persistence/settings/BranderRecords.h"

#include <algorithm>

namespace CollageSetOperations {

int PositionOf(const Collage& collage, const CanvasContent* shown) {
    if (!shown)
        return -1;
    const auto found = std::find_if(collage.Pages.begin(), collage.Pages.end(),
                                    [shown](const auto& page) { return page.get() == shown; });
    return found == collage.Pages.end() ? -1 : static_cast<int>(found - collage.Pages.begin());
}

std::shared_ptr<CollagePage> AddAfter(Collage& collage, int position, const BranderLook* look) {
    auto page = std::make_shared<CollagePage>(collage.Engine(), collage.Id());
    if (look)
        page->SetLook(look->DeepCopy());
    const int at = std::clamp(position + 1, 0, static_cast<int>(collage.Pages.size()));
    collage.Pages.insert(collage.Pages.begin() + at, page);
    collage.ActivePageIndex = at;
    collage.SetPageIndexProperties();
    return page;
}

int Remove(Collage& collage, int position) {
    const int count = static_cast<int>(collage.Pages.size());
    if (position < 0 || position >= count)
        return std::clamp(position, 0, std::max(count - 1, 0));
    collage.Pages.erase(collage.Pages.begin() + position);
    collage.SetPageIndexProperties();
    if (collage.Pages.empty())
        return -1;
    return position >= static_cast<int>(collage.Pages.size()) ? 0 : position;
}

int Next(const Collage& collage, int position) {
    const int next = position + 1;
    return next >= static_cast<int>(collage.Pages.size()) ? 0 : next;
}

int Previous(const Collage& collage, int position) {
    const int previous = position - 1;
    return previous < 0 ? std::max(static_cast<int>(collage.Pages.size()) - 1, 0) : previous;
}

std::vector<std::shared_ptr<Image>> ImagesOf(const CollagePage& page) {
    std::vector<std::shared_ptr<Image>> images;
    if (const auto zone = page.DZ())
        for (const auto& frame : zone->ImageFrames())
            if (auto image = frame ? frame->GetImage() : nullptr)
                images.push_back(std::move(image));
    return images;
}

} // namespace CollageSetOperations

namespace CollageLookOperations {

std::shared_ptr<BranderLook> LookForStyle(const BranderLook& style, bool personal,
                                          const BranderLook& current) {
    auto look = style.DeepCopy();
    if (!personal && current.PersonalLogo) {
        look->SetLogo(current.Logo());
        look->PersonalLogo = true;
    }
    return look;
}

} // namespace CollageLookOperations
