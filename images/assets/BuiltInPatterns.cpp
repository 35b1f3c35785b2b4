#include "images/assets/BuiltInPatterns.h"

#include "model/project/PatternImage.h"
#include "persistence/settings/SettingsManager.h"

namespace AssetLibrary {

std::vector<std::shared_ptr<Image>> BuiltInPatternImages(SettingsManager& settings) {
    std::vector<std::shared_ptr<Image>> images;
    for (const auto& pattern : settings.GetBackgroundPatterns()) {
        images.push_back(std::make_shared<PatternImage>(nullptr, pattern.Thumbnail, pattern.Id));
    }
    return images;
}

} // namespace AssetLibrary
