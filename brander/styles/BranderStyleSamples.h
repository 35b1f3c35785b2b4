#pragma once
// What the image brander's styles browser shows the styles on: the current brander's photographs,
// each on a brander page of its own shown on a brander canvas. Main thread only.
#include "looks/styles/StylesBrowserPanel.h"

class ProjectManager;

// The manager must outlive the browser given the samples.
StylesBrowserPanel::BrandedSamples BranderStyleSamples(ProjectManager& projects);
