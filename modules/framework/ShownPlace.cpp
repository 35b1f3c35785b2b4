#include "modules/framework/ShownPlace.h"

#include "core/reflection/Variant.h"
#include "persistence/settings/SettingsManager.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// Stored as "<sub-project>/<kind>/<item>", the kind by its name.
constexpr std::array<std::pair<ShownPlace::Kind, std::string_view>, 3> kKinds{
    {{ShownPlace::Kind::Planner, "planner"},
     {ShownPlace::Kind::Page, "page"},
     {ShownPlace::Kind::Wall, "wall"}}};

std::string Text(const ShownPlace& place) {
    std::string kind;
    for (const auto& [each, name] : kKinds)
        if (each == place.Shows)
            kind = name;
    return place.SubProject.GuidString() + "/" + kind + "/" + place.Item.GuidString();
}

} // namespace

std::string ShownPlace::Key(const Guid& project) {
    return "MostRecentPlace" + project.GuidString();
}

std::optional<ShownPlace> ShownPlace::Read(SettingsManager& settings, const Guid& project) {
    const Variant value = settings.GetPreference(Key(project));
    if (value.IsNil())
        return std::nullopt;
    const std::string text = value.ToText();
    const auto first = text.find('/');
    const auto second = first == std::string::npos ? std::string::npos : text.find('/', first + 1);
    if (second == std::string::npos)
        return std::nullopt;
    const std::string_view kind(text.data() + first + 1, second - first - 1);
    ShownPlace place;
    const auto found =
        std::find_if(kKinds.begin(), kKinds.end(), [&](const auto& each) { return each.second == kind; });
    const std::string subProject = text.substr(0, first);
    const std::string item = text.substr(second + 1);
    if (found == kKinds.end() || !Guid::ValidGuid(subProject) || !Guid::ValidGuid(item))
        return std::nullopt;
    place.SubProject = Guid(subProject);
    place.Shows = found->first;
    place.Item = Guid(item);
    return place;
}

void ShownPlace::Write(SettingsManager& settings, const Guid& project) const {
    settings.KeepTextPreference(Key(project), Text(*this));
}
