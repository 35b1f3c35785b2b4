#include "platform/gl/GLSurface.h"

#include "platform/MainThread.h"
#include "platform/Window.h"
#include "platform/detail/PictureData.h"
#include "platform/detail/WindowAccess.h"
#include "platform/gl/GL.h"

#include <QEvent>
#include <QMainWindow>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QPointer>
#include <QSurfaceFormat>
#include <QtGlobal>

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

class SurfaceWidget final : public QOpenGLWidget {
public:
    explicit SurfaceWidget(GLSurface& owner) : mOwner(owner) {
        setFormat(CompatibilityFormat());
        connect(this, &QOpenGLWidget::frameSwapped, this, [this] { Run(mOwner.OnPresented); });
    }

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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize && watched == parentWidget()) {
            const QSize size = parentWidget()->size();
            setGeometry(x(), y(), size.width() - x() - mRightMargin, size.height() - y() - mBottomMargin);
        }
        return false;
    }

    void initializeGL() override { Run(mOwner.OnOpen); }
    void resizeGL(int, int) override { Run(mOwner.OnResized); }
    void paintGL() override { Run(mOwner.OnRender); }

private:
    // Qt cannot carry an exception out of its event handlers: it is reported instead.
    static void Run(const std::function<void()>& action) {
        if (action)
            CallGuarded(action);
    }
    GLSurface& mOwner;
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
        mImpl->widget->update();
}

std::shared_ptr<Picture> GLSurface::Grab() {
    if (!mImpl->widget)
        return nullptr;
    return ShownFrame(mImpl->widget->grabFramebuffer());
}

std::shared_ptr<Picture> GLSurface::LastFrame() {
    SurfaceWidget* widget = mImpl->widget.data();
    if (!widget || !widget->isValid())
        return nullptr;
    widget->makeCurrent();
    const QSize size = widget->size() * widget->devicePixelRatio();
    QImage frame(size, QImage::Format_RGBA8888_Premultiplied);
    auto* functions = widget->context()->functions();
    functions->glPixelStorei(GL_PACK_ALIGNMENT, 4);
    functions->glReadPixels(0, 0, size.width(), size.height(), GL_RGBA, GL_UNSIGNED_BYTE, frame.bits());
    widget->doneCurrent();
    // OpenGL counts rows from the bottom.
    return ShownFrame(frame.mirrored());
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
