#include "platform/SurfaceControl.h"

#include "platform/MainThread.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "platform/Window.h"
#include "platform/detail/PictureData.h"
#include "platform/detail/QtKeys.h"
#include "platform/detail/WindowAccess.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QStyleHints>
#include <QToolTip>
#include <QUrl>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <cstdint>
#include <cstdlib>

namespace platform {
namespace {

// The desktop hides a tooltip by itself after a while unless given a time; a day is "until
// hidden".
constexpr int kToolTipShownFor = 24 * 3600 * 1000;
constexpr int kWheelNotch = 120;
// The left press the program's surfaces took last: which surface, when (the desktop's time of the
// event, in milliseconds; 0 for an event a program made, which no hand pressed) and where on the
// screen. Main thread only.
struct LeftPress {
    std::uint64_t surface = 0; // none
    std::uint64_t at = 0;
    QPoint global;
};
LeftPress gLastLeftPress;
// Each surface's number, never used again: a surface closed since (the dashboard the first press
// closed) is no other's.
std::uint64_t gSurfacesMade = 0;

// A left press that would make a double click with the last one taken by another surface: the
// first press opened a window over the pointer (a recent project chosen on the dashboard), and
// this second one lands on what that window shows. The double click belongs to the first.
bool CompletesAnotherSurfacesDoubleClick(std::uint64_t surface, const QMouseEvent& event) {
    const std::uint64_t now = event.timestamp();
    if (event.button() != Qt::LeftButton || !gLastLeftPress.surface || gLastLeftPress.surface == surface ||
        now == 0 || gLastLeftPress.at == 0 || now < gLastLeftPress.at)
        return false;
    const auto* hints = QGuiApplication::styleHints();
    const auto interval = static_cast<std::uint64_t>(hints->mouseDoubleClickInterval());
    const QPoint moved = event.globalPosition().toPoint() - gLastLeftPress.global;
    return now - gLastLeftPress.at <= interval &&
           moved.manhattanLength() <= hints->mouseDoubleClickDistance();
}

// A touchpad's movement in pixels, as lines of the desktop's usual text.
constexpr double kPixelsPerLine = 20.0;

Point PointOf(const QPointF& position) {
    return {TruncateToInt32(position.x()), TruncateToInt32(position.y())};
}

ModifierKeys ModifiersOf(Qt::KeyboardModifiers held) {
    return {held.testFlag(Qt::ControlModifier), held.testFlag(Qt::ShiftModifier),
            held.testFlag(Qt::AltModifier), held.testFlag(Qt::MetaModifier)};
}

// The named editing command of a key, for a text-input area; nothing for other keys.
const char* CommandOf(const QKeyEvent& event) {
    using namespace TextInputCommands;
    if (event.matches(QKeySequence::Cut))
        return kCut;
    if (event.matches(QKeySequence::Copy))
        return kCopy;
    if (event.matches(QKeySequence::Paste))
        return kPaste;
    const auto held = event.modifiers();
    const bool shift = held.testFlag(Qt::ShiftModifier);
    const bool word = held.testFlag(Qt::ControlModifier);
    switch (event.key()) {
    case Qt::Key_Backspace:
        return kDeleteBackward;
    case Qt::Key_Delete:
        return kDeleteForward;
    case Qt::Key_Left:
        if (word)
            return shift ? kMoveWordLeftAndModifySelection : kMoveWordLeft;
        return shift ? kMoveLeftAndModifySelection : kMoveLeft;
    case Qt::Key_Right:
        if (word)
            return shift ? kMoveWordRightAndModifySelection : kMoveWordRight;
        return shift ? kMoveRightAndModifySelection : kMoveRight;
    case Qt::Key_Up:
        return shift ? kMoveUpAndModifySelection : kMoveUp;
    case Qt::Key_Down:
        return shift ? kMoveDownAndModifySelection : kMoveDown;
    case Qt::Key_Home:
        return kMoveToBeginningOfParagraph;
    case Qt::Key_End:
        return kMoveToEndOfParagraph;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return kInsertNewline;
    case Qt::Key_Tab:
        return kInsertTab;
    case Qt::Key_Backtab:
        return kInsertBacktab;
    case Qt::Key_Insert:
        return kToggleOverwriteMode;
    default:
        return nullptr;
    }
}

// The text a key types into a text-input area: printable characters without a chord.
std::string TypedTextOf(const QKeyEvent& event) {
    const auto held = event.modifiers();
    const QString text = event.text();
    if (held.testFlag(Qt::ControlModifier) || held.testFlag(Qt::MetaModifier) || text.isEmpty())
        return {};
    for (const QChar c : text)
        if (c < QChar(32) || c == QChar(127))
            return {};
    return text.toStdString();
}

// What new text replaces: the text being composed, or else the selection.
TextRange ReplacedRange(TextInputClient& text) {
    const auto composing = text.TextCanvas_IncompleteTextRange();
    if (composing && composing->Length > 0)
        return *composing;
    return text.TextCanvas_SelectedRange().value_or(TextRange{});
}

// Characters (not UTF-16 units) in the first `units` units of the text.
int CharactersIn(const QString& text, qsizetype units) {
    return static_cast<int>(text.left(units).toUcs4().size());
}

DragItem DragItemOf(const QMimeData& data, Point position) {
    DragItem item;
    item.SetDropPosition(position);
    if (data.hasFormat(kPrivateDragType) && data.data(kDragOriginType).toStdString() == DragOriginMark())
        item.SetText(QString::fromUtf8(data.data(kPrivateDragType)).toStdString());
    for (const QUrl& url : data.urls())
        if (url.isLocalFile())
            item.AddFile(url.toLocalFile().toStdString());
    if (data.hasImage()) {
        const auto image = qvariant_cast<QImage>(data.imageData());
        if (!image.isNull())
            item.SetPicture(WrapImage(image, image.hasAlphaChannel()));
    }
    for (const QString& format : data.formats())
        if (format != kPrivateDragType && format != kDragOriginType && !format.startsWith("text/") &&
            format != "application/x-qt-image")
            item.SetRawData(format.toStdString(), data.data(format).toStdString());
    return item;
}

DragAction ActionOf(Qt::DropAction action) {
    switch (action) {
    case Qt::CopyAction:
        return DragAction::Copy;
    case Qt::MoveAction:
        return DragAction::Move;
    case Qt::LinkAction:
        return DragAction::Link;
    default:
        return DragAction::None;
    }
}

Qt::CursorShape ShapeOf(MouseCursor cursor) {
    switch (cursor) {
    case MouseCursor::FingerPointer:
        return Qt::PointingHandCursor;
    case MouseCursor::IBeam:
        return Qt::IBeamCursor;
    case MouseCursor::ArrowAllDirections:
        return Qt::SizeAllCursor;
    case MouseCursor::ArrowEastWest:
        return Qt::SizeHorCursor;
    case MouseCursor::ArrowNorthSouth:
        return Qt::SizeVerCursor;
    case MouseCursor::Cross:
        return Qt::CrossCursor;
    case MouseCursor::Wait:
        return Qt::WaitCursor;
    case MouseCursor::HandOpen:
        return Qt::OpenHandCursor;
    case MouseCursor::HandClosed:
        return Qt::ClosedHandCursor;
    case MouseCursor::ArrowNorthwestSoutheast:
        return Qt::SizeFDiagCursor;
    case MouseCursor::ArrowNortheastSouthwest:
        return Qt::SizeBDiagCursor;
    case MouseCursor::StandardPointer:
        break;
    }
    return Qt::ArrowCursor;
}

// Whole notches of a wheel turn; the part of a notch that fine-grained wheels send is kept
// until it makes a whole one.
class WheelNotches {
public:
    int Take(int eighthsOfDegrees) {
        mPending += eighthsOfDegrees;
        const int notches = mPending / kWheelNotch;
        mPending -= notches * kWheelNotch;
        return notches;
    }

private:
    int mPending = 0;
};

std::string KeyStringOf(const QKeyEvent& event) {
    using namespace KeyCodes;
    switch (event.key()) {
    case Qt::Key_Left:
        return {kLeft};
    case Qt::Key_Right:
        return {kRight};
    case Qt::Key_Up:
        return {kUp};
    case Qt::Key_Down:
        return {kDown};
    case Qt::Key_Home:
        return {kHome};
    case Qt::Key_End:
        return {kEnd};
    case Qt::Key_PageUp:
        return {kPageUp};
    case Qt::Key_PageDown:
        return {kPageDown};
    case Qt::Key_Backspace:
        return {kBackspace};
    case Qt::Key_Delete:
        return {kDelete};
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return {kTab};
    case Qt::Key_Return:
        return {kReturn};
    case Qt::Key_Enter:
        return {kEnter};
    case Qt::Key_Escape:
        return {kEscape};
    default:
        break;
    }
    const auto held = event.modifiers();
    // The desktop turns a chord of Ctrl (the program's Command) or Meta (its Control) with a
    // letter into a control character, the code of another key (Control-A would be Home). A chord
    // carries its letter, and the modifier says which chord it is.
    if (event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z &&
        (held.testFlag(Qt::ControlModifier) || held.testFlag(Qt::MetaModifier))) {
        const int letter = event.key() - Qt::Key_A;
        return {static_cast<char>((held.testFlag(Qt::ShiftModifier) ? 'A' : 'a') + letter)};
    }
    const QString text = event.text();
    if (!text.isEmpty() && text.front() >= QChar(32) && text.front() != QChar(127))
        return text.toStdString();
    // A chord that types no character (Ctrl with a digit) carries the key's own character.
    if (event.key() >= 0x20 && event.key() < 0x7F)
        return QString(QChar(event.key())).toLower().toStdString();
    return {}; // a modifier alone, a function key: nothing the program reads
}

} // namespace

KeyPress KeyPressOf(const QKeyEvent& event) {
    return {KeyStringOf(event), ModifiersOf(event.modifiers())};
}

class HostWidget;

struct SurfaceControl::Impl {
    QPointer<HostWidget> widget;
    std::weak_ptr<SurfaceClient> client;
    Window* window = nullptr;
    // Distances of the right and bottom edges to the window's, kept as the window is resized.
    int rightMargin = 0;
    int bottomMargin = 0;
    bool opened = false;
    bool closed = false;
    std::optional<Rect> textInputArea;
    bool pressTaken = false;
    const std::uint64_t number = ++gSurfacesMade;
    Point pointer;
    WheelNotches wheelX;
    WheelNotches wheelY;
    std::optional<DragItem> drag;

