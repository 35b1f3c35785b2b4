#include "app/MainFrame.h"

MainFrame::MainFrame() {
    mWindow.SetTitle(kTitle);
    mWindow.Resize(1280, 800);
    mWindow.OnClosed = [this] {
        if (OnClosed)
            OnClosed();
    };
}

void MainFrame::Show() {
    mWindow.ShowMaximized();
}
void MainFrame::Close() {
    mWindow.Close();
}
