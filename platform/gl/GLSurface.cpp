#include "platform/gl/GLSurface.h"

#include "platform/MainThread.h"
#include "platform/Window.h"
#include "platform/detail/PictureData.h"
#include "platform/detail/WindowAccess.h"
#include "platform/gl/GL.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLWidget>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QSurfaceFormat>
#include <QtGlobal>

#include <GL/gl.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace platform {
namespace {

// Immediate mode needs the compatibility profile; single buffering as the surface presents one
// frame at a time.
QSurfaceFormat CompatibilityFormat() {
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setVersion(2, 1);
    format.setRedBufferSize(8);
    format.setGreenBufferSize(8);
    format.setBlueBufferSize(8);
    format.setDepthBufferSize(24);
    return format;
}

// The frame as shown: its colour bytes, whatever the primitives left in its alpha channel (which a
// window does not display; the fills' blending writes it).
std::shared_ptr<Picture> ShownFrame(QImage frame) {
    if (frame.isNull())
        return nullptr;
    frame = frame.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    frame.reinterpretAsFormat(QImage::Format_RGB32);
    return WrapImage(std::move(frame), false);
}

#ifndef GL_PACK_INVERT_MESA
#define GL_PACK_INVERT_MESA 0x8758
#endif

// Reads the frame's rectangle `area` (device pixels, rows counted from the top) into the same
// place of `shown`, the frame as the window paints it, with opaque alpha (the window shows colour
// only). Where the driver can hand the rows over top first, they arrive in the picture's order
// and only their alpha is touched again.
void ReadFrameInto(QImage& shown, const QRect& area, bool rowsTopFirst) {
    if (area.isEmpty())
        return;
    const int stride = static_cast<int>(shown.bytesPerLine() / 4);
    auto* first = reinterpret_cast<std::uint32_t*>(shown.scanLine(area.y())) + area.x();
    const auto row = [&](int index) { return first + static_cast<std::ptrdiff_t>(index) * stride; };
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, stride);
    if (rowsTopFirst)
        glPixelStorei(GL_PACK_INVERT_MESA, GL_TRUE);
    glReadPixels(area.x(), shown.height() - area.y() - area.height(), area.width(), area.height(), GL_BGRA,
                 GL_UNSIGNED_INT_8_8_8_8_REV, first);
    if (rowsTopFirst)
        glPixelStorei(GL_PACK_INVERT_MESA, GL_FALSE);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    if (rowsTopFirst) {
        for (int top = 0; top < area.height(); ++top) {
            std::uint32_t* pixels = row(top);
            for (int column = 0; column < area.width(); ++column)
                pixels[column] |= 0xff000000u;
        }
        return;
    }
    // The frame counts its rows from the bottom: they arrived upside down.
    for (int top = 0, bottom = area.height() - 1; top <= bottom; ++top, --bottom) {
        std::uint32_t* upper = row(top);
        std::uint32_t* lower = row(bottom);
        for (int column = 0; column < area.width(); ++column) {
            const std::uint32_t pixel = upper[column];
            upper[column] = lower[column] | 0xff000000u;
            lower[column] = pixel | 0xff000000u;
        }
    }
}

// Posted to the surface by a paint that showed a rendered frame.
QEvent::Type PresentedEvent() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

// The surface draws into a frame of its own context, off the screen, and the window is painted
// from a copy of that frame like any other control: a render reads back only what it drew, and
// the window flushes only what changed. (A surface the window's compositor drew made every flush,
// a caret's blink included, recomposite the whole window; in software OpenGL that is tens of
// milliseconds of every core.) Overlying controls, drags and grabs of the window see an ordinary
// control.
class SurfaceWidget final : public QWidget {
public:
    explicit SurfaceWidget(GLSurface& owner) : mOwner(owner) {
        // The copy of the frame covers the whole control.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
    }