    // Calls the client, when there is one; its exceptions are reported. `fallback` answers
    // otherwise.
    template <typename Result, typename Call> Result Ask(Result fallback, Call call) {
        const auto target = client.lock();
        if (!target)
            return fallback;
        Result result = fallback;
        CallGuarded([&] { result = call(*target); });
        return result;
    }
    template <typename Call> void Tell(Call call) {
        Ask(false, [&](SurfaceClient& target) {
            call(target);
            return true;
        });
    }
    // Calls the client's text input while the text-input area shows.
    template <typename Result, typename Call> Result AskText(Result fallback, Call call) {
        if (!textInputArea)
            return fallback;
        return Ask(fallback, [&](SurfaceClient& target) {
            TextInputClient* text = target.TextInput();
            return text ? call(*text) : fallback;
        });
    }

    void Close() {
        if (closed)
            return;
        closed = true;
        Tell([](SurfaceClient& target) { target.Event_Close(); });
    }
};

class HostWidget final : public QWidget {
public:
    explicit HostWidget(SurfaceControl::Impl& owner) : mOwner(owner) {
        setAttribute(Qt::WA_NoSystemBackground);
        setMouseTracking(true);
        setAcceptDrops(true);
        setFocusPolicy(Qt::NoFocus);
        resize(300, 300);
    }

protected:
    bool event(QEvent* event) override {
        // Tab is the interface's key, not the desktop's focus chain.
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
                keyPressEvent(key);
                return true;
            }
        }
        return QWidget::event(event);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize && watched == parentWidget()) {
            const QSize size = parentWidget()->size();
            setGeometry(x(), y(), size.width() - x() - mOwner.rightMargin,
                        size.height() - y() - mOwner.bottomMargin);
        }
        return false;
    }

    void paintEvent(QPaintEvent* event) override {
        std::vector<Rect> areas;
        for (const QRect& area : event->region())
            areas.push_back({area.x(), area.y(), area.width(), area.height()});
        const double scale = devicePixelRatioF();
        const auto shown = mOwner.Ask(std::shared_ptr<const Picture>(), [&](SurfaceClient& client) {
            return client.Event_Paint(areas, scale);
        });
        if (!shown)
            return;
        QPainter painter(this);
        painter.drawImage(QPointF(0, 0), shown->PictureData()->image);
    }

    void resizeEvent(QResizeEvent*) override {
        mOwner.Tell([](SurfaceClient& client) { client.Event_Resized(); });
    }

    void mousePressEvent(QMouseEvent* event) override { Press(*event); }

    void mouseDoubleClickEvent(QMouseEvent* event) override {
        Press(*event);
        if (event->button() == Qt::LeftButton && mOwner.pressTaken) {
            const Point at = mOwner.pointer;
            mOwner.Tell([&](SurfaceClient& client) { client.Event_DoubleClick(at); });
        }
    }

    void mouseMoveEvent(QMouseEvent* event) override {
        const Point at = Track(*event);
        if (event->buttons() == Qt::NoButton)
            mOwner.Tell([&](SurfaceClient& client) { client.Event_MouseMove(at); });
        else if (mOwner.pressTaken)
            mOwner.Tell([&](SurfaceClient& client) { client.Event_MouseDrag(at); });
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        const Point at = Track(*event);
        if (!std::exchange(mOwner.pressTaken, false))
            return;
        mOwner.Tell([&](SurfaceClient& client) { client.Event_MouseUp(at); });
    }

    void leaveEvent(QEvent*) override {
        mOwner.Tell([](SurfaceClient& client) { client.Event_MouseExit(); });
    }

    void wheelEvent(QWheelEvent* event) override {
        mOwner.pointer = PointOf(event->position());
        // The desktop counts a turn away from the user, or to the left, as positive.
        WheelTurn turn;
        turn.NotchesX = -mOwner.wheelX.Take(event->angleDelta().x());
        turn.NotchesY = -mOwner.wheelY.Take(event->angleDelta().y());
        if (const QPoint pixels = event->pixelDelta(); !pixels.isNull()) {
            turn.LinesX = -pixels.x() / kPixelsPerLine;
            turn.LinesY = -pixels.y() / kPixelsPerLine;
        } else {
            const double linesPerNotch = QGuiApplication::styleHints()->wheelScrollLines();
            turn.LinesX = -event->angleDelta().x() * linesPerNotch / kWheelNotch;
            turn.LinesY = -event->angleDelta().y() * linesPerNotch / kWheelNotch;
        }
        if (turn.NotchesX == 0 && turn.NotchesY == 0 && turn.LinesX == 0 && turn.LinesY == 0)
            return;
        const Point at = mOwner.pointer;
        event->setAccepted(
            mOwner.Ask(false, [&](SurfaceClient& client) { return client.Event_MouseWheel(at, turn); }));
    }

    void keyPressEvent(QKeyEvent* event) override {
        if (TypeIntoTextInput(*event)) {
            event->accept();
            return;
        }
        const KeyPress key = KeyPressOf(*event);
        bool used = !key.Empty() &&
                    mOwner.Ask(false, [&](SurfaceClient& client) { return client.Event_KeyDown(key); });
        if (!used && !key.Empty())
            used = !mOwner.AskText(
                true, [&](TextInputClient& text) { return text.TextCanvas_KeyFallsThrough(key); });
        event->setAccepted(used);
    }

    // The input method's composed and committed text. Committed text replaces the text being
    // composed, or else the selection (or the run the event names); text still being composed
    // is shown in place of the same.
    void inputMethodEvent(QInputMethodEvent* event) override {
        const QString preedit = event->preeditString();
        const std::string commit = event->commitString().toStdString();
        mOwner.AskText(false, [&](TextInputClient& text) {
            const auto composing = text.TextCanvas_IncompleteTextRange();
            const bool composed = composing && composing->Length > 0;
            TextRange replaced = ReplacedRange(text);
            if (event->replacementLength() != 0) {
                const TextRange selected = text.TextCanvas_SelectedRange().value_or(TextRange{});
                replaced = {selected.Location + static_cast<int>(event->replacementStart()),
                            static_cast<int>(event->replacementLength())};
            }
            if (!commit.empty()) {
                text.TextCanvas_InsertText(commit, replaced);
                replaced = text.TextCanvas_SelectedRange().value_or(TextRange{});
            }
            if (!preedit.isEmpty()) {
                qsizetype cursor = preedit.size();
                for (const auto& attribute : event->attributes())
                    if (attribute.type == QInputMethodEvent::Cursor)
                        cursor = attribute.start;
                text.TextCanvas_SetIncompleteText(preedit.toStdString(), replaced,
                                                  {CharactersIn(preedit, cursor), 0});
            } else if (commit.empty() && composed) {
                text.TextCanvas_DiscardIncompleteText();
            }
            return true;
        });
        event->accept();
    }

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override {
        if (!mOwner.textInputArea)
            return QWidget::inputMethodQuery(query);
        const Rect area = *mOwner.textInputArea;
        const auto selected = [this] {
            return mOwner
                .AskText(std::optional<TextRange>(),
                         [](TextInputClient& text) { return text.TextCanvas_SelectedRange(); })
                .value_or(TextRange{});
        };
        switch (query) {
        case Qt::ImEnabled:
            return mOwner.AskText(false, [](TextInputClient& text) { return text.TextCanvas_IsEditable(); });
        case Qt::ImCursorRectangle: {
            const TextRange caret{selected().EndLocation(), 0};
            const auto shown = mOwner.AskText(std::optional<Rect>(), [&](TextInputClient& text) {
                return text.TextCanvas_RectForRange(caret);
            });
            const Rect r = shown.value_or(Rect{});
            return QRect(area.Left + r.Left, area.Top + r.Top, r.Width, r.Height);
        }
        case Qt::ImCursorPosition:
            return selected().EndLocation();
        case Qt::ImAnchorPosition:
            return selected().Location;
        case Qt::ImSurroundingText:
            return QString::fromStdString(mOwner.AskText(std::string(), [](TextInputClient& text) {
                return text.TextCanvas_TextForRange({0, text.TextCanvas_TextLength()});
            }));
        case Qt::ImCurrentSelection: {
            const TextRange range = selected();
            return QString::fromStdString(mOwner.AskText(
                std::string(), [&](TextInputClient& text) { return text.TextCanvas_TextForRange(range); }));
        }
        default:
            return QWidget::inputMethodQuery(query);
        }
    }

    void keyReleaseEvent(QKeyEvent* event) override {
        // A held key repeats its press only: the program sees one release at the end.
        const KeyPress key = KeyPressOf(*event);
        if (event->isAutoRepeat() || key.Empty())
            return;
        mOwner.Tell([&](SurfaceClient& client) { client.Event_KeyUp(key); });
    }

    void dragEnterEvent(QDragEnterEvent* event) override {
        mOwner.pointer = PointOf(event->position());
        auto item = DragItemOf(*event->mimeData(), mOwner.pointer);
        if (!mOwner.Ask(false, [&](SurfaceClient& client) { return client.AcceptsDrag(item); })) {
            mOwner.drag.reset();
            event->ignore();
            return;
        }
        mOwner.drag = std::move(item);
        event->acceptProposedAction();
    }

    // Once a drag is taken it may be dropped anywhere on the host: where it lands is the tree's
    // business, which learns of every position.
    void dragMoveEvent(QDragMoveEvent* event) override {
        if (!FollowDrag(*event))
            return;
        const Point at = mOwner.pointer;
        const DragAction action = ActionOf(event->proposedAction());
        mOwner.Tell([&](SurfaceClient& client) { client.Event_DragOver(at, *mOwner.drag, action); });
        event->acceptProposedAction();
    }

    void dragLeaveEvent(QDragLeaveEvent*) override { mOwner.drag.reset(); }

    void dropEvent(QDropEvent* event) override {
        if (!FollowDrag(*event))
            return;
        const auto item = std::move(*mOwner.drag);
        mOwner.drag.reset();
        const DragAction action = ActionOf(event->proposedAction());
        mOwner.Tell([&](SurfaceClient& client) { client.Event_DropObject(item, action); });
        event->acceptProposedAction();
    }

