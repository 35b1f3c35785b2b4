#pragma once
// Text measured without a visible surface, font sizes fitted to a height or a width, text broken
// into lines that fit a width, and text rendered into a picture cropped to its visible pixels.
// A graphics object or context must not be used by another thread during a call: the calls
// change its text size.
#include "core/drawing/IGraphicsContext.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"

#include <memory>
#include <string>
#include <vector>

namespace Extensions {

inline constexpr const char* kUnableToTrimText = "Unable to compute trim for text";

// Width in pixels in the default font and size, in the default font at a size, or in a font when
// it is installed (else the default font) with size, bold and italic.
double StringWidth(const std::string& text);
double StringWidth(const std::string& text, int size);
double StringWidth(const std::string& text, const std::string& font, int size, bool bold, bool italic);

// Sets the largest size found whose line height stays under height - 0.3 (at most 2064); 1 when
// none fits.
void SetTextSizeForHeight(platform::Graphics& graphics, int height);
// Sets the largest size found whose whole-pixel width of the text stays under width - 5 (at most
// 272); 1 when none fits.
void SetTextSizeForWidth(platform::Graphics& graphics, int width, const std::string& text);

// The text in lines no wider than width + 1 as the context measures (a width below 1 means the
// context's width). Lines break at spaces; a longer word breaks between characters; line feeds
// (also carriage returns) end lines, and a final one adds no empty line.
std::vector<std::string> WrapText(const IGraphicsContext& context, const std::string& text, int width);

enum class TextAlignment { Left = 0, Centre = 1, Right = 2 };

// The text wrapped to width in the context's font and colour, cropped to the smallest rectangle
// holding every drawn pixel, transparent elsewhere, at least 1 x 1. With maxHeight of 1 or more,
// lines whose baseline falls below it are left out (the first line always stays). Text that draws
// nothing visible logs kUnableToTrimText and gives a 1 x 1 transparent picture.
std::shared_ptr<platform::Picture> TextToPicture(const IGraphicsContext& context, const std::string& text,
                                                 int width, int maxHeight, int alignment);
std::shared_ptr<platform::Picture> TextToPicture(const std::shared_ptr<platform::Graphics>& graphics,
                                                 const std::string& text, int width, int maxHeight,
                                                 int alignment);

// A new software drawing context over the graphics; each call makes a new one.
std::shared_ptr<IGraphicsContext> ToGraphicsContext(const std::shared_ptr<platform::Graphics>& graphics);

} // namespace Extensions
