#include "app/mainwindow/QuitDuringWork.h"

#include "app/ImportRun.h"
#include "app/mainwindow/MainFrame.h"
#include "core/extensions/TextExtensions.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/ModalRun.h"

QuitDuringWork::QuitDuringWork() {
    mWaitForTheEnd.SetPeriod(kLookMilliseconds);
    mWaitForTheEnd.SetAction([this] {
        // An import's window goes before its run has told what it did.
        if (platform::ModalWindowTitle() || ImportWindow::ImportRun::AnyRunning())
            return;
        mWaitForTheEnd.SetMode(platform::Timer::Mode::Off);
        StopAndQuit();
    });
    platform::Application::SetBlockedQuitHandler([this] { Asked(); });
}

QuitDuringWork::~QuitDuringWork() {
    platform::Application::SetBlockedQuitHandler(nullptr);
}

void QuitDuringWork::Asked() {
    if (mAsking)
        return;
    const auto inFront = platform::ModalWindowTitle();
    // The work ended between the request and now.
    if (!inFront) {
        StopAndQuit();
        return;
    }
    mAsking = true;
    const int answer =
        platform::Dialogs().Ask(Extensions::ReplaceFirst(kQuitAsked, "{0}", *inFront), kQuitAskedExplanation,
                                {kQuitWhenItEnds, kStopAndQuit, kCancel});
    mAsking = false;
    if (answer == 1)
        platform::CloseModalWindow();
    if (answer == 0 || answer == 1)
        mWaitForTheEnd.SetMode(platform::Timer::Mode::Multiple);
}

void QuitDuringWork::StopAndQuit() {
    ImportWindow::ImportRun::CloseRunning();
    if (const auto main = MainFrame::Current())
        main->Close();
    platform::Application::Quit(0);
}
