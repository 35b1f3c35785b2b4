#include "app/mainwindow/QuitDuringWork.h"

#include "core/extensions/TextExtensions.h"
#include "core/log/AppLog.h"
#include "core/work/RunningWork.h"
#include "model/project/ProjectManager.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/ModalRun.h"

#include <cctype>
#include <utility>

namespace {

constexpr const char* kSender = "QuitDuringWork";
QuitDuringWork* gCurrent = nullptr;

RunningWork& Work() {
    return ProjectManager::Instance().Work();
}

} // namespace

QuitDuringWork::QuitDuringWork(std::function<void()> closeMainWindow)
    : mCloseMainWindow(std::move(closeMainWindow)) {
    gCurrent = this;
    mWaitForTheEnd.SetPeriod(kLookMilliseconds);
    mWaitForTheEnd.SetAction([this] {
        if (AtWork())
            return;
        // The work's own end message, or any box in front, is not waited for: it goes as its
        // close box takes it, one at each look, until none is left.
        if (platform::ModalWindowTitle()) {
            platform::CloseModalWindow();
            return;
        }
        mWaitForTheEnd.SetMode(platform::Timer::Mode::Off);
        StopAndQuit();
    });
    platform::Application::SetBlockedQuitHandler([this] { Asked(); });
}

QuitDuringWork::~QuitDuringWork() {
    platform::Application::SetBlockedQuitHandler(nullptr);
    if (gCurrent == this)
        gCurrent = nullptr;
}

QuitDuringWork* QuitDuringWork::Current() {
    return gCurrent;
}

bool QuitDuringWork::AtWork() {
    return Work().AnyRunning();
}

std::string QuitDuringWork::Question(const std::vector<std::string>& running) {
    std::string named;
    for (std::size_t i = 0; i < running.size(); ++i)
        named += (i == 0 ? "" : i + 1 == running.size() ? " and " : ", ") + running[i];
    if (!named.empty())
        named[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(named[0])));
    return Extensions::ReplaceFirst(running.size() > 1 ? kQuitAskedOfMany : kQuitAsked, "{0}", named);
}

void QuitDuringWork::Asked() {
    if (mAsking || QuitsWhenWorkEnds())
        return;
    if (!AtWork()) {
        QuitWhenTheWorkEnds();
        return;
    }
    mAsking = true;
    const auto question = Question(Work().Running());
    // The work's end answers the question: the quit waits no longer, and the end's own message,
    // which may stand over the question, goes as the quit's wait closes it. The look comes only
    // while no button is pressed, and a false is the question's going: a Cancel pressed as the
    // work ends is the answer, and nothing of the quit has begun.
    const auto answer = platform::Dialogs().AskWhile(
        question, kQuitAskedExplanation, {kQuitWhenItEnds, kStopAndQuit, kCancel}, [this] {
            if (AtWork())
                return true;
            mWaitForTheEnd.SetMode(platform::Timer::Mode::Multiple);
            return false;
        });
    mAsking = false;
    AppLog::Info(kSender, question + " " +
                              (!answer       ? "The work ended first."
                               : answer == 0 ? kQuitWhenItEnds
                               : answer == 1 ? kStopAndQuit
                                             : kCancel));
    // No answer: the work ended while it was asked, and the program quits as it was asked to.
    if (!answer || *answer == 0)
        QuitWhenTheWorkEnds();
    else if (*answer == 1)
        StopAndQuit();
}

void QuitDuringWork::QuitWhenTheWorkEnds() {
    if (!AtWork() && !platform::ModalWindowTitle()) {
        StopAndQuit();
        return;
    }
    mWaitForTheEnd.SetMode(platform::Timer::Mode::Multiple);
}

void QuitDuringWork::StopAndQuit() {
    Work().StopAll();
    if (gCurrent && gCurrent->mCloseMainWindow)
        gCurrent->mCloseMainWindow();
    platform::Application::Quit(0);
}