private:
    // While the text-input area shows, an editing key is first offered as its named command and
    // typed text goes to the text as input-method text does; answers whether either was used.
    bool TypeIntoTextInput(const QKeyEvent& event) {
        if (!mOwner.textInputArea)
            return false;
        if (const char* command = CommandOf(event))
            return mOwner.AskText(false,
                                  [&](TextInputClient& text) { return text.TextCanvas_DoCommand(command); });
        const std::string typed = TypedTextOf(event);
        if (typed.empty())
            return false;
        return mOwner.AskText(false, [&](TextInputClient& text) {
            text.TextCanvas_InsertText(typed, ReplacedRange(text));
            return true;
        });
    }

    // The pointer and the taken drag's item follow a drag-over or drop; one of a drag not taken
    // is refused.
    bool FollowDrag(QDropEvent& event) {
        if (!mOwner.drag) {
            event.ignore();
            return false;
        }
        mOwner.pointer = PointOf(event.position());
        mOwner.drag->SetDropPosition(mOwner.pointer);
        return true;
    }

    Point Track(const QMouseEvent& event) {
        mOwner.pointer = PointOf(event.position());
        return mOwner.pointer;
    }

    void Press(const QMouseEvent& event) {
        const Point at = Track(event);
        // Neither the press nor its drag, release or double click reaches the client.
        if (CompletesAnotherSurfacesDoubleClick(mOwner.number, event)) {
            mOwner.pressTaken = false;
            return;
        }
        if (event.button() == Qt::LeftButton)
            gLastLeftPress = {mOwner.number, event.timestamp(), event.globalPosition().toPoint()};
        const bool contextual = event.button() == Qt::RightButton;
        mOwner.pressTaken =
            mOwner.Ask(false, [&](SurfaceClient& client) { return client.Event_MouseDown(at, contextual); });
    }

    SurfaceControl::Impl& mOwner;
};

