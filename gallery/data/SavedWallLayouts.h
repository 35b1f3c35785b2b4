#pragma once
// Saving the arrangement of a wall's frames as a layout of the photographer's own (in the
// application database, so every project can reuse it), as the gallery main view does when the
// user pins a wall. The saved layouts are read with SettingsManager::GetGalleryLayoutTemplates.
#include <cstddef>
#include <memory>

class PersistenceManager;

namespace GD::Data {

class LayoutTemplateData;
class WallData;

// Layouts the photographer may keep (the gallery view refuses a pin beyond them).
inline constexpr std::size_t kMaxSavedLayouts = 50;
// The name every saved layout is given.
inline constexpr const char* kSavedLayoutName = "(Saved Layout)";

// A new layout of the wall's frames in their order, stored through `engine`: for each, its place on
// the wall and its front size in inches. Named kSavedLayoutName and dated now.
std::shared_ptr<LayoutTemplateData> LayoutOfWall(PersistenceManager& engine, WallData& wall);
// Saves LayoutOfWall with its rectangles through `engine` (the installation's, which keeps the
// saved layouts). A database failure raises, as saving does.
void SaveWallLayout(PersistenceManager& engine, WallData& wall);

} // namespace GD::Data
