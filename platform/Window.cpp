#include "platform/Window.h"
#include "platform/ReturnedFocus.h"

#include "platform/Application.h"
#include "platform/MainThread.h"
#include "platform/SurfaceHost.h"
#include "platform/detail/QtKeys.h"
#include "platform/detail/WindowAccess.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPalette>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <utility>
#include <vector>

namespace platform {
namespace {

class HostWindow final : public QMainWindow {
public:
    explicit HostWindow(Window& owner) : mOwner(&owner) {}

    void WatchMouseMoves(std::function<void(Point)> moved) {
        // Pointer moves go to the control under the pointer, not to the window: the window
        // watches them on their way.
        if (!mMouseMoved)
            qApp->installEventFilter(this);
        mMouseMoved = std::move(moved);
    }

    // The owner is going away. A window released inside its own close handler is deleted once
    // the event has been handled: Qt is still delivering that event to it.
    void Release() {
        mOwner = nullptr;
        if (mHandlerDepth > 0)
            deleteLater();
        else
            delete this;
    }

    void WhenClosed(QObject* control, std::function<void()> action) {
        mCloseWatchers.emplace_back(control, std::move(action));
    }

    // A close the program asks for, which no handler may refuse.
    void CloseByProgram() {
        const bool before = std::exchange(mClosingByProgram, true);
        close();
        mClosingByProgram = before;
    }

protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::WindowActivate && mOwner && mOwner->OnActivated) {
            const auto onActivated = mOwner->OnActivated;
            CallGuarded(onActivated);
        }
        return QMainWindow::event(event);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::MouseMove || !mOwner || !mMouseMoved || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->window() != this)
            return false;
        const QPoint at = widget->mapTo(this, static_cast<QMouseEvent*>(event)->position().toPoint());
        const auto onMoved = mMouseMoved;
        CallGuarded([&] { onMoved(Point{at.x(), at.y()}); });
        return false;
    }

    // A key no control used comes up to the window.
    void keyPressEvent(QKeyEvent* event) override {
        const KeyPress key = KeyPressOf(*event);
        if (mOwner && mOwner->OnKeyDown && !key.Empty()) {
            const auto onKeyDown = mOwner->OnKeyDown;
            bool used = false;
            ++mHandlerDepth;
            CallGuarded([&] { used = onKeyDown(key); });
            --mHandlerDepth;
            if (used) {
                event->accept();
                return;
            }
        }
        if (mOwner && mOwner->ClosesOnEscape() && key.Named() == KeyCodes::kEscape) {
            event->accept();
            close();
            return;
        }
        QMainWindow::keyPressEvent(event);
    }

    void closeEvent(QCloseEvent* event) override {
        // The photographer's close (the close box, the desktop's close) may be refused.
        if (!mClosingByProgram && mOwner && mOwner->OnCloseRequested) {
            const auto mayClose = mOwner->OnCloseRequested;
            bool may = true;
            CallGuarded([&] { may = mayClose(); });
            if (!may) {
                event->ignore();
                return;
            }
        }
        QMainWindow::closeEvent(event);
        if (!event->isAccepted())
            return;
        // The handler may release the owner, and so its function and this window.
        ++mHandlerDepth;
        const auto watchers = mCloseWatchers;
        for (const auto& [control, action] : watchers)
            if (control)
                CallGuarded(action);
        if (mOwner && mOwner->OnClosed) {
            const auto onClosed = mOwner->OnClosed;
            CallGuarded(onClosed);
        }
        --mHandlerDepth;
    }

private:
    Window* mOwner;
    int mHandlerDepth = 0;
    bool mClosingByProgram = false;
    std::function<void(Point)> mMouseMoved;
    // The controls embedded in the window learn of its closing before its owner does; a control
    // that has gone is skipped.
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> mCloseWatchers;
};

} // namespace

struct Window::Impl {
    explicit Impl(Window& owner) : host(new HostWindow(owner)) {}
    ~Impl() {
        if (host)
            host->Release();
    }
    HostWindow& Host() const { return *host; }
    QPointer<HostWindow> host;
    bool placed = false; // moved by the program: shown where it was put
};

QWidget* WindowAccess::Host(Window& window) {
    return &window.mImpl->Host();
}

void WindowAccess::CentreUnplaced(Window& window) {
    HostWindow& host = window.mImpl->Host();
    if (window.mImpl->placed || host.isVisible())
        return;
    const QWidget* over = QApplication::activeWindow();
    QRect area = over && over != &host ? over->frameGeometry() : QRect();
    if (!area.isValid() && host.screen())
        area = host.screen()->availableGeometry();
    if (area.isValid())
        host.move(area.center() - QPoint(host.width() / 2, host.height() / 2));
}

void WindowAccess::WhenClosed(Window& window, QObject* control, std::function<void()> action) {
    window.mImpl->Host().WhenClosed(control, std::move(action));
}

Window::Window() : mImpl(std::make_unique<Impl>(*this)) {}
Window::~Window() = default;

