#include "ui/widgets/FlatUILabel.h"

#include "core/drawing/Texture.h"
#include "core/log/AppLog.h"
#include "core/types/FontChoice.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "ui/widgets/TextEditing.h"

#include <functional>
#include <string_view>

namespace {

std::string NormaliseLineEndings(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += FlatUILabel::kLineEnding;
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else if (text[i] == '\n') {
            out += FlatUILabel::kLineEnding;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::vector<std::string> SplitAt(const std::string& text, std::string_view separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t found; (found = text.find(separator, start)) != std::string::npos;
         start = found + separator.size())
        parts.push_back(text.substr(start, found - start));
    parts.push_back(text.substr(start));
    return parts;
}

// The width GetTextWidth gives a line beyond its drawn width.
constexpr int kLinePadding = 5;

// The form of `text` with the most characters kept that `fits`, found by halving: the form of n
// kept characters grows with n.
std::string Shortened(const std::string& text, FlatUILabel::Elision elide,
                      const std::function<bool(const std::string&)>& fits) {
    const int count = TextEditing::CharacterCount(text);
    const auto form = [&](int kept) {
        if (elide == FlatUILabel::Elision::End)
            return TextEditing::Prefix(text, kept) + FlatUILabel::kEllipsis;
        const int head = (kept + 1) / 2;
        const int tail = kept - head;
        return TextEditing::Prefix(text, head) + FlatUILabel::kEllipsis +
               TextEditing::Characters(text, count - tail, tail);
    };
    int low = 0;
    int high = count - 1;
    while (low < high) {
        const int mid = (low + high + 1) / 2;
        if (fits(form(mid)))
            low = mid;
        else
            high = mid - 1;
    }
    return form(low);
}

} // namespace

FlatUILabel::FlatUILabel(std::string text, double size, std::string font) {
    SetText(std::move(text));
    SetFont(std::move(font));
    SetFontSize(size);
    SetConstrainChildren(true);
}

void FlatUILabel::SetText(std::string text) {
    text = NormaliseLineEndings(text);
    if (text == mText)
        return;
    mText = std::move(text);
    Invalidate();
    GrowToFitText();
}

void FlatUILabel::SetTextWithin(std::string text, const platform::Rect& bounds) {
    SetText(std::move(text));
    Reposition(bounds);
}

void FlatUILabel::SetFont(std::string font) {
    mFont = std::move(font);
    Invalidate();
    GrowToFitText();
}

void FlatUILabel::SetFontSize(double size) {
    mFontSize = size;
    Invalidate();
    GrowToFitText();
}

void FlatUILabel::SetBold(bool bold) {
    if (bold == mBold)
        return;
    mBold = bold;
    GrowToFitText();
    Invalidate();
}

void FlatUILabel::SetHoverColor(platform::Colour colour) {
    mHoverColor = colour;
    mHasHoverColor = true;
}

void FlatUILabel::SetTextAlign(Alignment align) {
    if (align == mTextAlign)
        return;
    mTextAlign = align;
    Invalidate();
}

void FlatUILabel::SetVerticalAlign(VerticalAlignment align) {
    if (align == mVerticalAlign)
        return;
    mVerticalAlign = align;
    Invalidate();
}

void FlatUILabel::SetElide(Elision elide) {
    if (elide == mElide)
        return;
    mElide = elide;
    Invalidate();
}

std::string FlatUILabel::ShownText() const {
    const auto scratch = platform::Picture::Create(1, 1);
    auto& g = *scratch->Graphics();
    ApplyFont(g);
    return ShownText(g);
}

std::string FlatUILabel::ShownText(platform::Graphics& g) const {
    if (mElide == Elision::None || mMultiline || mText.empty())
        return mText;
    // Measured as GetTextWidth measures, so a label sized to its text shows it whole.
    const auto fits = [&](const std::string& line) {
        return platform::TruncateToInt32(g.StringWidth(line) + kLinePadding) + (mItalic ? 10 : 0) <= Width();
    };
    return fits(mText) ? mText : Shortened(mText, mElide, fits);
}

void FlatUILabel::Invalidate() {
    mCache.reset();
    FlatUIObject::Invalidate();
}

void FlatUILabel::ApplyFont(platform::Graphics& g) const {
    // Pictures draw every unit's size as that many pixels, so the unit needs no conversion here;
    // measuring and drawing go through this one routine so that they can never disagree.
    if (GlobalDefs::FontExists(mFont))
        g.SetTextFont(mFont);
    g.SetTextSize(mFontSize);
    g.SetBold(mBold);
    g.SetItalic(mItalic);
}

int FlatUILabel::GetTextHeight() const {
    const auto scratch = platform::Picture::Create(1, 1);
    auto& g = *scratch->Graphics();
    ApplyFont(g);
    if (mMultiline)
        return g.TextHeight() * static_cast<int>(SplitIntoLines(g, mText).size());
    return g.TextHeight();
}

int FlatUILabel::GetTextWidth() const {
    if (mMultiline)
        return Width();
    const auto scratch = platform::Picture::Create(1, 1);
    auto& g = *scratch->Graphics();
    ApplyFont(g);
    return platform::TruncateToInt32(g.StringWidth(mText) + kLinePadding) + (mItalic ? 10 : 0);
}

void FlatUILabel::GrowToFitText() {
    const int h = GetTextHeight();
    const int w = GetTextWidth();
    if (Height() < h || Width() < w) {
        SetHeight(h);
        SetWidth(w);
    }
}

void FlatUILabel::ResizeToText() {
    SetHeight(GetTextHeight());
    SetWidth(GetTextWidth());
}

std::vector<std::string> FlatUILabel::SplitIntoLines(platform::Graphics& g, const std::string& text) const {
    std::vector<std::string> lines;
    for (const auto& paragraph : SplitAt(text, kLineEnding)) {
        const auto words = SplitAt(paragraph, " ");
        std::string line = words.front();
        for (std::size_t i = 1; i < words.size(); ++i) {
            std::string candidate = line + " " + words[i];
            if (Width() < g.StringWidth(candidate)) {
                lines.push_back(std::move(line));
                line = words[i];
            } else {
                line = std::move(candidate);
            }
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

void FlatUILabel::Draw(IGraphicsContext& g) {
    if (Width() < 1 || Height() < 1)
        return;
    if (!mCache || mCache->Width() != Width() || mCache->Height() != Height())
        RebuildCache();
    g.DrawPicture(*mCache, 0, 0, -1, -1, 0, 0, -1, -1);
}

void FlatUILabel::RebuildCache() {
    mCache = std::make_shared<Texture>(Width(), Height());
    auto& g = *mCache->Graphics();
    g.SetForeColor(mHovering ? HoverColor() : mTextColor);
    ApplyFont(g);
    const int lineHeight = g.TextHeight();
    const int ascent = g.TextAscent();
    const auto lines = mMultiline ? SplitIntoLines(g, mText) : std::vector<std::string>{ShownText(g)};
    const int lineCount = static_cast<int>(lines.size());
    int y0 = 0;
    switch (mVerticalAlign) {
    case VerticalAlignment::Top:
        y0 = ascent;
        break;
    case VerticalAlignment::Bottom:
        y0 = mCache->Height() + ascent - lineHeight * lineCount;
        break;
    default: // the middle centres the first line; the others follow below it
        y0 = platform::TruncateToInt32(Height() / 2.0 - lineHeight / 2.0 + ascent);
        break;
    }
    g.SetUnderline(mUnderline);
    for (int i = 0; i < lineCount; ++i) {
        const int y = y0 + lineHeight * i;
        int x = 0;
        switch (mTextAlign) {
        case Alignment::Left:
            break;
        case Alignment::Centre:
            x = platform::TruncateToInt32(Width() / 2.0 - g.StringWidth(lines[i]) / 2);
            break;
        case Alignment::Right:
            x = platform::TruncateToInt32(Width() - g.StringWidth(lines[i]));
            break;
        default:
            AppLog::Error(this, "Unknown text alignment (TextAlign=" +
                                    std::to_string(static_cast<int>(mTextAlign)) + ")");
            continue;
        }
        g.DrawString(lines[i], x, y);
    }
}

void FlatUILabel::Event_MouseEnter(const MouseEvent&) {
    if (!mHasHoverColor)
        return;
    mHovering = true;
    Invalidate();
}

void FlatUILabel::Event_MouseExit() {
    if (!mHasHoverColor)
        return;
    mHovering = false;
    Invalidate();
}

void FlatUILabel::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    Draw(g);
}

void FlatUILineControl::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    g.SetForeColor(BackColor());
    g.FillRect(0, 0, Width(), Height());
}
