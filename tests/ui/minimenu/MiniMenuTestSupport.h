#pragma once
// What the mini-menu tests share: pictures of a given size and the touch multiplier set for one
// test.
#include "platform/Picture.h"
#include "ui/minimenu/TouchUI.h"

#include <memory>

inline std::shared_ptr<platform::Picture> SolidPicture(int width, int height) {
    auto picture = platform::Picture::Create(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture->SetPixel(x, y, 0x000000);
    return picture;
}

class ScopedTouchMultiplier {
public:
    explicit ScopedTouchMultiplier(double multiplier) {
        TouchUI::SetMultiplierSource([multiplier] { return multiplier; });
    }
    ~ScopedTouchMultiplier() { TouchUI::SetMultiplierSource(nullptr); }
    ScopedTouchMultiplier(const ScopedTouchMultiplier&) = delete;
    ScopedTouchMultiplier& operator=(const ScopedTouchMultiplier&) = delete;
};
