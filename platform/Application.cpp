#include "platform/Application.h"
#include "platform/ReturnedFocus.h"

#include "platform/Dialogs.h"
#include "platform/HTTPSecureSocket.h"
#include "platform/MainThread.h"
#include "platform/Timer.h"
#include "platform/detail/FolderChooser.h"
#include "platform/detail/MenuCaption.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QColorDialog>
#include <QCursor>
#include <QFileDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <string_view>
#include <sys/socket.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace platform {
namespace {

// A chooser's completion list opens under a typed path, often empty while the folder is still
// being listed, and takes the next press anywhere for itself: the photographer presses the
// action button, or a file of the list, and nothing happens. A typed path is taken as typed.
void WithoutCompletionList(QFileDialog& dialog) {
    for (auto* field : dialog.findChildren<QLineEdit*>())
        field->setCompleter(nullptr);
}

// Shows only files of the extensions (".jpg" and the like); every file when there are none.
void SetNameFilter(QFileDialog& dialog, const std::vector<std::string>& extensions) {
    QString filter;
    for (const auto& extension : extensions)
        if (!extension.empty())
            filter += (filter.isEmpty() ? "" : " ") + QStringLiteral("*") + QString::fromStdString(extension);
    if (!filter.isEmpty())
        dialog.setNameFilter(filter);
}

// A chooser opens with the keyboard on its file name, whatever the desktop's window manager
// gives the focus to first (the type filter), so that a photographer can type a path at once.
void FocusOnTheFileName(QFileDialog& dialog) {
    QMetaObject::invokeMethod(
        &dialog,
        [&dialog] {
            if (auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                name->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}

// Runs a chooser of one file or folder, its typed path taken at the first press; nothing when it
// was cancelled.
std::optional<std::string> ChosenFile(QFileDialog& dialog) {
    WithoutCompletionList(dialog);
    FocusOnTheFileName(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

// Used on the main thread only.
std::function<void()> gBlockedQuitHandler;

// Asks the program's handler, once the event that asked has been handled.
void AskBlockedQuit() {
    if (!gBlockedQuitHandler || QCoreApplication::instance() == nullptr)
        return;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            try {
                if (const auto handler = gBlockedQuitHandler)
                    handler();
            } catch (...) {
                ReportUnhandledException(std::current_exception());
            }
        },
        Qt::QueuedConnection);
}

// Ctrl+Q, the menu's Quit, delivered as a key: no menu bar's shortcut took it, because the window
// it was typed in has none (the image browser's own window) or because a modal window in front
// blocks the one that has. (Named as the menu names it: the desktop theme's own Quit keys differ
// by platform.)
bool IsBlockedQuitKey(const QEvent& event) {
    if (event.type() != QEvent::KeyPress)
        return false;
    const auto& key = static_cast<const QKeyEvent&>(event);
    return key.key() == Qt::Key_Q && (key.modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

// The desktop's close box of a window a modal window blocks, and Ctrl+Q typed into one: Qt drops
// both before any handler of the program sees them, so the X server's own events are read as they
// arrive. A key reaches a blocked window whenever the keyboard is not on the window in front: the
// moment between a progress window's end and the message of its end taking the keyboard, or a
// desktop that leaves the keyboard under the pointer.
class BlockedQuitFilter final : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t" || !gBlockedQuitHandler)
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) == XCB_KEY_PRESS) {
            const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(event);
            if (!Blocked(key->event) || !IsQuitKey(key->detail, key->state))
                return false;
            AskBlockedQuit();
            return true;
        }
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        const auto* client = reinterpret_cast<const xcb_client_message_event_t*>(event);
        const QWidget* modal = QApplication::activeModalWidget();
        if (client->format != 32 || modal == nullptr || client->data.data32[0] != DeleteWindowAtom())
            return false;
        for (const QWidget* window : QApplication::topLevelWidgets()) {
            if (window != modal && window->isVisible() && window->internalWinId() == client->window) {
                AskBlockedQuit();
                return true;
            }
        }
        return false;
    }

private:
    // Whether a modal window blocks the program's window that the X window is part of: any but
    // the modal one and those it opened over itself.
    static bool Blocked(xcb_window_t id) {
        const QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal->windowHandle() == nullptr)
            return false;
        for (QWindow* window : QGuiApplication::allWindows()) {
            if (window->handle() == nullptr || window->winId() != id)
                continue;
            for (QWindow* top = window; top != nullptr;
                 top = top->parent() != nullptr ? top->parent() : top->transientParent())
                if (top == modal->windowHandle())
                    return false;
            return true;
        }
        return false;
    }

    // Ctrl+Q as IsBlockedQuitKey names it: Q on the key in the keyboard's layout, with Control
    // and neither Shift, Alt nor Meta held (Caps Lock and Num Lock aside).
    static bool IsQuitKey(xcb_keycode_t code, std::uint16_t state) {
        constexpr std::uint16_t kHeld =
            XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;
        if ((state & kHeld) != XCB_MOD_MASK_CONTROL)
            return false;
        const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
        if (connection == nullptr)
            return false;
        // Asked of the server at the press, so that a layout changed since is the one read.
        auto* reply = xcb_get_keyboard_mapping_reply(connection,
                                                     xcb_get_keyboard_mapping(connection, code, 1), nullptr);
        if (reply == nullptr)
            return false;
        constexpr xcb_keysym_t kLowerQ = 0x71;
        constexpr xcb_keysym_t kUpperQ = 0x51;
        const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(reply);
        const int count = std::min(xcb_get_keyboard_mapping_keysyms_length(reply), 2);
        bool quit = false;
        for (int i = 0; i < count; ++i)
            quit = quit || symbols[i] == kLowerQ || symbols[i] == kUpperQ;
        std::free(reply);
        return quit;
    }

    xcb_atom_t DeleteWindowAtom() {
        if (mDeleteWindow != XCB_ATOM_NONE)
            return mDeleteWindow;
        const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
        if (connection == nullptr)
            return XCB_ATOM_NONE;
        constexpr std::string_view kName = "WM_DELETE_WINDOW";
        const auto cookie =
            xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(kName.size()), kName.data());
        if (auto* reply = xcb_intern_atom_reply(connection, cookie, nullptr)) {
            mDeleteWindow = reply->atom;
            std::free(reply);
        }
        return mDeleteWindow;
    }

