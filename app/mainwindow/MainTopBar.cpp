#include "app/mainwindow/MainTopBar.h"

#include "model/project/ProjectManager.h"

MainTopBar& MainTopBar::Instance() {
    static const auto bar = std::make_shared<MainTopBar>();
    return *bar;
}

bool MainTopBar::NewProject() {
    return ProjectManager::Instance().NewProject();
}

void MainTopBar::HandleCreateAlbum(bool) {}

void MainTopBar::HandleDirectOrder() {
    ProjectManager::Instance().SaveProject("Saving");
}

void MainTopBar::LaunchImageFinder(bool) {}
