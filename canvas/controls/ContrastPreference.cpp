#include "canvas/controls/ContrastPreference.h"

#include "core/reflection/Variant.h"
#include "persistence/settings/SettingsHooks.h"

namespace ContrastPreference {

std::string Key(GlobalDefs::EnumRecolorType type) {
    return "Contrast_" + std::to_string(static_cast<std::int32_t>(type));
}

double Read(GlobalDefs::EnumRecolorType type) {
    return Variant(SettingsHooks::GetPreference(Key(type))).ToDouble();
}

void Write(GlobalDefs::EnumRecolorType type, double contrast) {
    SettingsHooks::SetPreference(Key(type), Variant(contrast).ToText());
}

} // namespace ContrastPreference
