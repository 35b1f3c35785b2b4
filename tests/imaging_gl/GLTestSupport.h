#pragma once
// Drawing the same thing through the OpenGL context (into an off-screen frame) and through the
// software context (into a picture), and comparing the two pixel by pixel.
#include "core/drawing/IGraphicsContext.h"
#include "platform/Picture.h"
#include "platform/gl/GLSurface.h"

#include <functional>
#include <memory>
#include <string>

namespace gltest {

using Drawing = std::function<void(IGraphicsContext&)>;

// An off-screen frame of width x height with its context current, devicePixelRatio frame pixels
// per unit each way.
std::unique_ptr<platform::gl::OffscreenTarget> MakeTarget(int width, int height, int devicePixelRatio = 1);
// Clears the frame to black and draws through a root GLContext of the frame's size.
std::shared_ptr<platform::Picture> DrawWithGL(platform::gl::OffscreenTarget& target, const Drawing& draw);
// The same on an opaque black picture through the software context.
std::shared_ptr<platform::Picture> DrawWithSoftware(int width, int height, const Drawing& draw);

struct Difference {
    int differing = 0; // pixels with a channel further apart than the tolerance
    int largest = 0;   // the largest channel difference seen
    std::string firstAt;
};
Difference Compare(const platform::Picture& a, const platform::Picture& b, int tolerance);

// Channels of a pixel.
int Red(platform::Colour c);
int Green(platform::Colour c);
int Blue(platform::Colour c);

} // namespace gltest