    xcb_atom_t mDeleteWindow = XCB_ATOM_NONE;
};

// Qt calls program code from inside its event loop; an exception must not unwind through it.
class GuardedApplication final : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        try {
            if (gBlockedQuitHandler && IsBlockedQuitKey(*event)) {
                event->accept();
                AskBlockedQuit();
                return true;
            }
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
        ShowNotice(message, explanation);
    }
    bool ShowNotice(const std::string& message, const std::string& explanation) override {
        const ReturnedFocus focus;
        QMessageBox box;
        box.setText(QString::fromStdString(message));
        box.setInformativeText(QString::fromStdString(explanation));
        ShowAsPlainText(box);
        FitOnScreen(box);
        InFrontWhenAlone(box);
        // The box's close (its close box, the program closing it, the loop's end) clicks nothing.
        bool read = false;
        QObject::connect(&box, &QMessageBox::buttonClicked, &box, [&read] { read = true; });
        box.exec();
        return read;
    }
    int Ask(const std::string& message, const std::string& explanation,
            const std::vector<std::string>& buttons) override {
        return *Asked(message, explanation, buttons, {});
    }
    std::optional<int> AskWhile(const std::string& message, const std::string& explanation,
                                const std::vector<std::string>& buttons,
                                const std::function<bool()>& stillAsked) override {
        if (!stillAsked())
            return std::nullopt;
        return Asked(message, explanation, buttons, stillAsked);
    }
    std::optional<std::string> ChooseFile(const std::string& title, const std::string& startFolder,
                                          const std::vector<std::string>& extensions) override {
        const ReturnedFocus focus;
        QFileDialog dialog(nullptr, QString::fromStdString(title), QString::fromStdString(startFolder));
        dialog.setFileMode(QFileDialog::ExistingFile);
        SetNameFilter(dialog, extensions);
        return ChosenFile(dialog);
    }
    std::vector<std::string> ChooseFiles(const std::string& title, const std::string& acceptCaption,
                                         const std::string& startFolder,
                                         const std::vector<std::string>& extensions) override {
        const ReturnedFocus focus;
        QFileDialog dialog(nullptr, QString::fromStdString(title), QString::fromStdString(startFolder));
        dialog.setFileMode(QFileDialog::ExistingFiles);
        dialog.setLabelText(QFileDialog::Accept, QString::fromStdString(acceptCaption));
        SetNameFilter(dialog, extensions);
        WithoutCompletionList(dialog);
        FocusOnTheFileName(dialog);
        std::vector<std::string> chosen;
        if (dialog.exec() == QDialog::Accepted)
            for (const auto& file : dialog.selectedFiles())
                chosen.push_back(file.toStdString());
        return chosen;
    }
    std::optional<std::string> ChooseFolder(const std::string& title,
                                            const std::string& startFolder) override {
        const ReturnedFocus focus;
        return ChooseFolder(title, {}, {}, startFolder);
    }
    std::optional<std::string> ChooseFolder(const std::string& title, const std::string& acceptCaption,
                                            const std::string& prompt,
                                            const std::string& startFolder) override {
        const ReturnedFocus focus;
        FolderChooser dialog(title, startFolder);
        if (!acceptCaption.empty())
            dialog.setLabelText(QFileDialog::Accept, QString::fromStdString(acceptCaption));
        if (!prompt.empty())
            dialog.setLabelText(QFileDialog::FileName, QString::fromStdString(prompt));
        return ChosenFile(dialog);
    }
    std::optional<std::string> ChooseSaveFile(const std::string& title, const std::string& suggestedName,
                                              const std::string& extension) override {
        const ReturnedFocus focus;
        QFileDialog dialog(nullptr, QString::fromStdString(title));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.selectFile(QString::fromStdString(suggestedName));
        SetNameFilter(dialog, {extension});
        return ChosenFile(dialog);
    }
    std::shared_ptr<MenuItem> PopUpMenu(const MenuItem& menu) override {
        QMenu shown;
        std::map<QAction*, std::shared_ptr<MenuItem>> items;
        AddItems(shown, menu, items);
        const auto found = items.find(shown.exec(QCursor::pos()));
        return found == items.end() ? nullptr : found->second;
    }
    void RunModal(Window& window) override { window.ShowModal(); }
    std::optional<Colour> ChooseColor(const std::string& prompt, Colour preset) override {
        const QColor chosen = QColorDialog::getColor(QColor::fromRgba(ToQtArgb(preset)), nullptr,
                                                     QString::fromStdString(prompt));
        if (!chosen.isValid())
            return std::nullopt;
        return FromQtArgb(chosen.rgba());
    }

