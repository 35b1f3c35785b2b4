#pragma once
// The OpenGL 1.x calls the drawing layer makes, in the program's own types. Every call needs a
// current OpenGL context (a GLSurface's during its open, render and resize actions, or an
// OffscreenTarget made current); coordinates are surface pixels from the top-left corner.
#include <cstdint>

namespace platform::gl {

// How a primitive is laid over what the frame already holds.
enum class BlendMode {
    // Fills: result = colour (pre-scaled by the caller) + source alpha x frame.
    ScaledColourOverFrame,
    // Lines: result = (1 - source alpha) x colour + source alpha x frame.
    ColourByInverseAlpha,
    // Pictures: premultiplied colours laid over the frame.
    Premultiplied,
};

struct Rgba {
    float r = 1, g = 1, b = 1, a = 1;
};

// Enables blending for the rest of the frame (no primitive disables it).
void EnableBlending();
// One solid quad; the GL colour is opaque white afterwards.
void FillQuad(float left, float top, float right, float bottom, Rgba colour, BlendMode blend);
// A rectangle of surface pixels (top-left origin) outside which nothing is drawn.
// A box in the surface's units, top-left origin, on a surface surfaceHeight units high.
struct ScissorBox {
    int left = 0, top = 0, width = 0, height = 0;
    int surfaceHeight = 0;
};
// One line segment of the given width (in the surface's units, as the box), drawn only inside
// the box; the GL colour is opaque white afterwards.
void LineSegment(float x1, float y1, float x2, float y2, float width, Rgba colour, BlendMode blend,
                 const ScissorBox& inside);

// A corner of a textured quad: texture coordinates (u, v) at surface point (x, y).
struct TexturedVertex {
    float u = 0, v = 0, x = 0, y = 0;
};
// One quad of the texture bound now, its texels multiplied by the colour and laid premultiplied
// over the frame. Texturing is off again afterwards and the GL colour opaque white.
void TexturedQuad(const TexturedVertex (&corners)[4], Rgba modulate);

// A texture name and the OpenGL context it belongs to.
struct TextureName {
    std::uint32_t id = 0;
    const void* context = nullptr;
    bool IsSet() const { return id != 0; }
};
// Raises std::runtime_error without a current context.
TextureName GenerateTexture();
void BindTexture(const TextureName& name);
// Frees the name: at once when its context is current, else when that context is next current
// for a frame or texture call (a name whose context has gone has gone with it).
void DeleteTexture(const TextureName& name);
// Level `level` of the bound texture from width x height pixels of R, G, B, A bytes, rows from the
// top, premultiplied by alpha.
void UploadLevel(int level, int width, int height, const std::uint8_t* rgba);
// Wrapping and filtering of the bound texture.
void SetTextureWrap(bool repeat);
void SetTextureFilters(bool mipMapped);

// The largest side of a texture the current context takes.
int MaxTextureSize();

// Whether an OpenGL context is current on this thread.
bool HasCurrentContext();

// Frame set-up: a top-left, y-down orthographic projection of width x height units over a viewport
// of devicePixelRatio frame pixels per unit, as a window's surface on a HiDPI screen has.
void SetPixelProjection(int width, int height, int devicePixelRatio = 1);
// The initial state of a new surface: opaque black clear colour, flat shading.
void InitialiseSurfaceState();
// How a frame starts: cleared, or keeping what the last frame drew (a frame that paints only
// what changed).
enum class FrameStart { Cleared, Kept };
// Clears to opaque black (unless the frame is kept), enables blending, disables depth testing,
// smooth shading; frees texture names whose deletion waited for this context.
void BeginFrame(FrameStart start = FrameStart::Cleared);
void Flush();
// Waits until OpenGL has finished everything asked of it.
void Finish();
// Counters for diagnostics and tests: names generated and names freed in this process.
std::uint64_t TexturesGenerated();
std::uint64_t TexturesDeleted();

} // namespace platform::gl
