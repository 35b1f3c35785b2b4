#include "export/run/DamagedPhotos.h"

#include "model/page/CanvasContent.h"
#include "model/project/Image.h"
#include "platform/Dialogs.h"

#include <algorithm>

namespace DamagedPhotos {

std::vector<std::string> Find(const std::vector<std::shared_ptr<CanvasContent>>& pages) {
    std::vector<std::string> names;
    std::vector<const Image*> seen;
    for (const auto& page : pages) {
        if (!page)
            continue;
        std::vector<std::shared_ptr<Image>> images;
        page->MarshallImages(images);
        for (const auto& image : images) {
            if (!image || !image->IsDamaged() ||
                std::find(seen.begin(), seen.end(), image.get()) != seen.end())
                continue;
            seen.push_back(image.get());
            names.push_back(image->FileName());
        }
    }
    return names;
}

bool ConfirmExport(const std::vector<std::string>& names) {
    if (names.empty())
        return true;
    std::string list;
    for (const auto& name : names)
        list += name + "\n";
    return platform::Dialogs().Ask(kDamagedPhotosTxt, list + "\n" + kDamagedPhotosHint,
                                   {kExportAnywayTxt, kCancelTxt}) == 0;
}

} // namespace DamagedPhotos