void Window::SetTitle(const std::string& title) {
    mImpl->Host().setWindowTitle(QString::fromStdString(title));
}
std::string Window::Title() const {
    return mImpl->Host().windowTitle().toStdString();
}
void Window::Resize(int width, int height) {
    mImpl->Host().resize(width, height);
}
void Window::Move(int left, int top) {
    mImpl->placed = true;
    mImpl->Host().move(left, top);
}
void Window::SetFixedContentSize(int width, int height) {
    mImpl->Host().setFixedSize(width, height);
}
void Window::SetCloseButtonOnly() {
    QWidget& host = mImpl->Host();
    const bool shown = host.isVisible();
    host.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowCloseButtonHint);
    // Changing the flags hides a shown window.
    if (shown)
        host.show();
}
void Window::SetFrameless(bool frameless) {
    mImpl->Host().setWindowFlag(Qt::FramelessWindowHint, frameless);
}
void Window::WatchMouseMoves(std::function<void(Point)> moved) {
    mImpl->Host().WatchMouseMoves(std::move(moved));
}
void Window::SetMinimumSize(int width, int height) {
    mImpl->Host().setMinimumSize(width, height);
}
void Window::SetMaximumSize(int width, int height) {
    mImpl->Host().setMaximumSize(width, height);
}
void Window::SetBackColor(std::uint32_t colour) {
    QWidget& host = mImpl->Host();
    QPalette palette = host.palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(colour & 0xFFFFFF));
    host.setPalette(palette);
    host.setAutoFillBackground(true);
}
void Window::Maximize() {
    QWidget& host = mImpl->Host();
    if (host.isVisible()) {
        host.showMaximized();
        return;
    }
    if (const QScreen* screen = host.screen())
        host.resize(screen->availableGeometry().size());
    host.setWindowState(host.windowState() | Qt::WindowMaximized);
}
void Window::Show() {
    mImpl->Host().show();
}
void Window::ShowModal() {
    // A program that is ending waits for no answer: the loop would hold it until it is killed.
    if (Application::QuitRequested())
        return;
    HostWindow& host = mImpl->Host();
    const ReturnedFocus focus;
    QEventLoop loop;
    bool closed = false;
    host.WhenClosed(&loop, [&] {
        closed = true;
        loop.quit();
    });
    host.setWindowModality(Qt::ApplicationModal);
    WindowAccess::CentreUnplaced(*this);
    host.show();
    if (!closed && host.isVisible())
        loop.exec();
}
void Window::ShowMaximized() {
    // Asks for the keyboard focus as well: a desktop without a window manager would otherwise
    // never activate the window, and the program waits for that activation to greet the user.
    mImpl->Host().showMaximized();
    mImpl->Host().activateWindow();
}
void Window::Close() {
    mImpl->Host().CloseByProgram();
}

void Window::Activate() {
    if (!mImpl->Host().isVisible())
        return;
    mImpl->Host().raise();
    mImpl->Host().activateWindow();
}

bool Window::IsActive() const {
    return mImpl->Host().isActiveWindow();
}
Size Window::ContentSize() const {
    return {mImpl->Host().width(), mImpl->Host().height()};
}

Rect Window::Bounds() const {
    const QWidget& host = mImpl->Host();
    return {host.x(), host.y(), host.width(), host.height()};
}

bool Window::IsVisible() const {
    return mImpl->Host().isVisible();
}
void Window::SetVisible(bool visible) {
    mImpl->Host().setVisible(visible);
}

struct ContainerControl::Impl {
    // The window that embeds the widget owns it from then on and may delete it first.
    QPointer<QWidget> widget = new QWidget;
    const Window* window = nullptr;

    ~Impl() { delete widget.data(); }
};

ContainerControl::ContainerControl() : mImpl(std::make_unique<Impl>()) {}
ContainerControl::~ContainerControl() = default;

void ContainerControl::SetVisible(bool visible) {
    mVisible = visible;
    // Shown only inside a window: a control never becomes a window of its own.
    if (mImpl->widget && (mImpl->window || !visible))
        mImpl->widget->setVisible(visible);
}

bool ContainerControl::IsShown() const {
    return mImpl->widget && mImpl->widget->isVisible();
}

void ContainerControl::EmbedWithin(Window& window, int left, int top, int width, int height) {
    if (!mImpl->widget)
        return;
    mImpl->widget->setParent(&window.mImpl->Host());
    mImpl->widget->setGeometry(left, top, width, height);
    mImpl->window = &window;
    mImpl->widget->setVisible(mVisible);
}

bool ContainerControl::IsEmbeddedIn(const Window& window) const {
    return mImpl->widget && mImpl->window == &window;
}

Rect ContainerControl::Bounds() const {
    if (!mImpl->widget)
        return {};
    const QRect geometry = mImpl->widget->geometry();
    return {geometry.x(), geometry.y(), geometry.width(), geometry.height()};
}

void ContainerControl::Close() {
    if (mImpl->widget)
        mImpl->widget->close();
}

} // namespace platform
