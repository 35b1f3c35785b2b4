#pragma once
// What the wall's colour filter menu knows of black-and-white or sepia for every picture of a wall
// at once, and of a contrast boost for them (the wall's edits write them into every image frame
// and drop zone of every canvas, where the page model draws them; the room photograph is not
// touched): the filters offered and their captions, and the last contrast used with each filter,
// an application preference ("Contrast_" and the filter's number) shared by all walls and
// projects; a missing one counts as 0. Main thread only.
#include "model/page/PageKinds.h"

#include <array>
#include <string>

class SettingsManager;

namespace GD::Data {
class WallData;
}

namespace GD::UI::WallColorFilter {

inline constexpr const char* kContrastKeyPrefix = "Contrast_";
// The filters offered, in the drop-down's order.
inline constexpr std::array<const char*, 7> kOfferedCaptions = {
    "Original Color", "Black & White 1", "Black & White 2", "Black & White 3",
    "Sepia 1",        "Sepia 2",         "Sepia 3"};

// The filter a caption names ("Black & White 4" too, ignoring case); None for any other text.
GlobalDefs::EnumRecolorType TypeOfCaption(const std::string& caption);
std::string ContrastKey(GlobalDefs::EnumRecolorType type);
// The contrast last used with the filter, a whole number; 0 for NoRecolor and when none is stored.
int RememberedContrast(SettingsManager& settings, GlobalDefs::EnumRecolorType type);

// What the wall's pictures carry: whether one has no filter (None or NoRecolor), and else the
// running whole-number sum of their contrasts and their number.
struct Survey {
    bool anyUnfiltered = false;
    int sum = 0;
    int count = 0;
};
Survey SurveyWall(Data::WallData& wall);
// The contrast is remembered for the filter of the wall's first image frame; nothing for a wall
// without one.
void RememberContrast(Data::WallData& wall, double contrast, SettingsManager& settings);

} // namespace GD::UI::WallColorFilter
