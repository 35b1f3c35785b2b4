#pragma once
// Puts the image finder together: a wizard over the whole window whose five pages share one
// ImageFinderData, in one of two variants. The image finder: Action, Image List, Location,
// Review, Results; it adds found files to the open project, copies them, makes a project of them
// or marks the project's own matching images as favourites. The new-project variant, "Create
// Project", has its own first page and makes a new project from found files or an empty one.
// The pages' redirections rely on these positions (Location 2, Review 3, Results 4).
//
// The caller adds the wizard to the top-most object of the window's interface tree, which holds
// it until it closes; the data lives as long as the wizard. Main thread only.
#include "modules/wizard/WizardMainPanelBase.h"

#include <memory>

class ImageFinderData;
class WizardBase;

namespace ImageFinderWizardFactory {

inline constexpr const char* kWizardHeader = "Image Finder";
inline constexpr const char* kCreateProjectHeader = "Create Project";

// The wizard; its first page is built when the caller adds it to the window.
std::shared_ptr<WizardBase> CreateWizard(const std::shared_ptr<ImageFinderData>& data, bool newProject);
WizardMainPanelBase::StepArray GetSteps(const std::shared_ptr<ImageFinderData>& data, bool newProject);
WizardMainPanelBase::StepArray GetFinderSteps(const std::shared_ptr<ImageFinderData>& data);
WizardMainPanelBase::StepArray GetNewProjectSteps(const std::shared_ptr<ImageFinderData>& data);

} // namespace ImageFinderWizardFactory
