#include "gallery/ui/WallColorFilter.h"

#include "core/types/TextCompare.h"
#include "gallery/data/CanvasData.h"
#include "gallery/data/FrameData.h"
#include "gallery/data/WallData.h"
#include "gallery/data/WallEdits.h"
#include "model/dropzones/DropZone.h"
#include "model/page/ImageFrame.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Numbers.h"

#include <functional>
#include <utility>

namespace GD::UI::WallColorFilter {

namespace {

using Type = GlobalDefs::EnumRecolorType;
using Data::WallEdits::ForEachZone;

} // namespace

Type TypeOfCaption(const std::string& caption) {
    static constexpr std::array<std::pair<const char*, Type>, 8> kCaptions{{
        {"Black & White 1", Type::Grayscale1},
        {"Black & White 2", Type::Grayscale2},
        {"Black & White 3", Type::Grayscale3},
        {"Black & White 4", Type::Grayscale4},
        {"Sepia 1", Type::Sepia10},
        {"Sepia 2", Type::Sepia15},
        {"Sepia 3", Type::Sepia20},
        {"Original Color", Type::NoRecolor},
    }};
    for (const auto& [text, type] : kCaptions) {
        if (EqualsIgnoringCase(caption, text))
            return type;
    }
    return Type::None;
}

std::string ContrastKey(Type type) {
    return kContrastKeyPrefix + std::to_string(static_cast<int>(type));
}

int RememberedContrast(SettingsManager& settings, Type type) {
    if (type == Type::NoRecolor)
        return 0;
    const auto value = settings.GetPreference(ContrastKey(type));
    return value.IsNil() ? 0 : platform::TruncateToInt32(value.ToDouble());
}

Survey SurveyWall(Data::WallData& wall) {
    Survey survey;
    ForEachZone(wall, [&](DropZone& zone) {
        for (const auto& frame : zone.ImageFrames()) {
            if (!frame || survey.anyUnfiltered)
                continue;
            if (frame->RecolorType() == Type::None || frame->RecolorType() == Type::NoRecolor) {
                survey.anyUnfiltered = true;
                continue;
            }
            survey.sum = platform::TruncateToInt32(survey.sum + frame->Contrast());
            ++survey.count;
        }
    });
    return survey;
}

void RememberContrast(Data::WallData& wall, double contrast, SettingsManager& settings) {
    bool remembered = false;
    ForEachZone(wall, [&](DropZone& zone) {
        for (const auto& frame : zone.ImageFrames())
            if (frame && !remembered) {
                settings.SetPreference(ContrastKey(frame->RecolorType()), contrast);
                remembered = true;
            }
    });
}

} // namespace GD::UI::WallColorFilter
