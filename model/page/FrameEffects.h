#pragma once
// The in-place colour operations a frame's rendered crop goes through, and the tilt of a picture.
// Every operation keeps each pixel's opacity unless it is the opacity operation itself.
#include "platform/Picture.h"

#include <memory>

namespace FrameEffects {

// Red, green and blue become one grey, fraction dropped: kind 0 0.299 R + 0.587 G + 0.114 B,
// 1 0.2125 R + 0.7154 G + 0.0721 B, 2 (R + G + B) / 3, 3 and above (3 R + 4 G + 2 B) / 9.
void GrayscaleEffect(platform::Picture& picture, int kind);
// Y = 0.299 R + 0.587 G + 0.114 B (fraction dropped); R = Y + 0.956 s, G = Y - 0.272 s,
// B = Y - 1.105 s, each clamped to 0..255.
void SepiaEffect(platform::Picture& picture, double strength);
// For c in -100..100: k = ((c + 100) / 100)^2 and each channel becomes (v - 128) k + 128, clamped;
// other amounts change nothing.
void ContrastEffect(platform::Picture& picture, int amount);
void HorizontalFlipEffect(platform::Picture& picture);
// Every pixel becomes level/255 opaque (0 transparent, 255 opaque); an alpha picture only.
void SetOpacity(platform::Picture& picture, int level);

// A new alpha picture: the picture turned by `degrees` and cut from the centre to the largest
// upright rectangle of the picture's own proportions that lies inside the turned picture.
std::shared_ptr<platform::Picture> TiltAndCrop(const std::shared_ptr<platform::Picture>& picture,
                                               double degrees);

} // namespace FrameEffects
