#pragma once
// The caption of the aspect-ratio button of the drop-zone and image-frame editors: "3:2" and "1:1"
// in full, the first letter of "Original", "Vertical" and "Horizontal" for the others.
#include "model/dropzones/ZoneLayoutKinds.h"

#include <optional>
#include <string>

// Nothing for a value outside the five: the button keeps its caption.
std::optional<std::string> AspectRatioCaption(GlobalDefs::EnumAspectRatio ratio);
