#include "model/page/CanvasText.h"

#include "core/reflection/PropertyDeclarations.h"
#include "model/page/CanvasContent.h"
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
         Property("Bold", &CanvasText::Bold, &CanvasText::SetBold, Column("Bold")),
         Property("Italic", &CanvasText::Italic, &CanvasText::SetItalic, Column("Italic")),
         Property("Rotation", &CanvasText::Rotation, &CanvasText::SetRotation, Column("Rotation")),
         Property("Text", &CanvasText::Text, &CanvasText::SetText, Column("Text")),
         Property("TextColor", &CanvasText::TextColor, &CanvasText::SetTextColor, Column("TextColor")),
         Property("TextFont", &CanvasText::TextFont, &CanvasText::SetTextFont, Column("TextFont")),
         Property("WidthPercent", &CanvasText::mWidthPercent, Column("WidthPercent")),
         Property("HeightPercent", &CanvasText::mHeightPercent, Column("HeightPercent")),
         Property("X", &CanvasText::mX, Column("X")), Property("Y", &CanvasText::mY, Column("Y")),
         Property("TextSizeRatio", &CanvasText::mTextSizeRatio, Column("TextSizeRatio"))},
        StoredFactory<CanvasText>());
    return info;
}

void CanvasText::SetBold(bool value) {
    if (value != mBold)
        RenderChanged();
    mBold = value;
}

void CanvasText::SetItalic(bool value) {
    if (value != mItalic)
        RenderChanged();
    mItalic = value;
}

void CanvasText::SetRotation(double radians) {
    if (radians != mRotation)
        RenderChanged();
    mRotation = radians;
}

void CanvasText::SetText(std::string text) {
    if (text != mText)
        RenderChanged();
    mText = std::move(text);
}

void CanvasText::SetTextColor(Color color) {
    if (color != mTextColor)
        RenderChanged();
    mTextColor = color;
}

void CanvasText::SetTextFont(std::string font) {
    if (font != mTextFont)
        RenderChanged();
    mTextFont = std::move(font);
}

void CanvasText::SetCentre(double x, double y) {
    mX = x;
    mY = y;
}

void CanvasText::SetWidthPercent(double fraction) {
    if (fraction != mWidthPercent)
        RenderChanged();
    mWidthPercent = fraction;
}

void CanvasText::SetHeightPercent(double fraction) {
    if (fraction != mHeightPercent)
        RenderChanged();
    mHeightPercent = fraction;
}

void CanvasText::SetTextSizeRatio(double ratio) {
    if (ratio != mTextSizeRatio)
        RenderChanged();
    mTextSizeRatio = ratio;
}

void CanvasText::TurnQuarter(int pageWidth, int pageHeight) {
    double rotation = mRotation - kQuarterTurn;
    if (rotation <= -kFullTurn)
        rotation = 0;
    SetRotation(rotation);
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

void CanvasText::SetTextSizeInPoints(const CanvasContent& page, int points) {
    const double diagonal = Diagonal(page.GetWidth(), page.GetHeight());
    if (!(diagonal > 0))
        return;
    mTextSizeRatio = static_cast<double>(static_cast<std::int64_t>(points) * page.DPI()) / 72 / diagonal;
}

void CanvasText::TakeMeasure(double heightPercent, double textSizeRatio) {
    mHeightPercent = heightPercent;
    mTextSizeRatio = textSizeRatio;
}
