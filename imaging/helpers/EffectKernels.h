#pragma once
// Pixel effects on a picture's store, row by row, so that file-backed pictures of any size are
// processed with a bounded amount of memory.
#include "imaging/helpers/PixelStore.h"

#include <cstdint>
#include <vector>

namespace ImageHelper {

// Weights of a blur from the centre outwards: weights[0] the centre, weights[i] the pixels i
// away on either side; they sum to 1 over both sides.
std::vector<float> GaussianWeights(int radius);
// Three passes of a box of the (fractional) radius, as one kernel.
std::vector<float> BoxBlurWeights(double boxRadius, int iterations);

// The store blurred in both directions with the kernel. Every output pixel is made from the
// unmodified source (rows are read once, before they are overwritten); edges repeat the border
// pixel. Colours with transparency are blurred weighted by their opacity, so transparent pixels
// lend no colour.
void BlurStore(PixelStore& store, const std::vector<float>& weights);

// Contrast in percent, -100 to 100: (c - 128) x ((100 + value) / 100)^2 + 128.
void ApplyContrast(PixelStore& store, int value);
// Gray types: 0 the mean of red, green and blue; 1 luminance by ITU-R BT.601 weights
// (0.299, 0.587, 0.114); 2 by BT.709 weights (0.2126, 0.7152, 0.0722); 3 the midpoint of the
// largest and the smallest channel. Other values act as 1.
void ApplyGrayscale(PixelStore& store, int grayscaleType);
// Sepia toning of depth `value`: the BT.601 gray g becomes (g + 2 value, g + value, g - value).
void ApplySepia(PixelStore& store, int value);

// The source turned clockwise by `degrees` about its centre into `dest`, whose centre meets the
// source's centre; bilinear inside the source, `background` (0xTTRRGGBB) outside it.
void RotateInto(const PixelStore& source, PixelStore& dest, double degrees, std::uint32_t background);

} // namespace ImageHelper
