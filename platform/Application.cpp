#include "platform/Application.h"

#include "platform/Dialogs.h"
#include "platform/MainThread.h"
#include "platform/Timer.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace platform {
namespace {

// Qt calls program code from inside its event loop; an exception must not unwind through it.
class GuardedApplication final : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (...) {
            ReportUnhandledException(std::current_exception());
            return true;
        }
    }
};

class WidgetDialogs final : public IDialogs {
public:
    void ShowMessage(const std::string& message, const std::string& explanation) override {
        QMessageBox box;
        box.setText(QString::fromStdString(message));
        box.setInformativeText(QString::fromStdString(explanation));
        box.exec();
    }
    int Ask(const std::string& message, const std::string& explanation,
            const std::vector<std::string>& buttons) override {
        QMessageBox box;
        box.setText(QString::fromStdString(message));
        box.setInformativeText(QString::fromStdString(explanation));
        std::vector<QPushButton*> added;
        for (const auto& caption : buttons)
            added.push_back(box.addButton(QString::fromStdString(caption), QMessageBox::AcceptRole));
        if (!added.empty())
            box.setDefaultButton(added.front());
        box.exec();
        for (std::size_t i = 0; i < added.size(); ++i)
            if (box.clickedButton() == added[i])
                return static_cast<int>(i);
        return 0;
    }
};

} // namespace

struct Application::Impl {
    GuardedApplication app;
    QTimer timerDriver;

    Impl(int& argc, char** argv) : app(argc, argv) {}
};

Application::Application(int& argc, char** argv, const std::string& name, const std::string& version)
    : mImpl(std::make_unique<Impl>(argc, argv)) {
    MarkMainThread();
    QApplication::setApplicationName(QString::fromStdString(name));
    QApplication::setApplicationVersion(QString::fromStdString(version));

    QObject* context = &mImpl->app;
    detail::SetPostedWorkWaker([context] {
        QMetaObject::invokeMethod(
            context, [] { RunPostedWork(); }, Qt::QueuedConnection);
    });

    auto* driver = &mImpl->timerDriver;
    driver->setSingleShot(true);
    driver->setTimerType(Qt::PreciseTimer);
    QObject::connect(driver, &QTimer::timeout, [] { RunDueTimers(); });
    detail::SetTimerScheduleChanged([driver] {
        if (auto next = MillisecondsToNextTimer())
            driver->start(static_cast<int>(std::min<std::int64_t>(*next, 24 * 3600 * 1000)));
        else
            driver->stop();
    });

    SetDialogs(std::make_shared<WidgetDialogs>());
    RunPostedWork(); // work posted before the loop existed
}

Application::~Application() {
    detail::SetTimerScheduleChanged(nullptr);
    detail::SetPostedWorkWaker(nullptr);
    SetDialogs(nullptr);
}

int Application::Run() {
    return QApplication::exec();
}

void Application::Quit(int exitCode) {
    QCoreApplication::exit(exitCode);
}

} // namespace platform
