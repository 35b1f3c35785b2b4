#pragma once
// The products a wall of a gallery may use: the wall-art materials of the gallery's print lab and
// the canvas sizes of one material, read from the project's own copy of the lab's catalogue and,
// when the project holds none, from the application's catalogue. Main thread only.
#include <memory>
#include <string>
#include <vector>

class SettingsManager;
namespace GD::Data {
class CanvasSizeData;
class GalleryData;
} // namespace GD::Data

namespace GD::UI {

// The lab's materials; none without a lab.
std::vector<std::string> GalleryMaterials(SettingsManager& settings, Data::GalleryData& gallery);
// The lab's sizes in the material, smallest area (width x height) first, sizes of equal area in
// the catalogue's order; none without a lab.
std::vector<std::shared_ptr<Data::CanvasSizeData>>
GalleryCanvasSizes(SettingsManager& settings, Data::GalleryData& gallery, const std::string& material);

} // namespace GD::UI
