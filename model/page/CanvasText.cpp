#include "model/page/CanvasText.h"

#include "core/reflection/PropertyDeclarations.h"
#include "model/page/CanvasContent.h"
#include "model/page/PageWrite.h"
#include "persistence/engine/ColumnAttributes.h"
#include "platform/Numbers.h"

#include <cmath>
#include <cstdint>

namespace {

// A quarter turn, and the full turn at which the rotation starts again, in the radians stored
// texts were turned with.
constexpr double kQuarterTurn = 1.570796326795;
constexpr double kFullTurn = 6.28318530718;

} // namespace

double CanvasText::Diagonal(int width, int height) {
    const auto w = static_cast<std::int64_t>(width);
    const auto h = static_cast<std::int64_t>(height);
    return std::sqrt(static_cast<double>(w * w + h * h));
}

const Introspection::TypeInfo& CanvasText::ClassInfo() {
    using namespace Introspection;
    static const TypeInfo info(
        "CanvasText", &PersistentObject::ClassInfo(), {{"table", "CanvasText"}},
        {Property("PageId", &CanvasText::mPageId,
                  {{"persist", "True"}, {"column", "PageId"}, {"parentId", "True"}}),
         Property("Index", &CanvasText::mIndex,
                  {{"persist", "True"}, {"column", "ItemIndex"}, {"sortIndex", "True"}}),
         Property("Bold", &CanvasText::Bold, &CanvasText::StoredBold, Column("Bold")),
         Property("Italic", &CanvasText::Italic, &CanvasText::StoredItalic, Column("Italic")),
         Property("Rotation", &CanvasText::Rotation, &CanvasText::StoredRotation, Column("Rotation")),
         Property("Text", &CanvasText::Text, &CanvasText::StoredText, Column("Text")),
         Property("TextColor", &CanvasText::TextColor, &CanvasText::StoredTextColor, Column("TextColor")),
         Property("TextFont", &CanvasText::TextFont, &CanvasText::StoredTextFont, Column("TextFont")),
         Property("WidthPercent", &CanvasText::mWidthPercent, Column("WidthPercent")),
         Property("HeightPercent", &CanvasText::mHeightPercent, Column("HeightPercent")),
         Property("X", &CanvasText::mX, Column("X")), Property("Y", &CanvasText::mY, Column("Y")),
         Property("TextSizeRatio", &CanvasText::mTextSizeRatio, Column("TextSizeRatio"))},
        StoredFactory<CanvasText>());
    return info;
}

// The values as the file or an undo gives them.
void CanvasText::StoredBold(bool value) {
    SetBold(value, PageWrite{});
}
void CanvasText::StoredItalic(bool value) {
    SetItalic(value, PageWrite{});
}
void CanvasText::StoredRotation(double radians) {
    SetRotation(radians, PageWrite{});
}
void CanvasText::StoredText(std::string text) {
    SetText(std::move(text), PageWrite{});
}
void CanvasText::StoredTextColor(Color color) {
    SetTextColor(color, PageWrite{});
}
void CanvasText::StoredTextFont(std::string font) {
    SetTextFont(std::move(font), PageWrite{});
}

void CanvasText::SetBold(bool value, const PageWrite&) {
    if (value != mBold)
        RenderChanged();
    mBold = value;
}

void CanvasText::SetItalic(bool value, const PageWrite&) {
    if (value != mItalic)
        RenderChanged();
    mItalic = value;
}

void CanvasText::SetRotation(double radians, const PageWrite&) {
    if (radians != mRotation)
        RenderChanged();
    mRotation = radians;
}

void CanvasText::SetText(std::string text, const PageWrite&) {
    if (text != mText)
        RenderChanged();
    mText = std::move(text);
}

void CanvasText::SetTextColor(Color color, const PageWrite&) {
    if (color != mTextColor)
        RenderChanged();
    mTextColor = color;
}

void CanvasText::SetTextFont(std::string font, const PageWrite&) {
    if (font != mTextFont)
        RenderChanged();
    mTextFont = std::move(font);
}

void CanvasText::SetCentre(double x, double y, const PageWrite&) {
    mX = x;
    mY = y;
}

void CanvasText::SetWidthPercent(double fraction, const PageWrite&) {
    if (fraction != mWidthPercent)
        RenderChanged();
    mWidthPercent = fraction;
}

void CanvasText::SetHeightPercent(double fraction, const PageWrite&) {
    if (fraction != mHeightPercent)
        RenderChanged();
    mHeightPercent = fraction;
}

void CanvasText::SetTextSizeRatio(double ratio, const PageWrite&) {
    if (ratio != mTextSizeRatio)
        RenderChanged();
    mTextSizeRatio = ratio;
}

void CanvasText::TurnQuarter(int pageWidth, int pageHeight, const PageWrite& write) {
    double rotation = mRotation - kQuarterTurn;
    if (rotation <= -kFullTurn)
        rotation = 0;
    SetRotation(rotation, write);
    if (QuarterTurned()) {
        double length = pageHeight != 0 ? mWidthPercent * pageWidth / pageHeight : 0;
        if (length > 1) {
            mWidthPercent = mWidthPercent / length;
            length = 1;
        }
        const double half = length / 2;
        if (mY - half < 0)
            mY = half;
        else if (mY + half > 1)
            mY = 1 - half;
    } else {
        if (mWidthPercent > 1)
            mWidthPercent = 1;
        const double half = mWidthPercent / 2;
        if (mX - half < 0)
            mX = half;
        else if (mX + half > 1)
            mX = 1 - half;
    }
}

bool CanvasText::QuarterTurned() const {
    return platform::TruncateToInt32(mRotation) % 3 != 0;
}

// Rounded, so a size set in points reads back the same (10 pt is stored as 9.999... and must not
// read back as 9).
int CanvasText::TextSizeInPoints(const CanvasContent& page) const {
    const double diagonal = Diagonal(page.GetWidth(), page.GetHeight());
    return platform::TruncateToInt32(std::round(mTextSizeRatio * diagonal / page.DPI() * 72));
}

void CanvasText::SetTextSizeInPoints(const CanvasContent& page, int points, const PageWrite&) {
    const double diagonal = Diagonal(page.GetWidth(), page.GetHeight());
    if (!(diagonal > 0))
        return;
    mTextSizeRatio = static_cast<double>(static_cast<std::int64_t>(points) * page.DPI()) / 72 / diagonal;
}

void CanvasText::TakeMeasure(double heightPercent, double textSizeRatio, const PageWrite&) {
    mHeightPercent = heightPercent;
    mTextSizeRatio = textSizeRatio;
}
