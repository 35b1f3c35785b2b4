#include "ui/widgets/TextEditing.h"

#include "core/drawing/IGraphicsContext.h"
#include "core/math/Math.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <cstdlib>

namespace TextEditing {

namespace {

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

platform::Colour Multiply(platform::Colour a, platform::Colour b) {
    return Math::MultiplyColor(Color(a), Color(b)).value;
}

} // namespace

int CharacterCount(const std::string& text) {
    return static_cast<int>(
        std::count_if(text.begin(), text.end(), [](char c) { return !IsContinuationByte(c); }));
}

std::size_t ByteOffset(const std::string& text, int index) {
    std::size_t offset = 0;
    for (int i = 0; i < index && offset < text.size(); ++i)
        do
            ++offset;
        while (offset < text.size() && IsContinuationByte(text[offset]));
    return offset;
}

std::string Characters(const std::string& text, int start, int count) {
    const std::size_t from = ByteOffset(text, start);
    return text.substr(from, ByteOffset(text, start + count) - from);
}

std::string Prefix(const std::string& text, int count) {
    return text.substr(0, ByteOffset(text, count));
}

std::string Bullets(int count) {
    std::string bullets;
    for (int i = count; i > 0; --i)
        bullets += kBullet;
    return bullets;
}

int LimitedStart(const std::string& text, int start) {
    return std::clamp(start, 0, CharacterCount(text));
}

int LimitedLength(const std::string& text, int start, int length) {
    const int from = LimitedStart(text, start);
    return std::clamp(length, -from, CharacterCount(text) - from);
}

std::string SelectedText(const std::string& text, int start, int length) {
    const int from = LimitedStart(text, start);
    const int count = LimitedLength(text, start, length);
    return count < 0 ? Characters(text, from + count, -count) : Characters(text, from, count);
}

void ReplaceSelection(std::string& text, int& start, int& length, const std::string& with) {
    if (LimitedLength(text, start, length) < 0) {
        const int left = LimitedStart(text, start) + LimitedLength(text, start, length);
        length = -LimitedLength(text, start, length);
        start = left;
    }
    const int from = LimitedStart(text, start);
    const int end = from + LimitedLength(text, start, length);
    text = Prefix(text, from) + with + text.substr(ByteOffset(text, end));
    length = 0;
    start = from + CharacterCount(with);
}

std::vector<int> InsertionPositions(IGraphicsContext& g, int x, const std::string& shown) {
    std::vector<int> positions{x};
    for (int i = 1, count = CharacterCount(shown); i <= count; ++i)
        positions.push_back(x + platform::TruncateToInt32(g.StringWidth(Prefix(shown, i))));
    return positions;
}

int NearestInsertionPosition(const std::vector<int>& positions, int x) {
    const int last = static_cast<int>(positions.size()) - 1;
    for (int i = 0; i <= last; ++i) {
        if (positions[i] < x)
            continue;
        if (i == 0)
            return 0;
        return std::abs(positions[i] - x) < std::abs(positions[i - 1] - x) ? i : i - 1;
    }
    return last;
}

void DrawInsertionBar(IGraphicsContext& g, int x, int top, int bottom) {
    g.SetForeColor(0x000000);
    g.DrawLine(x, top, x, bottom);
}

platform::Rect InsertionBarPixels(int x, int top, int bottom) {
    return {x, top, 1, bottom - top + 1};
}

void DrawSelection(IGraphicsContext& g, const std::vector<int>& positions, int start, int length, int top,
                   int height) {
    if (positions.empty())
        return;
    const int last = static_cast<int>(positions.size()) - 1;
    const int a = positions[static_cast<std::size_t>(std::clamp(start, 0, last))];
    const int b = positions[static_cast<std::size_t>(std::clamp(start + length, 0, last))];
    g.SetForeColor(kSelectionColor);
    g.FillRect(std::min(a, b), top, std::abs(b - a), height);
}

void DrawSunkenField(IGraphicsContext& g, platform::Colour fill, bool enabled, platform::Size size) {
    const int w = size.Width;
    const int h = size.Height;
    const platform::Colour base = enabled ? fill : kDisabledBackColor;
    g.SetForeColor(base);
    g.FillRect(0, 0, w, h);
    g.SetPenSize(1);
    g.SetForeColor(Multiply(base, 0x808080));
    g.DrawRect(0, 0, w, h);
    g.SetForeColor(Multiply(base, 0x585858));
    g.DrawLine(0, 0, w, 0);
    g.SetForeColor(Multiply(base, 0xC0C0C0));
    g.DrawLine(1, 1, w - 2, 1);
    if (enabled) {
        g.SetForeColor(Multiply(base, 0xE8E8E8));
        g.DrawLine(1, 2, w - 2, 2);
    }
}

} // namespace TextEditing
