#pragma once
// The module picture of each kind of sub-project: grey for a module button at rest and a row of
// the sub-module panel, black for the selected module and the open sub-project's icon.
#include "model/project/ProjectKinds.h"

#include <memory>

namespace platform {
class Picture;
}

namespace ModulePictures {

enum class Shade { Grey, Black };

// Nothing for a kind without a module of its own.
std::shared_ptr<platform::Picture> Of(GlobalDefs::EnumSubProjects kind, Shade shade);

} // namespace ModulePictures
