#include "SyntheticInput.h"

#include "platform/DragItem.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QUrl>
#include <QWheelEvent>
#include <QWidget>

#include <map>
#include <stdexcept>
#include <thread>

namespace testsupport {
namespace {

QWidget* WindowTitled(const std::string& title) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->windowTitle().toStdString() == title)
            return widget;
    throw std::runtime_error("No shown window titled " + title);
}

Qt::KeyboardModifiers ModifiersOf(HeldKeys held) {
    Qt::KeyboardModifiers modifiers;
    if (held.ctrl)
        modifiers |= Qt::ControlModifier;
    if (held.shift)
        modifiers |= Qt::ShiftModifier;
    if (held.alt)
        modifiers |= Qt::AltModifier;
    if (held.meta)
        modifiers |= Qt::MetaModifier;
    return modifiers;
}

int QtKeyOf(SpecialKey key) {
    static const std::map<SpecialKey, int> keys = {{SpecialKey::Tab, Qt::Key_Tab},
                                                   {SpecialKey::Backtab, Qt::Key_Backtab},
                                                   {SpecialKey::Left, Qt::Key_Left},
                                                   {SpecialKey::Right, Qt::Key_Right},
                                                   {SpecialKey::Up, Qt::Key_Up},
                                                   {SpecialKey::Down, Qt::Key_Down},
                                                   {SpecialKey::Home, Qt::Key_Home},
                                                   {SpecialKey::End, Qt::Key_End},
                                                   {SpecialKey::PageUp, Qt::Key_PageUp},
                                                   {SpecialKey::PageDown, Qt::Key_PageDown},
                                                   {SpecialKey::Backspace, Qt::Key_Backspace},
                                                   {SpecialKey::Delete, Qt::Key_Delete},
                                                   {SpecialKey::Return, Qt::Key_Return},
                                                   {SpecialKey::Enter, Qt::Key_Enter},
                                                   {SpecialKey::Escape, Qt::Key_Escape},
                                                   {SpecialKey::Shift, Qt::Key_Shift},
                                                   {SpecialKey::F5, Qt::Key_F5}};
    return keys.at(key);
}

// The text the desktop reports with a key: the control character of Ctrl+letter, nothing for
// keys that type none.
QString TextOf(int qtKey, const std::string& text, HeldKeys held) {
    if (held.ctrl && qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return QString(QChar(qtKey - Qt::Key_A + 1));
    return QString::fromStdString(text);
}

} // namespace

void ProcessDesktopEvents() {
    QCoreApplication::processEvents();
}

bool ProcessDesktopEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

bool PressKeysInPopUpMenu(const std::vector<SpecialKey>& keys) {
    for (const SpecialKey key : keys) {
        QWidget* menu = QApplication::activePopupWidget();
        if (!menu)
            return false;
        QKeyEvent press(QEvent::KeyPress, QtKeyOf(key), Qt::NoModifier);
        QApplication::sendEvent(menu, &press);
        QKeyEvent release(QEvent::KeyRelease, QtKeyOf(key), Qt::NoModifier);
        QApplication::sendEvent(menu, &release);
    }
    return true;
}

struct SyntheticInput::Target {
    QWidget* widget;
    QPointF local;
    QPointF global;
};

SyntheticInput::SyntheticInput(const std::string& windowTitle) : mWindow(WindowTitled(windowTitle)) {}

SyntheticInput SyntheticInput::ModalWindow() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible())
        throw std::runtime_error("No window is shown modally");
    SyntheticInput input;
    input.mWindow = modal;
    return input;
}

void SyntheticInput::CloseBox() {
    QCloseEvent close;
    QApplication::sendEvent(static_cast<QWidget*>(mWindow), &close);
}

SyntheticInput::Target SyntheticInput::At(platform::Point at) const {
    auto* window = static_cast<QWidget*>(mWindow);
    const QPoint point(at.X, at.Y);
    QWidget* widget = window->childAt(point);
    if (!widget)
        widget = window;
    const QPoint local = widget->mapFrom(window, point);
    return {widget, QPointF(local), QPointF(window->mapToGlobal(point))};
}

void SyntheticInput::Press(platform::Point at, bool rightButton) {
    const auto target = At(at);
    const auto button = rightButton ? Qt::RightButton : Qt::LeftButton;
    QMouseEvent event(QEvent::MouseButtonPress, target.local, target.global, button, button, Qt::NoModifier);
    event.setTimestamp(mTimestamp);
    QApplication::sendEvent(target.widget, &event);
}

