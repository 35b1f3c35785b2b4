#include "GLTestSupport.h"

#include "core/drawing/HostGraphicsContext.h"
#include "imaging/drawing/GLContext.h"
#include "platform/Graphics.h"
#include "platform/GuiSession.h"
#include "platform/gl/GL.h"

#include <algorithm>
#include <cstdlib>

namespace gltest {

std::unique_ptr<platform::gl::OffscreenTarget> MakeTarget(int width, int height, int devicePixelRatio) {
    platform::EnsureGuiApplication();
    return std::make_unique<platform::gl::OffscreenTarget>(width, height, devicePixelRatio);
}

std::shared_ptr<platform::Picture> DrawWithGL(platform::gl::OffscreenTarget& target, const Drawing& draw) {
    target.MakeCurrent();
    platform::gl::BeginFrame();
    GLContext context(0, 0, target.Width(), target.Height(), 0);
    draw(context);
    return target.ReadPixels();
}

std::shared_ptr<platform::Picture> DrawWithSoftware(int width, int height, const Drawing& draw) {
    auto picture = platform::Picture::Create(width, height, 32);
    auto g = picture->Graphics();
    g->SetForeColor(0x000000);
    g->FillRect(0, 0, width, height);
    HostGraphicsContext context(g);
    draw(context);
    return picture;
}

int Red(platform::Colour c) {
    return static_cast<int>((c >> 16) & 0xFF);
}
int Green(platform::Colour c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
int Blue(platform::Colour c) {
    return static_cast<int>(c & 0xFF);
}

Difference Compare(const platform::Picture& a, const platform::Picture& b, int tolerance) {
    Difference result;
    for (int y = 0; y < std::min(a.Height(), b.Height()); ++y) {
        for (int x = 0; x < std::min(a.Width(), b.Width()); ++x) {
            const auto pa = a.Pixel(x, y);
            const auto pb = b.Pixel(x, y);
            const int d = std::max({std::abs(Red(pa) - Red(pb)), std::abs(Green(pa) - Green(pb)),
                                    std::abs(Blue(pa) - Blue(pb))});
            result.largest = std::max(result.largest, d);
            if (d > tolerance) {
                if (result.differing == 0)
                    result.firstAt = std::to_string(x) + "," + std::to_string(y);
                ++result.differing;
            }
        }
    }
    return result;
}

} // namespace gltest
