#pragma once
// Where the design modules last showed a project: the sub-project, and in it the planner, a page
// (an album's spread in the designer) or a wall (a gallery's room shown). Each module notes it as
// it changes what it shows, in the installation's preferences under the project's Id, so that the
// project reopens as it was left, whatever ended the program, and a sub-project chosen again while
// it is shown comes back where it was. Main thread only.
#include "core/types/Guid.h"

#include <optional>
#include <string>

class SettingsManager;

struct ShownPlace {
    enum class Kind { Planner, Page, Wall };

    Guid SubProject{true};
    Kind Shows = Kind::Planner;
    // The page or the wall shown; in the planner, the wall current there (the empty Id for none).
    Guid Item{true};

    bool operator==(const ShownPlace&) const = default;

    // The place noted last for the project; nothing when none was, or what was stored cannot be
    // read as one.
    static std::optional<ShownPlace> Read(SettingsManager& settings, const Guid& project);
    // Notes the place for the project; nothing is written when it is the place noted already.
    void Write(SettingsManager& settings, const Guid& project) const;

    // The preference's key for a project.
    static std::string Key(const Guid& project);
};