private:
    // Messages name projects, sub-projects and files as the photographer typed them: text that
    // looks like markup is shown as typed, never interpreted.
    static void ShowAsPlainText(QMessageBox& box) {
        box.setTextFormat(Qt::PlainText);
        for (auto* label : box.findChildren<QLabel*>()) {
            label->setTextFormat(Qt::PlainText);
            // The toolkit sizes a box by its first line: a short message ("Export Complete") over
            // a folder's path made a box too narrow for its title and the path wrapped over many
            // lines. Each text is given the width of its longest line, up to a reading width.
            constexpr int kReadingWidth = 560;
            int widest = 0;
            for (const auto& line : label->text().split('\n'))
                widest = std::max(widest, label->fontMetrics().horizontalAdvance(line));
            label->setMinimumWidth(std::min(widest, kReadingWidth));
        }
    }
    // A question whose explanation is taller than the screen (a list of a few hundred photographs)
    // would put its buttons below the screen's edge, where only Return reaches them: the
    // explanation scrolls instead, in what height the screen leaves beside the message and the
    // buttons.
    // A box of a program that shows no window of its own (a second copy told that one runs
    // already) would open behind the windows the photographer works in: it stays in front of them
    // and takes the keys.
    static void InFrontWhenAlone(QMessageBox& box) {
        for (const auto* window : QApplication::topLevelWidgets())
            if (window != &box && window->isVisible())
                return;
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
        QMetaObject::invokeMethod(
            &box,
            [&box] {
                box.raise();
                box.activateWindow();
            },
            Qt::QueuedConnection);
    }
    static void FitOnScreen(QMessageBox& box) {
        const QScreen* screen = QApplication::activeWindow() ? QApplication::activeWindow()->screen()
                                                             : QGuiApplication::primaryScreen();
        auto* explanation = box.findChild<QLabel*>("qt_msgbox_informativelabel");
        auto* grid = qobject_cast<QGridLayout*>(box.layout());
        if (!screen || !explanation || !grid || explanation->text().isEmpty())
            return;
        // Room for the window's frame and the desktop's panels.
        constexpr int kFrameRoom = 80;
        const int available = screen->availableGeometry().height() - kFrameRoom;
        if (box.sizeHint().height() <= available)
            return;
        int row = 0;
        int column = 0;
        int rows = 0;
        int columns = 0;
        grid->getItemPosition(grid->indexOf(explanation), &row, &column, &rows, &columns);
        grid->removeWidget(explanation);
        auto* area = new QScrollArea(&box);
        area->setFrameShape(QFrame::NoFrame);
        area->setWidgetResizable(true);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setWidget(explanation);
        area->setMinimumWidth(explanation->minimumWidth() + area->verticalScrollBar()->sizeHint().width());
        grid->addWidget(area, row, column, rows, columns);
        // What the message and the buttons take, measured with the area at no height.
        area->setFixedHeight(0);
        grid->invalidate();
        const int others = box.sizeHint().height();
        area->setFixedHeight(std::max(explanation->fontMetrics().height() * 3, available - others));
    }
    static void AddItems(QMenu& to, const MenuItem& menu,
                         std::map<QAction*, std::shared_ptr<MenuItem>>& items) {
        for (const auto& item : menu.Children()) {
            if (item->Text() == "-")
                to.addSeparator();
            else if (item->Count() > 0)
                AddItems(*to.addMenu(detail::MenuCaption(item->Text())), *item, items);
            else
                items[to.addAction(detail::MenuCaption(item->Text()))] = item;
        }
    }