SurfaceControl::SurfaceControl() : mImpl(std::make_unique<Impl>()) {
    mImpl->widget = new HostWidget(*mImpl);
}

SurfaceControl::~SurfaceControl() {
    delete mImpl->widget.data();
}

void SurfaceControl::SetClient(std::weak_ptr<SurfaceClient> client) {
    mImpl->client = std::move(client);
}

void SurfaceControl::EmbedWithin(Window& window, const Rect& bounds) {
    auto* widget = mImpl->widget.data();
    if (!widget)
        return;
    QWidget* host = WindowAccess::Host(window);
    if (mImpl->window != &window) {
        widget->setParent(host);
        host->installEventFilter(widget);
        auto* impl = mImpl.get();
        WindowAccess::WhenClosed(window, widget, [impl] { impl->Close(); });
        mImpl->window = &window;
    }
    widget->setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
    mImpl->rightMargin = host->width() - bounds.Right();
    mImpl->bottomMargin = host->height() - bounds.Bottom();
    widget->show();
    if (!std::exchange(mImpl->opened, true))
        mImpl->Tell([](SurfaceClient& client) { client.Event_Open(); });
}

bool SurfaceControl::IsInWindow() const {
    return mImpl->window != nullptr && mImpl->widget;
}

std::string SurfaceControl::WindowTitle() const {
    return mImpl->window ? mImpl->window->Title() : std::string();
}

