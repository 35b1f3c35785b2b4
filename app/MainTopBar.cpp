#include "app/MainTopBar.h"

#include "model/project/ProjectManager.h"

MainTopBar& MainTopBar::Instance() {
    static MainTopBar bar;
    return bar;
}

bool MainTopBar::NewProject() {
    return ProjectManager::Instance().NewProject();
}

void MainTopBar::HandleCreateAlbum(bool) {}

void MainTopBar::HandleDirectOrder() {
    ProjectManager::Instance().SaveProject("Saving");
}

void MainTopBar::LaunchImageFinder(bool) {}
