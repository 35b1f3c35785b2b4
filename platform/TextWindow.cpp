#include "platform/TextWindow.h"

#include "platform/MainThread.h"
#include "platform/detail/FontSupport.h"
#include "platform/detail/WindowAccess.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPointer>
#include <QScrollBar>
#include <QShowEvent>
#include <QTextCursor>
#include <QTextEdit>
#include <QWidget>

namespace platform {
namespace {

class HostTextWindow final : public QTextEdit {
public:
    explicit HostTextWindow(TextWindow& owner) : mOwner(&owner) {}

    // The owner is going away; a window inside one of its own handlers is deleted afterwards.
    void Release() {
        mOwner = nullptr;
        if (mHandlerDepth > 0)
            deleteLater();
        else
            delete this;
    }

protected:
    void showEvent(QShowEvent* event) override {
        QTextEdit::showEvent(event);
        if (mOpened)
            return;
        mOpened = true;
        Notify(&TextWindow::OnOpened);
    }
    void closeEvent(QCloseEvent* event) override {
        QTextEdit::closeEvent(event);
        if (event->isAccepted())
            Notify(&TextWindow::OnClosed);
    }

private:
    // The handler may release the owner, and so this window.
    void Notify(std::function<void()> TextWindow::*handler) {
        if (!mOwner || !(mOwner->*handler))
            return;
        const auto call = mOwner->*handler;
        ++mHandlerDepth;
        CallGuarded(call);
        --mHandlerDepth;
    }

    TextWindow* mOwner;
    bool mOpened = false;
    int mHandlerDepth = 0;
};

} // namespace

struct TextWindow::Impl {
    QPointer<HostTextWindow> text;
    std::string fontName;
    double fontSize = 0;
};

QWidget* WindowAccess::Host(TextWindow& window) {
    return window.mImpl->text;
}

TextWindow::TextWindow() : mImpl(std::make_unique<Impl>()) {
    mImpl->text = new HostTextWindow(*this);
    QTextEdit& text = *mImpl->text;
    text.setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                        Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    text.setLineWrapMode(QTextEdit::NoWrap);
    text.setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    text.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    text.setReadOnly(false);
    text.setAcceptRichText(true);
    text.setFrameShape(QFrame::StyledPanel);
    // Windows close as the event loop ends, while the program's objects can still react.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &text, &QWidget::close);
}

TextWindow::~TextWindow() {
    if (mImpl->text)
        mImpl->text->Release();
}

void TextWindow::SetTitle(const std::string& title) {
    mImpl->text->setWindowTitle(QString::fromStdString(title));
}
std::string TextWindow::Title() const {
    return mImpl->text->windowTitle().toStdString();
}
void TextWindow::Resize(int width, int height) {
    mImpl->text->resize(width, height);
}
int TextWindow::Width() const {
    return mImpl->text->width();
}
int TextWindow::Height() const {
    return mImpl->text->height();
}
void TextWindow::SetMinimumSize(int width, int height) {
    mImpl->text->setMinimumSize(width, height);
}
void TextWindow::SetMaximumSize(int width, int height) {
    mImpl->text->setMaximumSize(width, height);
}
void TextWindow::Show() {
    mImpl->text->show();
}
void TextWindow::Close() {
    mImpl->text->close();
}
bool TextWindow::IsVisible() const {
    return mImpl->text->isVisible();
}
void TextWindow::Focus() {
    mImpl->text->raise();
    mImpl->text->activateWindow();
    mImpl->text->setFocus();
}

void TextWindow::SetTextColors(Colour text, Colour background) {
    QPalette palette = mImpl->text->palette();
    palette.setColor(QPalette::Text, QColor::fromRgba(ToQtArgb(text)));
    palette.setColor(QPalette::Base, QColor::fromRgba(ToQtArgb(background)));
    mImpl->text->setPalette(palette);
    mImpl->text->setTextColor(QColor::fromRgba(ToQtArgb(text)));
}

void TextWindow::SetTextFont(const std::string& name, double size) {
    mImpl->fontName = name;
    mImpl->fontSize = size;
    mImpl->text->setFont(MakeFont(name, size, false, false, false));
}
std::string TextWindow::TextFont() const {
    return mImpl->fontName;
}
double TextWindow::TextSize() const {
    return mImpl->fontSize;
}

void TextWindow::AppendText(const std::string& text) {
    QTextCursor cursor(mImpl->text->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QString::fromStdString(text));
}

std::string TextWindow::Text() const {
    return mImpl->text->toPlainText().toStdString();
}

int TextWindow::VerticalScroll() const {
    return mImpl->text->verticalScrollBar()->value();
}
int TextWindow::MaximumVerticalScroll() const {
    return mImpl->text->verticalScrollBar()->maximum();
}
void TextWindow::SetVerticalScroll(int position) {
    mImpl->text->verticalScrollBar()->setValue(position);
}

} // namespace platform