Rect SurfaceControl::WindowBounds() const {
    if (!mImpl->window || !mImpl->widget)
        return {};
    const QWidget* window = mImpl->widget->window();
    const QPoint origin = window->mapToGlobal(QPoint(0, 0));
    return {origin.x(), origin.y(), window->width(), window->height()};
}

Rect SurfaceControl::Bounds() const {
    if (!mImpl->widget)
        return {};
    const QRect geometry = mImpl->widget->geometry();
    return {geometry.x(), geometry.y(), geometry.width(), geometry.height()};
}

bool SurfaceControl::IsVisible() const {
    return mImpl->widget && !mImpl->widget->isHidden();
}

bool SurfaceControl::WindowIsActive() const {
    const QWidget* widget = mImpl->widget;
    if (!widget || !widget->isVisible() || !widget->isActiveWindow())
        return false;
    const QWindow* shown = widget->window()->windowHandle();
    return shown && shown->isExposed();
}

void SurfaceControl::SetVisible(bool visible) {
    if (mImpl->widget && (mImpl->window || !visible))
        mImpl->widget->setVisible(visible);
}

Point SurfaceControl::MousePosition() const {
    return mImpl->pointer;
}

void SurfaceControl::Invalidate(const Rect& area) {
    if (mImpl->widget && area.Width > 0 && area.Height > 0)
        mImpl->widget->update(area.Left, area.Top, area.Width, area.Height);
}