    ~SurfaceWidget() override {
        // The frame is freed in its context.
        if (mContext && mContext->makeCurrent(&mSurface)) {
            mFrame.reset();
            mContext->doneCurrent();
        }
    }
    SurfaceWidget(const SurfaceWidget&) = delete;
    SurfaceWidget& operator=(const SurfaceWidget&) = delete;

    void FollowParent() {
        QWidget* parent = parentWidget();
        if (!parent)
            return;
        mRightMargin = parent->width() - geometry().right() - 1;
        mBottomMargin = parent->height() - geometry().bottom() - 1;
        if (!mFollowing)
            parent->installEventFilter(this);
        mFollowing = true;
    }

    // A render is due; the window repaints `area` (the whole control when none).
    void RenderDue(std::optional<QRect> area = std::nullopt) {
        mRenderDue = true;
        if (area)
            update(*area);
        else
            update();
    }

    // Renders a frame now and returns a copy of it; the window shows it at its next paint.
    QImage RenderNow() {
        const QRect drawn = Render();
        update(drawn);
        return mShown;
    }

    // The frame as the window shows it (black until the first render).
    const QImage& Shown() const { return mShown; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize && watched == parentWidget()) {
            const QSize size = parentWidget()->size();
            setGeometry(x(), y(), size.width() - x() - mRightMargin, size.height() - y() - mBottomMargin);
        }
        return false;
    }

    void resizeEvent(QResizeEvent*) override { mRenderDue = true; }

    void paintEvent(QPaintEvent* event) override {
        // A frame of another scale (the window moved to another screen) is rendered afresh.
        const bool rendered =
            mRenderDue || mShown.isNull() || mShown.devicePixelRatio() != devicePixelRatioF();
        if (rendered) {
            // What the render drew beyond this paint's region shows at a paint of its own.
            const QRegion beyond = QRegion(Render()) - event->region();
            if (!beyond.isEmpty())
                update(beyond);
        }
        QPainter painter(this);
        const qreal scale = mShown.devicePixelRatio();
        for (const QRect& area : event->region()) {
            const QRectF pixels(area.x() * scale, area.y() * scale, area.width() * scale,
                                area.height() * scale);
            painter.drawImage(QRectF(area), mShown, pixels);
        }
        // The window flushes what was painted as soon as its paint ends, before the event loop
        // turns again: the frame is on the screen when this event comes. It comes ahead of what
        // was posted meanwhile (work the render queued for after the frame), which would else
        // hold back the news that the frame is shown.
        if (rendered)
            QCoreApplication::postEvent(this, new QEvent(PresentedEvent()), Qt::HighEventPriority);
    }

    bool event(QEvent* event) override {
        if (event->type() != PresentedEvent())
            return QWidget::event(event);
        Run(mOwner.OnPresented);
        return true;
    }

