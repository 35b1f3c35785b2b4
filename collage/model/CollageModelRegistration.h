#pragma once

class ProjectManager;

// Makes the blog collage known at start-up: the set and its page class to the loader of stored
// rows, and the set to `projects`, which then opens, adds and copies collages as collages. Call
// after the project model is registered; again after the project manager is made anew.
void RegisterCollageModel(ProjectManager& projects);