private:
    // The question; nothing when `stillAsked` (when given) answered false while it showed.
    static std::optional<int> Asked(const std::string& message, const std::string& explanation,
                                    const std::vector<std::string>& buttons,
                                    const std::function<bool()>& stillAsked) {
        const ReturnedFocus focus;
        QMessageBox box;
        box.setText(QString::fromStdString(message));
        box.setInformativeText(QString::fromStdString(explanation));
        ShowAsPlainText(box);
        InFrontWhenAlone(box);
        std::vector<QPushButton*> added;
        const auto cancel = CancelButton(buttons);
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            added.push_back(box.addButton(QString::fromStdString(buttons[i]),
                                          i == cancel ? QMessageBox::RejectRole : QMessageBox::AcceptRole));
            if (i == cancel)
                box.setEscapeButton(added.back());
        }
        if (!added.empty())
            box.setDefaultButton(added.front());
        FitOnScreen(box);
        // Once a button is pressed the photographer is answering: the question no longer goes by
        // itself, whatever the look finds before the release or before the box's loop returns.
        bool pressed = false;
        for (auto* button : added)
            QObject::connect(button, &QAbstractButton::pressed, &box, [&pressed] { pressed = true; });
        bool withdrawn = false;
        QTimer look;
        if (stillAsked) {
            QObject::connect(&look, &QTimer::timeout, &box, [&] {
                if (withdrawn || pressed || box.clickedButton() != nullptr || stillAsked())
                    return;
                withdrawn = true;
                box.done(QDialog::Rejected);
            });
            look.start(kLookMilliseconds);
        }
        box.exec();
        if (withdrawn)
            return std::nullopt;
        for (std::size_t i = 0; i < added.size(); ++i)
            if (box.clickedButton() == added[i])
                return static_cast<int>(i);
        return DismissedAnswer(buttons);
    }
    // How often a question that may go by itself looks whether it still stands.
    static constexpr int kLookMilliseconds = 200;
};

// A request to end the program from outside (logging out, Ctrl+C in a terminal) ends the event
// loop normally, so the program shuts down as if its window had been closed.
int gSignalPipe[2] = {-1, -1};

// Qt forgets an exit asked before its loop runs; a quit during start-up must not leave the
// program running without a window.
std::atomic<bool> gQuitRequested{false};
std::atomic<int> gQuitExitCode{0};
std::atomic<bool> gEndRequested{false};
// Used on the main thread only.
std::function<void()> gTerminationHandler;

// A test program's harness ends it from outside (a time limit's TERM): the program ends at once,
// by the signal, whatever loop runs or none. A request the program makes of itself goes the
// program's way.
std::atomic<bool> gOutsideTerminationEndsAtOnce{false};

void OnTerminationSignal(int signal, siginfo_t* info, void*) {
    if (gOutsideTerminationEndsAtOnce.load() && info && info->si_pid != ::getpid()) {
        ::signal(signal, SIG_DFL);
        ::raise(signal);
        return;
    }
    const char byte = 1;
    [[maybe_unused]] const auto ignored = ::write(gSignalPipe[1], &byte, 1);
}

void EndOnRequest() {
    try {
        if (gTerminationHandler)
            gTerminationHandler();
    } catch (...) {
        ReportUnhandledException(std::current_exception());
    }
    Application::Quit(0);
}

