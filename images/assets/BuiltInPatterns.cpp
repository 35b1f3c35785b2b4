#include "images/assets/BuiltInPatterns.h"

#include "model/project/Image.h"
#include "persistence/settings/PatternRecord.h"
#include "persistence/settings/SettingsManager.h"

namespace AssetLibrary {

std::vector<std::shared_ptr<Image>> BuiltInPatternImages() {
    std::vector<std::shared_ptr<Image>> images;
    for (const auto& pattern : SettingsManager::Instance().GetBackgroundPatterns()) {
        auto image = std::make_shared<PatternImage>(pattern->Id());
        image->SetFileName(pattern->FileName());
        image->SetThumb(pattern->Thumbnail());
        images.push_back(std::move(image));
    }
    return images;
}

} // namespace AssetLibrary