private:
    // Renders what is due into the frame and copies what it drew into the shown frame; answers
    // that area, in the control's units.
    QRect Render() {
        mRenderDue = false;
        const qreal scale = devicePixelRatioF();
        const QSize pixels = (QSizeF(size()) * scale).toSize();
        if (pixels.isEmpty())
            return {};
        if (!MakeCurrent()) {
            // Nothing can draw: the control shows black rather than what lay beneath.
            if (mShown.size() != pixels) {
                mShown = QImage(pixels, QImage::Format_RGB32);
                mShown.fill(Qt::black);
                mShown.setDevicePixelRatio(scale);
            }
            return rect();
        }
        if (!mFrame || mFrame->size() != pixels) {
            mFrame = std::make_unique<QOpenGLFramebufferObject>(
                pixels, QOpenGLFramebufferObject::CombinedDepthStencil);
            mShown = QImage(pixels, QImage::Format_RGB32);
            mShown.fill(Qt::black);
            mShown.setDevicePixelRatio(scale);
            mFrame->bind();
            Run(mOwner.OnResized);
        }
        mFrame->bind();
        glViewport(0, 0, pixels.width(), pixels.height());
        QRect drawn = rect();
        if (mOwner.OnRender)
            CallGuarded([&] {
                const Rect area = mOwner.OnRender();
                drawn = QRect(area.Left, area.Top, area.Width, area.Height);
            });
        drawn &= rect();
        // The device pixels the area touches.
        const QRect touched =
            QRectF(drawn.x() * scale, drawn.y() * scale, drawn.width() * scale, drawn.height() * scale)
                .toAlignedRect() &
            QRect(QPoint(0, 0), pixels);
        ReadFrameInto(mShown, touched, mRowsTopFirst);
        return drawn;
    }

    // The context is made, and opened, at the first render.
    bool MakeCurrent() {
        if (!mContext) {
            mSurface.setFormat(CompatibilityFormat());
            mSurface.create();
            mContext = std::make_unique<QOpenGLContext>();
            mContext->setFormat(CompatibilityFormat());
            if (!mContext->create() || !mContext->makeCurrent(&mSurface)) {
                mFailed = true;
                return false;
            }
            mRowsTopFirst = mContext->hasExtension(QByteArrayLiteral("GL_MESA_pack_invert"));
            Run(mOwner.OnOpen);
            return true;
        }
        return !mFailed && mContext->makeCurrent(&mSurface);
    }

    // Qt cannot carry an exception out of its event handlers: it is reported instead.
    static void Run(const std::function<void()>& action) {
        if (action)
            CallGuarded(action);
    }
    GLSurface& mOwner;
    QOffscreenSurface mSurface;
    std::unique_ptr<QOpenGLContext> mContext;
    std::unique_ptr<QOpenGLFramebufferObject> mFrame;
    // The frame as the window shows it.
    QImage mShown;
    bool mRenderDue = true;
    // The driver reads rows back top first (GL_MESA_pack_invert).
    bool mRowsTopFirst = false;
    bool mFailed = false;
    bool mFollowing = false;
    int mRightMargin = 0;
    int mBottomMargin = 0;
};

// Set while a probe widget is made: Qt tells only by this warning that the platform cannot show
// an OpenGL widget in a window (it has no public query for it).
bool gProbeRefused = false;
QtMessageHandler gPreviousHandler = nullptr;

void ProbeMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && message.startsWith(QStringLiteral("QOpenGLWidget is not supported")))
        gProbeRefused = true;
    else if (gPreviousHandler)
        gPreviousHandler(type, context, message);
}

bool WidgetsSupported() {
    gProbeRefused = false;
    gPreviousHandler = qInstallMessageHandler(ProbeMessageHandler);
    { QOpenGLWidget probe; }
    qInstallMessageHandler(gPreviousHandler);
    gPreviousHandler = nullptr;
    return !gProbeRefused;
}

bool ContextCanBeMadeCurrent() {
    QOffscreenSurface surface;
    surface.setFormat(CompatibilityFormat());
    surface.create();
    QOpenGLContext context;
    context.setFormat(CompatibilityFormat());
    if (!context.create() || !context.makeCurrent(&surface))
        return false;
    context.doneCurrent();
    return true;
}

} // namespace

bool GLSurface::CanBeMade() {
    static std::optional<bool> canBeMade;
    if (!canBeMade)
        canBeMade = WidgetsSupported() && ContextCanBeMadeCurrent();
    return *canBeMade;
}

struct GLSurface::Impl {
    // The window that embeds the widget owns it from then on and may delete it first.
    QPointer<SurfaceWidget> widget;
    ~Impl() { delete widget.data(); }
};

GLSurface::GLSurface() : mImpl(std::make_unique<Impl>()) {
    mImpl->widget = new SurfaceWidget(*this);
}

// The widget goes with us (Impl), so its actions never reach a destroyed surface.
GLSurface::~GLSurface() = default;

int GLSurface::Width() const {
    return mImpl->widget ? mImpl->widget->width() : 0;
}
int GLSurface::Height() const {
    return mImpl->widget ? mImpl->widget->height() : 0;
}

