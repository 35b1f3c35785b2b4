#include "platform/Window.h"

#include "platform/MainThread.h"

#include <QCloseEvent>
#include <QMainWindow>

namespace platform {
namespace {

class HostWindow final : public QMainWindow {
public:
    explicit HostWindow(Window& owner) : mOwner(owner) {}

protected:
    void closeEvent(QCloseEvent* event) override {
        QMainWindow::closeEvent(event);
        if (event->isAccepted() && mOwner.OnClosed) {
            auto onClosed = mOwner.OnClosed;
            CallGuarded(onClosed);
        }
    }

private:
    Window& mOwner;
};

} // namespace

struct Window::Impl {
    explicit Impl(Window& owner) : window(owner) {}
    HostWindow window;
};

Window::Window() : mImpl(std::make_unique<Impl>(*this)) {}
Window::~Window() = default;

void Window::SetTitle(const std::string& title) {
    mImpl->window.setWindowTitle(QString::fromStdString(title));
}
std::string Window::Title() const {
    return mImpl->window.windowTitle().toStdString();
}
void Window::Resize(int width, int height) {
    mImpl->window.resize(width, height);
}
void Window::Show() {
    mImpl->window.show();
}
void Window::ShowMaximized() {
    mImpl->window.showMaximized();
}
void Window::Close() {
    mImpl->window.close();
}
bool Window::IsVisible() const {
    return mImpl->window.isVisible();
}

} // namespace platform
