#include "core/extensions/TextPictures.h"

#include "core/drawing/HostGraphicsContext.h"
#include "platform/Numbers.h"
#include "core/log/AppLog.h"
#include "platform/Fonts.h"
#include "platform/PictureEffects.h"

#include <algorithm>

namespace Extensions {
namespace {

std::shared_ptr<platform::Graphics> ScratchGraphics() {
    return platform::Picture::Create(1, 1)->Graphics();
}

struct Fit {
    bool fits;
    bool nothingMeasured;
};

// The fitting search: the step doubles while sizes fit, and after the first miss halves with
// every try, climbing after a fit and descending after a miss. The last size that fitted wins.
template <typename Fits>
void FitTextSize(platform::Graphics& graphics, double minimumStep, double maximumSize, Fits fits) {
    double size = 32, step = 16, factor = 2, best = 1;
    while (step >= minimumStep && size <= maximumSize) {
        graphics.SetTextSize(size);
        const auto fit = fits();
        if (fit.fits) {
            if (fit.nothingMeasured)
                break;
            best = size;
            size += step;
        } else {
            factor = 0.5;
            size -= step;
        }
        step *= factor;
    }
    graphics.SetTextSize(best);
}

// Character positions of UTF-8 text: starts[i] is the byte offset of character i + 1, with the
// text's length appended.
std::vector<std::size_t> CharacterStarts(const std::string& text) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            starts.push_back(i);
    starts.push_back(text.size());
    return starts;
}

bool IsWhite(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

std::string TrimRight(std::string text) {
    while (!text.empty() && IsWhite(text.back()))
        text.pop_back();
    return text;
}

std::string Trim(const std::string& text) {
    std::string trimmed = TrimRight(text);
    std::size_t first = 0;
    while (first < trimmed.size() && IsWhite(trimmed[first]))
        ++first;
    return trimmed.substr(first);
}

std::string WithoutLastCharacter(const std::string& text) {
    const auto starts = CharacterStarts(text);
    return starts.size() < 2 ? std::string() : text.substr(0, starts[starts.size() - 2]);
}

int CharacterCount(const std::string& text) {
    return static_cast<int>(CharacterStarts(text).size()) - 1;
}

std::string NormalisedLineEnds(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            result += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

std::shared_ptr<platform::Picture> EmptyTextPicture() {
    return platform::Picture::Create(1, 1);
}

} // namespace

double StringWidth(const std::string& text) {
    return ScratchGraphics()->StringWidth(text);
}

double StringWidth(const std::string& text, int size) {
    auto graphics = ScratchGraphics();
    graphics->SetTextSize(size);
    return graphics->StringWidth(text);
}

double StringWidth(const std::string& text, const std::string& font, int size, bool bold, bool italic) {
    auto graphics = ScratchGraphics();
    if (!font.empty() && platform::FontInstalled(font))
        graphics->SetTextFont(font);
    graphics->SetTextSize(size);
    graphics->SetBold(bold);
    graphics->SetItalic(italic);
    return graphics->StringWidth(text);
}

void SetTextSizeForHeight(platform::Graphics& graphics, int height) {
    FitTextSize(graphics, 0.1, 4000, [&] {
        const int measured = graphics.TextHeight();
        return Fit{measured < height - 0.3, measured < 1};
    });
}

void SetTextSizeForWidth(platform::Graphics& graphics, int width, const std::string& text) {
    FitTextSize(graphics, 1, 400, [&] {
        const int measured = platform::TruncateToInt32(graphics.StringWidth(text));
        return Fit{measured < width - 5, measured < 1};
    });
}

std::vector<std::string> WrapText(const IGraphicsContext& context, const std::string& input, int width) {
    const std::string text = NormalisedLineEnds(input);
    if (width < 1)
        width = context.Width();
    const auto starts = CharacterStarts(text);
    const int length = static_cast<int>(starts.size()) - 1;
    // Characters first to last, 1-based and inclusive; empty when first > last.
    const auto span = [&](int first, int last) {
        if (first > last)
            return std::string();
        return text.substr(starts[first - 1], starts[last] - starts[first - 1]);
    };

    std::vector<std::string> lines;
    int lastSpace = 0;
    int start = 1;
    std::string current;
    for (int p = 1; p <= length; ++p) {
        const std::string c = span(p, p);
        if (c == " ")
            lastSpace = p;
        current = TrimRight(span(start, p));
        if (c == "\n") {
            lines.push_back(current);
            current.clear();
            start = p + 1;
        } else if (context.StringWidth(current) - 1 > width) {
            if (lastSpace < start) {
                // No space to break at: the word breaks before this character, or a single
                // character wider than the line stands alone.
                if (p > start) {
                    lines.push_back(WithoutLastCharacter(current));
                    current = c;
                    start = p;
                } else {
                    lines.push_back(c);
                    current.clear();
                    start = p + 1;
                }
            } else if (lastSpace != p) {
                lines.push_back(TrimRight(span(start, lastSpace - 1)));
                current = Trim(span(lastSpace, p));
                start = p - CharacterCount(current) + 1;
            }
        }
    }
    if (!Trim(current).empty())
        lines.push_back(Trim(current));
    return lines;
}

std::shared_ptr<platform::Picture> TextToPicture(const IGraphicsContext& context, const std::string& text,
                                                 int width, int maxHeight, int alignment) {
    if (text.empty())
        return EmptyTextPicture();
    auto lines = WrapText(context, text, width);

    const int lineHeight = context.TextHeight();
    const int ascent = context.TextAscent();
    int total = 0;
    for (std::size_t i = 0; i < lines.size();) {
        if (maxHeight >= 1 && i > 0 && maxHeight < total + ascent) {
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        total += lineHeight;
        ++i;
    }

    auto full = platform::Picture::Create(std::max(1, width + lineHeight), std::max(1, total));
    auto graphics = full->Graphics();
    graphics->SetTextFont(context.TextFont());
    graphics->SetTextSize(context.TextSize());
    graphics->SetBold(context.Bold());
    graphics->SetItalic(context.Italic());
    graphics->SetForeColor(context.ForeColor());
    int y = ascent;
    for (const auto& line : lines) {
        int x = 0;
        if (alignment == static_cast<int>(TextAlignment::Centre))
            x = platform::TruncateToInt32((width - context.StringWidth(line)) / 2);
        else if (alignment == static_cast<int>(TextAlignment::Right))
            x = platform::TruncateToInt32(width - context.StringWidth(line));
        graphics->DrawString(line, x, y, 0, false);
        y += lineHeight;
    }

    // The crop looks for pixels that differ from a background the text cannot have: white, or
    // red for opaque white text.
    const platform::Colour background = context.ForeColor() == platform::kWhite ? 0xFF0000 : platform::kWhite;
    auto probe = platform::Picture::Create(full->Width(), full->Height(), 32);
    if (background != platform::kWhite) {
        auto probeGraphics = probe->Graphics();
        probeGraphics->SetForeColor(background);
        probeGraphics->FillRect(0, 0, probe->Width(), probe->Height());
    }
    probe->Graphics()->DrawPicture(*full, 0, 0);

    const auto bounds = platform::TrimBounds(*probe, background);
    if (!bounds) {
        AppLog::Error(context, kUnableToTrimText);
        return EmptyTextPicture();
    }
    auto cropped = platform::Picture::Create(std::max(bounds->Width, 1), std::max(bounds->Height, 1));
    if (!cropped->CopyPixelsFrom(*full, 0, 0, bounds->Left, bounds->Top, bounds->Width, bounds->Height))
        cropped->Graphics()->DrawPicture(*full, 0, 0, bounds->Width, bounds->Height, bounds->Left,
                                         bounds->Top, bounds->Width, bounds->Height);
    return cropped;
}

std::shared_ptr<platform::Picture> TextToPicture(const std::shared_ptr<platform::Graphics>& graphics,
                                                 const std::string& text, int width, int maxHeight,
                                                 int alignment) {
    return TextToPicture(*ToGraphicsContext(graphics), text, width, maxHeight, alignment);
}

std::shared_ptr<IGraphicsContext> ToGraphicsContext(const std::shared_ptr<platform::Graphics>& graphics) {
    return std::make_shared<HostGraphicsContext>(graphics);
}

} // namespace Extensions