void SurfaceControl::InvalidateAll() {
    if (mImpl->widget)
        mImpl->widget->update();
}

void SurfaceControl::Refresh() {
    if (mImpl->widget)
        mImpl->widget->repaint();
}

void SurfaceControl::SetMouseCursor(std::optional<MouseCursor> cursor) {
    if (!mImpl->widget)
        return;
    if (cursor)
        mImpl->widget->setCursor(ShapeOf(*cursor));
    else
        mImpl->widget->unsetCursor();
}

void SurfaceControl::TakeFocus() {
    if (!mImpl->widget)
        return;
    mImpl->widget->setFocusPolicy(Qt::StrongFocus);
    mImpl->widget->setFocus(Qt::OtherFocusReason);
}

void SurfaceControl::ShowToolTip(const std::string& text, Point screenPosition) {
    QToolTip::showText(QPoint(screenPosition.X, screenPosition.Y), QString::fromStdString(text),
                       mImpl->widget, QRect(), kToolTipShownFor);
}

void SurfaceControl::HideToolTip() {
    QToolTip::hideText();
}

double SurfaceControl::DevicePixelRatio() const {
    return mImpl->widget ? mImpl->widget->devicePixelRatioF() : 1.0;
}

std::shared_ptr<Picture> SurfaceControl::Grab() {
    if (!mImpl->widget)
        return nullptr;
    return WrapImage(mImpl->widget->grab().toImage(), false);
}

