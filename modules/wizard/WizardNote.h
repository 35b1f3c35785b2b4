#pragma once
// The note a wizard page shows where its list would be while it has nothing to offer, saying
// why: dark grey 14-point text over several lines, from the top of `bounds`. Main thread only.
#include "platform/Geometry.h"

#include <memory>
#include <string>

class FlatUILabel;

std::shared_ptr<FlatUILabel> MakeWizardNote(const std::string& text, const platform::Rect& bounds);
