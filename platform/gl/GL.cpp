#include "platform/gl/GL.h"

#include <QOpenGLContext>
#include <QPointer>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <vector>

namespace platform::gl {

namespace {

std::uint64_t gGenerated = 0;
std::uint64_t gDeleted = 0;

// Every context that made a texture, with the names whose deletion waits for it to be current
// again (main thread only). A destroyed context reads null and took its names with it.
struct ContextNames {
    QPointer<QOpenGLContext> context;
    std::vector<GLuint> waiting;
};
// Never destroyed: textures held by long-lived caches are released during static destruction.
std::map<const void*, ContextNames>& Contexts() {
    static auto* contexts = new std::map<const void*, ContextNames>;
    return *contexts;
}

void DeleteWaitingForCurrent() {
    auto* current = QOpenGLContext::currentContext();
    if (!current)
        return;
    auto& contexts = Contexts();
    for (auto it = contexts.begin(); it != contexts.end();) {
        if (it->second.context.isNull()) {
            it = contexts.erase(it);
            continue;
        }
        if (it->second.context == current && !it->second.waiting.empty()) {
            glDeleteTextures(static_cast<GLsizei>(it->second.waiting.size()), it->second.waiting.data());
            gDeleted += it->second.waiting.size();
            it->second.waiting.clear();
        }
        ++it;
    }
}

void SetBlend(BlendMode blend) {
    switch (blend) {
    case BlendMode::ScaledColourOverFrame:
        glBlendFunc(GL_ONE, GL_SRC_ALPHA);
        break;
    case BlendMode::ColourByInverseAlpha:
        glBlendFunc(GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA);
        break;
    case BlendMode::Premultiplied:
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    }
}

} // namespace

void EnableBlending() {
    glEnable(GL_BLEND);
}

void FillQuad(float left, float top, float right, float bottom, Rgba colour, BlendMode blend) {
    glColor4f(colour.r, colour.g, colour.b, colour.a);
    SetBlend(blend);
    glBegin(GL_QUADS);
    glVertex2f(left, bottom);
    glVertex2f(right, bottom);
    glVertex2f(right, top);
    glVertex2f(left, top);
    glEnd();
    glColor4f(1, 1, 1, 1);
}

void LineSegment(float x1, float y1, float x2, float y2, float width, Rgba colour, BlendMode blend,
                 const ScissorBox& inside) {
    if (inside.width < 1 || inside.height < 1 || inside.surfaceHeight < 1)
        return;
    // The scissor box and the line width count the frame's pixels, not the projection's units: on
    // a HiDPI screen the viewport has several pixels per unit.
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const double scale = static_cast<double>(viewport[3]) / inside.surfaceHeight;
    const auto pixels = [scale](int units) { return static_cast<GLint>(std::lround(units * scale)); };
    const GLint left = pixels(inside.left);
    const GLint right = pixels(inside.left + inside.width);
    const GLint top = pixels(inside.top);
    const GLint bottom = pixels(inside.top + inside.height);
    // Window coordinates count rows from the bottom.
    glScissor(viewport[0] + left, viewport[1] + viewport[3] - bottom, right - left, bottom - top);
    glEnable(GL_SCISSOR_TEST);
    glColor4f(colour.r, colour.g, colour.b, colour.a);
    SetBlend(blend);
    glLineWidth(static_cast<GLfloat>(width * scale));
    glBegin(GL_LINES);
    glVertex2f(x1, y1);
    glVertex2f(x2, y2);
    glEnd();
    glColor4f(1, 1, 1, 1);
    glDisable(GL_SCISSOR_TEST);
}

void TexturedQuad(const TexturedVertex (&corners)[4], Rgba modulate) {
    glEnable(GL_BLEND);
    SetBlend(BlendMode::Premultiplied);
    glEnable(GL_TEXTURE_2D);
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glColor4f(modulate.r, modulate.g, modulate.b, modulate.a);
    glBegin(GL_QUADS);
    for (const auto& c : corners) {
        glTexCoord2f(c.u, c.v);
        glVertex2f(c.x, c.y);
    }
    glEnd();
    glColor4f(1, 1, 1, 1);
    glDisable(GL_TEXTURE_2D);
}

TextureName GenerateTexture() {
    auto* context = QOpenGLContext::currentContext();
    if (!context)
        throw std::runtime_error("No OpenGL context is current to make a texture in");
    DeleteWaitingForCurrent();
    auto& entry = Contexts()[context];
    if (entry.context.isNull()) {
        // A new context, possibly at the address of a destroyed one whose names went with it.
        entry.context = context;
        entry.waiting.clear();
    }
    GLuint id = 0;
    glGenTextures(1, &id);
    if (id == 0)
        throw std::runtime_error("OpenGL gave no texture name");
    ++gGenerated;
    return {id, context};
}

void BindTexture(const TextureName& name) {
    glBindTexture(GL_TEXTURE_2D, name.id);
}

void DeleteTexture(const TextureName& name) {
    if (!name.IsSet())
        return;
    auto& contexts = Contexts();
    const auto it = contexts.find(name.context);
    if (it == contexts.end() || it->second.context.isNull())
        return; // its context has gone, and the name with it
    if (QOpenGLContext::currentContext() == it->second.context) {
        GLuint id = name.id;
        glDeleteTextures(1, &id);
        ++gDeleted;
        return;
    }
    it->second.waiting.push_back(name.id);
}

void UploadLevel(int level, int width, int height, const std::uint8_t* rgba) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

void SetTextureWrap(bool repeat) {
    // Clamping to the edge texels: plain clamping would blend the border colour into the outer
    // half texel, a dark fringe round every enlarged picture.
    const GLint mode = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, mode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, mode);
}

void SetTextureFilters(bool mipMapped) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipMapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
}

int MaxTextureSize() {
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return size;
}

bool HasCurrentContext() {
    return QOpenGLContext::currentContext() != nullptr;
}

void SetPixelProjection(int width, int height, int devicePixelRatio) {
    glViewport(0, 0, width * devicePixelRatio, height * devicePixelRatio);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width, height, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void InitialiseSurfaceState() {
    glClearColor(0, 0, 0, 1);
    glShadeModel(GL_FLAT);
}

void BeginFrame(FrameStart start) {
    DeleteWaitingForCurrent();
    if (start == FrameStart::Cleared) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glShadeModel(GL_SMOOTH);
}

void Flush() {
    glFlush();
}
void Finish() {
    glFinish();
}

std::uint64_t TexturesGenerated() {
    return gGenerated;
}
std::uint64_t TexturesDeleted() {
    return gDeleted;
}

} // namespace platform::gl