// A pop-up menu runs a loop of its own inside the press that opened it. Were the windows closed
// for the end under that press, the press would go on in a window that is gone once the menu
// returned. So the menus are closed, answering nothing, and the program ends once the loop that
// opened them has been returned to.
void EndOnRequestBelow(int menuLoop) {
    if (QThread::currentThread()->loopLevel() >= menuLoop) {
        QTimer::singleShot(0, qApp, [menuLoop] { EndOnRequestBelow(menuLoop); });
        return;
    }
    EndOnRequest();
}

void EndOnRequestOnceNoMenuIsOpen() {
    if (!QApplication::activePopupWidget()) {
        EndOnRequest();
        return;
    }
    const int menuLoop = QThread::currentThread()->loopLevel();
    // Each close takes the innermost menu; one that would not close must not hold the end.
    for (int left = 16; left > 0 && QApplication::activePopupWidget(); --left)
        QApplication::activePopupWidget()->close();
    EndOnRequestBelow(menuLoop);
}

} // namespace

struct Application::Impl {
    GuardedApplication app;
    QTimer timerDriver;
    std::unique_ptr<QSocketNotifier> signalNotifier;
    BlockedQuitFilter blockedQuit;

    Impl(int& argc, char** argv) : app(argc, argv) { app.installNativeEventFilter(&blockedQuit); }
    ~Impl() { app.removeNativeEventFilter(&blockedQuit); }

    void WatchTerminationSignals() {
        if (gSignalPipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, gSignalPipe) != 0)
            return;
        ::fcntl(gSignalPipe[1], F_SETFL, O_NONBLOCK);
        signalNotifier = std::make_unique<QSocketNotifier>(gSignalPipe[0], QSocketNotifier::Read);
        QObject::connect(signalNotifier.get(), &QSocketNotifier::activated, [] {
            char byte = 0;
            [[maybe_unused]] const auto ignored = ::read(gSignalPipe[0], &byte, 1);
            gEndRequested = true;
            // Quit, not only the end of the loop running now: a modal window's loop would end
            // and the program go on to its next window.
            EndOnRequestOnceNoMenuIsOpen();
        });
        struct sigaction action {};
        action.sa_sigaction = OnTerminationSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART | SA_SIGINFO;
        ::sigaction(SIGTERM, &action, nullptr);
        ::sigaction(SIGINT, &action, nullptr);
        ::sigaction(SIGHUP, &action, nullptr);
    }
};

Application::Application(int& argc, char** argv, const std::string& name, const std::string& version)
    : mImpl(std::make_unique<Impl>(argc, argv)) {
    MarkMainThread();
    gQuitRequested = false;
    gQuitExitCode = 0;
    gEndRequested = false;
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

    // A run with nobody at the screen (ORVIX_UNATTENDED=1) keeps the default dialogs: messages
    // go to the standard error stream and questions take their default button, so no modal
    // window waits for an answer that never comes.
    const char* unattended = std::getenv("ORVIX_UNATTENDED");
    if (!unattended || std::string(unattended) != "1")
        SetDialogs(std::make_shared<WidgetDialogs>());
    mImpl->WatchTerminationSignals();
    RunPostedWork(); // work posted before the loop existed
}

Application::~Application() {
    gTerminationHandler = nullptr;
    gBlockedQuitHandler = nullptr;
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGHUP, SIG_DFL);
    // No request thread may outlive the application it delivers to.
    StopAsyncRequests();
    detail::SetTimerScheduleChanged(nullptr);
    detail::SetPostedWorkWaker(nullptr);
    SetDialogs(nullptr);
}

void Application::SetOutsideTerminationEndsAtOnce(bool endsAtOnce) {
    gOutsideTerminationEndsAtOnce = endsAtOnce;
}

int Application::Run() {
    if (gQuitRequested.exchange(false))
        return gQuitExitCode;
    const int exitCode = QApplication::exec();
    // The loop took the request; a later Run starts a new loop.
    gQuitRequested = false;
    return exitCode;
}

void Application::Quit(int exitCode) {
    gQuitExitCode = exitCode;
    gQuitRequested = true;
    QCoreApplication::exit(exitCode);
}

bool Application::QuitRequested() {
    return gQuitRequested;
}

bool Application::EndRequested() {
    return gEndRequested;
}

void Application::SetTerminationHandler(std::function<void()> handler) {
    gTerminationHandler = std::move(handler);
}

void Application::SetBlockedQuitHandler(std::function<void()> handler) {
    gBlockedQuitHandler = std::move(handler);
}

} // namespace platform
