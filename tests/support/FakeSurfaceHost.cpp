#include "FakeSurfaceHost.h"

namespace testsupport {

void FakeSurfaceHost::Open() {
    inWindow = true;
    if (const auto client = Client())
        client->Event_Open();
}

void FakeSurfaceHost::Resize(int width, int height) {
    bounds.Width = width;
    bounds.Height = height;
    if (const auto client = Client())
        client->Event_Resized();
}

void FakeSurfaceHost::MoveMouse(platform::Point position) {
    mouse = position;
    if (const auto client = Client())
        client->Event_MouseMove(position);
}

void FakeSurfaceHost::EmbedWithin(platform::Window&, const platform::Rect& area) {
    bounds = area;
    Open();
}

void FakeSurfaceHost::ShowToolTip(const std::string& text, platform::Point screenPosition) {
    tip = ShownTip{text, screenPosition};
    tipsShown.push_back(*tip);
}

} // namespace testsupport