void SyntheticInput::Move(platform::Point at, bool buttonHeld) {
    const auto target = At(at);
    const auto buttons = buttonHeld ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent event(QEvent::MouseMove, target.local, target.global, Qt::NoButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(target.widget, &event);
}

void SyntheticInput::Release(platform::Point at, bool rightButton) {
    const auto target = At(at);
    const auto button = rightButton ? Qt::RightButton : Qt::LeftButton;
    QMouseEvent event(QEvent::MouseButtonRelease, target.local, target.global, button, Qt::NoButton,
                      Qt::NoModifier);
    event.setTimestamp(mTimestamp);
    QApplication::sendEvent(target.widget, &event);
}

void SyntheticInput::Click(platform::Point at) {
    Press(at);
    Release(at);
}

void SyntheticInput::RightClick(platform::Point at) {
    Press(at, true);
    Release(at, true);
}

void SyntheticInput::DoubleClick(platform::Point at) {
    Click(at);
    const auto target = At(at);
    QMouseEvent event(QEvent::MouseButtonDblClick, target.local, target.global, Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    event.setTimestamp(mTimestamp);
    QApplication::sendEvent(target.widget, &event);
    Release(at);
}

void SyntheticInput::Leave(platform::Point from) {
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(At(from).widget, &event);
}

void SyntheticInput::Wheel(platform::Point at, int angleX, int angleY, platform::Point pixels) {
    const auto target = At(at);
    QWheelEvent event(target.local, target.global, QPoint(pixels.X, pixels.Y), QPoint(angleX, angleY),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target.widget, &event);
}

bool SyntheticInput::Key(int qtKey, const std::string& text, HeldKeys held) {
    auto* window = static_cast<QWidget*>(mWindow);
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    const QString reported = TextOf(qtKey, text, held);
    QKeyEvent press(QEvent::KeyPress, qtKey, ModifiersOf(held), reported);
    press.setAccepted(false);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, ModifiersOf(held), reported);
    QApplication::sendEvent(target, &release);
    return press.isAccepted();
}

namespace {

bool SendInputMethodEvent(QWidget* window, QInputMethodEvent& event) {
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    if (!target->testAttribute(Qt::WA_InputMethodEnabled))
        return false;
    event.setAccepted(false);
    QApplication::sendEvent(target, &event);
    return event.isAccepted();
}

} // namespace

bool SyntheticInput::ComposeText(const std::string& text, int cursor) {
    const QString composed = QString::fromStdString(text);
    const auto units = QString::fromStdU32String(composed.toStdU32String().substr(0, cursor)).size();
    const QList<QInputMethodEvent::Attribute> attributes = {
        {QInputMethodEvent::Cursor, static_cast<int>(units), 1}};
    QInputMethodEvent event(composed, attributes);
    return SendInputMethodEvent(static_cast<QWidget*>(mWindow), event);
}

bool SyntheticInput::CommitText(const std::string& text) {
    QInputMethodEvent event;
    event.setCommitString(QString::fromStdString(text));
    return SendInputMethodEvent(static_cast<QWidget*>(mWindow), event);
}

platform::Rect SyntheticInput::InputMethodCursorRectangle() const {
    auto* window = static_cast<QWidget*>(mWindow);
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    const QRect r = target->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    return {r.x(), r.y(), r.width(), r.height()};
}

bool SyntheticInput::Type(char character, HeldKeys held) {
    const QChar upper = QChar(character).toUpper();
    return Key(upper.unicode(), held.shift ? std::string(1, upper.toLatin1()) : std::string(1, character),
               held);
}

bool SyntheticInput::PressKey(SpecialKey key, HeldKeys held) {
    const int qtKey = QtKeyOf(key);
    std::string text;
    if (key == SpecialKey::Tab || key == SpecialKey::Backtab)
        text = "\t";
    else if (key == SpecialKey::Return || key == SpecialKey::Enter)
        text = "\r";
    else if (key == SpecialKey::Escape)
        text = "\x1b";
    else if (key == SpecialKey::Backspace)
        text = "\b";
    else if (key == SpecialKey::Delete)
        text = "\x7f";
    return Key(qtKey, text, held);
}

void SyntheticInput::ReleaseKey(char character, bool autoRepeat) {
    auto* window = static_cast<QWidget*>(mWindow);
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    QKeyEvent release(QEvent::KeyRelease, QChar(character).toUpper().unicode(), Qt::NoModifier,
                      QString(QChar(character)), autoRepeat);
    QApplication::sendEvent(target, &release);
}

namespace {

bool Drop(QWidget* widget, QPointF local, QMimeData& data) {
    QDragEnterEvent enter(local.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    enter.setAccepted(false);
    QApplication::sendEvent(widget, &enter);
    if (!enter.isAccepted())
        return false;
    QDragMoveEvent move(local.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
    QDropEvent drop(local, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &drop);
    return drop.isAccepted();
}

} // namespace

bool SyntheticInput::DropText(platform::Point at, const std::string& text, bool privateType,
                              bool fromThisProgram) {
    QMimeData data;
    if (privateType)
        data.setData(platform::kPrivateDragType, QByteArray::fromStdString(text));
    if (privateType && fromThisProgram)
        data.setData(platform::kDragOriginType, QByteArray::fromStdString(platform::DragOriginMark()));
    else
        data.setText(QString::fromStdString(text));
    const auto target = At(at);
    return Drop(target.widget, target.local, data);
}

bool SyntheticInput::DropFiles(platform::Point at, const std::vector<std::string>& paths) {
    QMimeData data;
    QList<QUrl> urls;
    for (const auto& path : paths)
        urls << QUrl::fromLocalFile(QString::fromStdString(path));
    data.setUrls(urls);
    const auto target = At(at);
    return Drop(target.widget, target.local, data);
}

} // namespace testsupport

namespace testsupport {

bool SyntheticInput::Drag(platform::Point from, platform::Point to, int steps,
                          const std::function<void()>& betweenSteps) {
    auto* window = static_cast<QWidget*>(mWindow);
    bool dropped = false;
    // The desktop's drag runs a loop of its own, in which this timer finds it: its data is
    // dropped where the drag ends and the drag ended, as a release over the window ends it.
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const auto drags = window->findChildren<QDrag*>();
        if (drags.isEmpty() || !drags.front()->mimeData())
            return;
        watch.stop();
        const auto target = At(to);
        dropped = Drop(target.widget, target.local, *drags.front()->mimeData());
        QDrag::cancel();
    });
    watch.start();
    Press(from);
    for (int step = 1; step <= steps; ++step) {
        Move({from.X + (to.X - from.X) * step / steps, from.Y + (to.Y - from.Y) * step / steps}, true);
        if (betweenSteps)
            betweenSteps();
    }
    watch.stop();
    Release(to);
    return dropped;
}

} // namespace testsupport