void GLSurface::EmbedWithin(Window& window, int left, int top, int width, int height) {
    if (!mImpl->widget)
        return;
    const bool visible = !mImpl->widget->isHidden();
    mImpl->widget->setParent(WindowAccess::Host(window));
    mImpl->widget->setGeometry(left, top, width, height);
    mImpl->widget->setVisible(visible);
}

void GLSurface::FollowWindow() {
    if (mImpl->widget)
        mImpl->widget->FollowParent();
}

void GLSurface::Resize(int width, int height) {
    if (mImpl->widget)
        mImpl->widget->resize(width, height);
}

void GLSurface::SetVisible(bool visible) {
    if (mImpl->widget)
        mImpl->widget->setVisible(visible);
}
bool GLSurface::IsVisible() const {
    return mImpl->widget && mImpl->widget->isVisible();
}

void GLSurface::SetEnabled(bool enabled) {
    if (mImpl->widget)
        mImpl->widget->setEnabled(enabled);
}
bool GLSurface::IsEnabled() const {
    return mImpl->widget && mImpl->widget->isEnabled();
}

void GLSurface::Invalidate() {
    if (mImpl->widget)
        mImpl->widget->RenderDue();
}

void GLSurface::Invalidate(const Rect& area) {
    if (mImpl->widget)
        mImpl->widget->RenderDue(QRect(area.Left, area.Top, area.Width, area.Height));
}

std::shared_ptr<Picture> GLSurface::Grab() {
    if (!mImpl->widget)
        return nullptr;
    return ShownFrame(mImpl->widget->RenderNow());
}

std::shared_ptr<Picture> GLSurface::LastFrame() {
    SurfaceWidget* widget = mImpl->widget.data();
    if (!widget)
        return nullptr;
    const QImage& shown = widget->Shown();
    if (shown.isNull())
        return nullptr;
    return ShownFrame(shown);
}

namespace gl {

struct OffscreenTarget::Impl {
    QOffscreenSurface surface;
    QOpenGLContext context;
    std::unique_ptr<QOpenGLFramebufferObject> frame;
    int width = 0;
    int height = 0;
};

OffscreenTarget::OffscreenTarget(int width, int height, int devicePixelRatio)
    : mImpl(std::make_unique<Impl>()) {
    mImpl->width = width;
    mImpl->height = height;
    const auto format = CompatibilityFormat();
    mImpl->surface.setFormat(format);
    mImpl->surface.create();
    mImpl->context.setFormat(format);
    if (!mImpl->context.create() || !mImpl->context.makeCurrent(&mImpl->surface))
        throw std::runtime_error("This platform offers no OpenGL context");
    mImpl->frame =
        std::make_unique<QOpenGLFramebufferObject>(width * devicePixelRatio, height * devicePixelRatio);
    if (!mImpl->frame->isValid() || !mImpl->frame->bind())
        throw std::runtime_error("No OpenGL frame of " + std::to_string(width) + " x " +
                                 std::to_string(height));
    SetPixelProjection(width, height, devicePixelRatio);
    InitialiseSurfaceState();
}

OffscreenTarget::~OffscreenTarget() {
    // Resources of the context go with it; it is made current so the frame is freed in it.
    mImpl->context.makeCurrent(&mImpl->surface);
    mImpl->frame.reset();
    mImpl->context.doneCurrent();
}

int OffscreenTarget::Width() const {
    return mImpl->width;
}
int OffscreenTarget::Height() const {
    return mImpl->height;
}

void OffscreenTarget::MakeCurrent() {
    mImpl->context.makeCurrent(&mImpl->surface);
    mImpl->frame->bind();
}

void OffscreenTarget::DoneCurrent() {
    mImpl->context.doneCurrent();
}

std::shared_ptr<Picture> OffscreenTarget::ReadPixels() {
    MakeCurrent();
    Flush();
    return ShownFrame(mImpl->frame->toImage());
}

} // namespace gl
} // namespace platform
