#include "app/DashboardWindow.h"

DashboardWindow::DashboardWindow() {
    mWindow.SetTitle(kTitle);
    mWindow.Resize(kSize.Width, kSize.Height);
}

void DashboardWindow::Show(bool modal) {
    if (modal)
        mWindow.ShowModal();
    else
        mWindow.Show();
}
