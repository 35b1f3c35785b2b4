#include "canvas/controls/AspectRatioCaption.h"

#include "canvas/controls/CanvasSelectionControl.h"

std::optional<std::string> AspectRatioCaption(GlobalDefs::EnumAspectRatio ratio) {
    const auto initial = [](const char* word) { return std::string(word, 1); };
    switch (ratio) {
    case GlobalDefs::EnumAspectRatio::ThreeTwo:
        return std::string(CanvasSelectionControl::k3to2);
    case GlobalDefs::EnumAspectRatio::Square:
        return std::string(CanvasSelectionControl::k1to1);
    case GlobalDefs::EnumAspectRatio::Original:
        return initial(CanvasSelectionControl::kOriginal);
    case GlobalDefs::EnumAspectRatio::Portrait:
        return initial(CanvasSelectionControl::kVertical);
    case GlobalDefs::EnumAspectRatio::Landscape:
        return initial(CanvasSelectionControl::kHorizontal);
    default:
        return std::nullopt;
    }
}
