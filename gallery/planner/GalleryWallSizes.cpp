#include "gallery/planner/GalleryWallSizes.h"

#include "gallery/data/GalleryData.h"
#include "persistence/gallery/CanvasSizeData.h"
#include "persistence/settings/CatalogueRecords.h"
#include "persistence/settings/SettingsManager.h"

#include <algorithm>

namespace GD::UI {

std::vector<std::string> GalleryMaterials(SettingsManager& settings, Data::GalleryData& gallery) {
    const auto company = gallery.Company(settings);
    if (!company)
        return {};
    auto materials = settings.GetCanvasMaterialsByCompany(*company, gallery.Direct(), true);
    if (materials.empty())
        materials = settings.GetCanvasMaterialsByCompany(*company, gallery.Direct(), false);
    return materials;
}

std::vector<std::shared_ptr<Data::CanvasSizeData>>
GalleryCanvasSizes(SettingsManager& settings, Data::GalleryData& gallery, const std::string& material) {
    const auto company = gallery.Company(settings);
    if (!company)
        return {};
    auto sizes = settings.GetCanvasSizes(company->Id(), material, gallery.Direct(), true);
    if (sizes.empty())
        sizes = settings.GetCanvasSizes(company->Id(), material, gallery.Direct(), false);
    std::erase(sizes, nullptr);
    // The placement operations take the first of equally near sizes: the smaller one.
    std::stable_sort(sizes.begin(), sizes.end(), [](const auto& a, const auto& b) {
        return a->Width() * a->Height() < b->Width() * b->Height();
    });
    return sizes;
}

} // namespace GD::UI
