#pragma once
// Canvas sizes and room templates of a wall gallery, as the open project stores them.
#include "core/types/Guid.h"

#include <memory>

class Company;
class PersistenceManager;
class SettingsManager;
namespace GD::Data {
class CanvasSizeData;
class WallTemplateData;
} // namespace GD::Data

namespace GallerySizes {

// The canvas size stored in the open project under that Id; nullptr for the empty Id, an Id no
// row has, or a project database that cannot be read.
std::shared_ptr<GD::Data::CanvasSizeData> GetCanvasSize(SettingsManager& settings, const Guid& id);
// The room template stored in the open project under that Id, its room picture read; for a
// built-in room the project has no row of, the catalogue's (its picture read on first use);
// nullptr for the empty Id, another Id no row has, or a database that cannot be read.
std::shared_ptr<GD::Data::WallTemplateData>
GetGalleryWallTemplate(SettingsManager& settings, PersistenceManager& records, const Guid& id);
// Copies every canvas size the lab offers (only its ordering-service ones when `direct`) from the
// catalogue into the open project; copies made earlier are updated, none is removed. A failed
// save raises, and the sizes copied before it stay.
void UpdateProjectGallerySizes(SettingsManager& settings, const Company& company, bool direct);

} // namespace GallerySizes