void SurfaceControl::ShowTextInput(const Rect& area) {
    mImpl->textInputArea = area;
    if (mImpl->widget)
        mImpl->widget->setAttribute(Qt::WA_InputMethodEnabled, true);
    TakeFocus();
    QGuiApplication::inputMethod()->update(Qt::ImQueryAll);
}

void SurfaceControl::HideTextInput() {
    mImpl->textInputArea.reset();
    if (mImpl->widget)
        mImpl->widget->setAttribute(Qt::WA_InputMethodEnabled, false);
    TakeFocus();
    QGuiApplication::inputMethod()->update(Qt::ImQueryAll);
}

std::optional<Rect> SurfaceControl::TextInputArea() const {
    return mImpl->textInputArea;
}

DragAction SurfaceControl::RunDrag(const DragItem& item, const Rect& area) {
    QWidget* widget = mImpl->widget;
    if (!widget)
        return DragAction::None;
    auto* data = new QMimeData;
    data->setData(kPrivateDragType, QByteArray::fromStdString(item.Text()));
    data->setData(kDragOriginType, QByteArray::fromStdString(DragOriginMark()));
    auto* drag = new QDrag(widget);
    drag->setMimeData(data);
    if (item.Picture()) {
        drag->setPixmap(QPixmap::fromImage(DrawableImage(*item.Picture())));
        drag->setHotSpot(QPoint(mImpl->pointer.X - area.Left, mImpl->pointer.Y - area.Top));
    }
    const DragAction action = ActionOf(drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction));
    drag->deleteLater();
    // The desktop's drag swallowed the release of the press that started it: the client hears
    // of it once its own drag handler has returned, so its press ends as every other does.
    if (mImpl->pressTaken) {
        QMetaObject::invokeMethod(
            widget,
            [impl = mImpl.get()] {
                if (std::exchange(impl->pressTaken, false))
                    impl->Tell([&](SurfaceClient& client) { client.Event_MouseUp(impl->pointer); });
            },
            Qt::QueuedConnection);
    }
    return action;
}

} // namespace platform
