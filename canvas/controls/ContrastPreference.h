#pragma once
// The contrast last chosen under each colour filter, shared by the drop-zone and image-frame
// editors and kept across runs: the preference "Contrast_" + the recolour type's number, a real.
#include "model/page/PageKinds.h"

#include <string>

namespace ContrastPreference {

// "Contrast_6" for Sepia 1.
std::string Key(GlobalDefs::EnumRecolorType type);
// The remembered contrast with its fraction (a typed 12.5 comes back as 12.5); 0 when none.
double Read(GlobalDefs::EnumRecolorType type);
// Stored at once.
void Write(GlobalDefs::EnumRecolorType type, double contrast);

} // namespace ContrastPreference
