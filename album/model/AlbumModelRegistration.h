#pragma once

class ProjectManager;

// Makes the album known at start-up: the album and its page classes to the loader of stored
// rows (a page row becomes a spread, a cover or a single page by its "PageType"), and the album
// class to `projects`, which then opens, adds and copies albums as albums. Call after the project
// model is registered; again after the project manager is made anew.
void RegisterAlbumModel(ProjectManager& projects);
