#include "platform/Graphics.h"

#include "platform/Fonts.h"
#include "platform/Numbers.h"
#include "platform/detail/FontSupport.h"
#include "platform/detail/PictureData.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <optional>

namespace platform {

// One painter per operation: nothing keeps a painter open on the picture between calls, so the
// picture can be read, copied or drawn elsewhere at any time.
class GraphicsPainter {
public:
    explicit GraphicsPainter(const Graphics& graphics) : mPainter(&graphics.mData->image) {
        const Rect& clip = graphics.mClip;
        mPainter.setClipRect(QRect(clip.Left, clip.Top, clip.Width, clip.Height));
        mPainter.translate(graphics.mOriginX, graphics.mOriginY);
        mPainter.setOpacity(1.0 - graphics.mTransparency / 100.0);
        mPainter.setRenderHint(QPainter::Antialiasing, graphics.mAntiAlias);
        mPainter.setRenderHint(QPainter::TextAntialiasing, graphics.mAntiAlias);
        mPainter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    }
    QPainter& operator*() { return mPainter; }
    QPainter* operator->() { return &mPainter; }

    static QColor Colour(const Graphics& graphics) { return QColor::fromRgba(ToQtArgb(graphics.mForeColor)); }
    static QFont Font(const Graphics& graphics) {
        return MakeFont(graphics.mTextFont, graphics.mTextSize, graphics.mBold, graphics.mItalic,
                        graphics.mUnderline);
    }
    static const QImage& Image(const Graphics& graphics) { return graphics.mData->image; }

private:
    QPainter mPainter;
};

namespace {

// Outlines lie inside the shape's rectangle: the pen's centre runs half a pen width in.
QRectF OutlineRect(int x, int y, int width, int height, int penWidth) {
    const double half = penWidth / 2.0;
    return QRectF(x + half, y + half, std::max(0.0, width - 2 * half), std::max(0.0, height - 2 * half));
}

// A line may pass the width by a pixel, as the measuring of wrapped text allows
// (Extensions::WrapText): a box as wide as its text, in whole pixels, holds it on one line, and a
// block drawn breaks where it was measured to break.
QStringList WrapParagraph(const QString& paragraph, const QFontMetricsF& metrics, double wrapWidth) {
    wrapWidth += 1;
    QStringList lines;
    QString line;
    for (const QString& word : paragraph.split(u' ')) {
        const QString candidate = line.isEmpty() ? word : line + u' ' + word;
        if (metrics.horizontalAdvance(candidate) <= wrapWidth) {
            line = candidate;
            continue;
        }
        if (!line.isEmpty())
            lines << line;
        line.clear();
        for (const QChar c : word) { // a word wider than the line breaks between characters
            if (!line.isEmpty() && metrics.horizontalAdvance(line + c) > wrapWidth) {
                lines << line;
                line.clear();
            }
            line += c;
        }
    }
    lines << line;
    return lines;
}

// Qt's raster engine hands a fill or a picture of more than 95 rows to its thread pool in bands
// and waits for them. For a small area (a cell's background, the lines of a drop shadow, a
// thumbnail) the hand-over costs many times the drawing, and on a busy machine the wait for a free
// thread can take milliseconds. A small drawing is given to it in bands of fewer rows, which it
// draws on the calling thread, pixel for pixel the same; a large one keeps the pool's help.
constexpr int kBandRows = 95;
constexpr qint64 kLargestBandedArea = 320 * 320;

// draw(top, rows) for each band of the rows top .. top + height, in interface pixels.
template <typename DrawBand>
void InBands(const QImage& image, int top, int width, int height, DrawBand draw) {
    const int band = std::max(1, static_cast<int>(kBandRows / std::max(1.0, image.devicePixelRatio())));
    if (height <= band || static_cast<qint64>(width) * height > kLargestBandedArea) {
        draw(top, height);
        return;
    }
    for (int row = 0; row < height; row += band)
        draw(top + row, std::min(band, height - row));
}

} // namespace

// A screen picture's painter works in interface pixels (the image's device pixel ratio scales
// it), so the drawing area is the image's size in those.
Graphics::Graphics(std::shared_ptr<Picture::Data> data) : mData(std::move(data)) {
    const QSizeF size = mData->image.deviceIndependentSize();
    mClip = {0, 0, TruncateToInt32(std::round(size.width())), TruncateToInt32(std::round(size.height()))};
}

// What lies wholly outside the clip changes no pixel: a view that draws all its marks and leaves
// the cutting to the clip (the link icons of a long grid) costs no painter for those.
bool Graphics::Meets(int x, int y, int width, int height) const {
    return QRect(mOriginX + x, mOriginY + y, width, height)
        .intersects(QRect(mClip.Left, mClip.Top, mClip.Width, mClip.Height));
}

void Graphics::SetTransparency(double percent) {
    mTransparency = std::isnan(percent) ? 0 : std::clamp(percent, 0.0, 100.0);
}

void Graphics::FillRect(int x, int y, int width, int height) {
    const Rect rect{x, y, width, height};
    FillRects({&rect, 1});
}

void Graphics::FillRects(std::span<const Rect> rects) {
    std::optional<GraphicsPainter> painter;
    QColor colour;
    for (const auto& rect : rects) {
        if (rect.Width <= 0 || rect.Height <= 0 || !Meets(rect.Left, rect.Top, rect.Width, rect.Height))
            continue;
        if (!painter) {
            painter.emplace(*this);
            colour = GraphicsPainter::Colour(*this);
        }
        InBands(mData->image, rect.Top, rect.Width, rect.Height, [&](int top, int rows) {
            (*painter)->fillRect(QRect(rect.Left, top, rect.Width, rows), colour);
        });
    }
}

void Graphics::DrawRect(int x, int y, int width, int height) {
    if (width <= 0 || height <= 0)
        return;
    GraphicsPainter painter(*this);
    painter->setPen(
        QPen(GraphicsPainter::Colour(*this), mPenWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->drawRect(OutlineRect(x, y, width, height, mPenWidth));
}

void Graphics::ClearRect(int x, int y, int width, int height) {
    if (width <= 0 || height <= 0)
        return;
    GraphicsPainter painter(*this);
    painter->setOpacity(1.0);
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    painter->fillRect(QRect(x, y, width, height),
                      mData->image.hasAlphaChannel() ? Qt::transparent : Qt::white);
}

void Graphics::DrawLine(int x1, int y1, int x2, int y2) {
    GraphicsPainter painter(*this);
    painter->setPen(QPen(GraphicsPainter::Colour(*this), mPenWidth, Qt::SolidLine, Qt::SquareCap));
    const double offset = mPenWidth % 2 == 1 ? 0.5 : 0.0; // odd pens centred on whole pixels
    painter->drawLine(QPointF(x1 + offset, y1 + offset), QPointF(x2 + offset, y2 + offset));
}

void Graphics::FillOval(int x, int y, int width, int height) {
    if (width <= 0 || height <= 0)
        return;
    GraphicsPainter painter(*this);
    painter->setPen(Qt::NoPen);
    painter->setBrush(GraphicsPainter::Colour(*this));
    painter->drawEllipse(QRect(x, y, width, height));
}

void Graphics::DrawOval(int x, int y, int width, int height) {
    if (width <= 0 || height <= 0)
        return;
    GraphicsPainter painter(*this);
    painter->setPen(QPen(GraphicsPainter::Colour(*this), mPenWidth));
    painter->drawEllipse(OutlineRect(x, y, width, height, mPenWidth));
}

void Graphics::FillRoundRect(int x, int y, int width, int height, int arcWidth, int arcHeight) {
    if (width <= 0 || height <= 0)
        return;
    GraphicsPainter painter(*this);
    painter->setPen(Qt::NoPen);
    painter->setBrush(GraphicsPainter::Colour(*this));
    painter->drawRoundedRect(QRect(x, y, width, height), arcWidth / 2.0, arcHeight / 2.0);
}

void Graphics::DrawRoundRect(int x, int y, int width, int height, int arcWidth, int arcHeight) {
    if (width <= 0 || height <= 0)
        return;
    GraphicsPainter painter(*this);
    painter->setPen(QPen(GraphicsPainter::Colour(*this), mPenWidth));
    painter->drawRoundedRect(OutlineRect(x, y, width, height, mPenWidth), arcWidth / 2.0, arcHeight / 2.0);
}

std::vector<std::string> Graphics::Lines(const std::string& text, double wrapWidth, bool condense) const {
    const QFontMetricsF metrics(GraphicsPainter::Font(*this), &mData->image);
    QString all = QString::fromStdString(text);
    all.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    QStringList lines;
    if (wrapWidth > 0 && condense)
        lines << metrics.elidedText(all.split(u'\n').join(u' '), Qt::ElideRight, wrapWidth);
    else
        for (const QString& paragraph : all.split(u'\n'))
            lines << (wrapWidth > 0 ? WrapParagraph(paragraph, metrics, wrapWidth) : QStringList{paragraph});
    std::vector<std::string> result;
    result.reserve(static_cast<std::size_t>(lines.size()));
    for (const QString& line : lines)
        result.push_back(line.toStdString());
    return result;
}

int Graphics::StringHeight(const std::string& text, double wrapWidth, bool condense) const {
    return static_cast<int>(std::max<std::size_t>(1, Lines(text, wrapWidth, condense).size())) * TextHeight();
}

void Graphics::DrawString(const std::string& text, double x, double y, double wrapWidth, bool condense) {
    if (text.empty())
        return;
    const auto lines = Lines(text, wrapWidth, condense);
    GraphicsPainter painter(*this);
    painter->setFont(GraphicsPainter::Font(*this));
    painter->setPen(GraphicsPainter::Colour(*this));
    const int lineHeight = TextHeight();
    double baseline = y;
    for (const auto& line : lines) {
        painter->drawText(QPointF(x, baseline), QString::fromStdString(line));
        baseline += lineHeight;
    }
}

void Graphics::DrawPicture(const Picture& picture, int x, int y) {
    DrawPicture(picture, x, y, picture.Width(), picture.Height(), 0, 0, picture.Width(), picture.Height());
}

void Graphics::DrawPicture(const Picture& picture, int destX, int destY, int destWidth, int destHeight,
                           int sourceX, int sourceY, int sourceWidth, int sourceHeight) {
    if (destWidth <= 0 || destHeight <= 0 || sourceWidth <= 0 || sourceHeight <= 0)
        return;
    if (!Meets(destX, destY, destWidth, destHeight))
        return;
    const QImage image = DrawableImage(picture);
    GraphicsPainter painter(*this);
    if (destWidth != sourceWidth || destHeight != sourceHeight || image.devicePixelRatio() != 1.0 ||
        mData->image.devicePixelRatio() != 1.0) {
        // Scaled, the bands' edges would sample differently.
        painter->drawImage(QRect(destX, destY, destWidth, destHeight), image,
                           QRect(sourceX, sourceY, sourceWidth, sourceHeight));
        return;
    }
    InBands(mData->image, destY, destWidth, destHeight, [&](int top, int rows) {
        painter->drawImage(QRect(destX, top, destWidth, rows), image,
                           QRect(sourceX, sourceY + top - destY, sourceWidth, rows));
    });
}

double Graphics::StringWidth(const std::string& text) const {
    const QFontMetricsF metrics(GraphicsPainter::Font(*this), &mData->image);
    return metrics.horizontalAdvance(QString::fromStdString(text));
}

int Graphics::TextHeight() const {
    return QFontMetrics(GraphicsPainter::Font(*this), &mData->image).height();
}

int Graphics::TextAscent() const {
    return QFontMetrics(GraphicsPainter::Font(*this), &mData->image).ascent();
}

Rect Graphics::LineInk(const std::string& line) const {
    const QFont font = GraphicsPainter::Font(*this);
    const QFontMetricsF metrics(font, &mData->image);
    const QString text = QString::fromStdString(line);
    const QRectF outline = metrics.boundingRect(text);
    Rect ink;
    if (!outline.isEmpty()) {
        const int left = TruncateToInt32(std::floor(outline.left()));
        const int top = TruncateToInt32(std::floor(outline.top()));
        ink = {left, top, TruncateToInt32(std::ceil(outline.right())) - left,
               TruncateToInt32(std::ceil(outline.bottom())) - top};
    }
    if (font.underline() && !text.isEmpty()) {
        const int top = TruncateToInt32(std::floor(metrics.underlinePos()));
        const Rect underline{0, top - 1, TruncateToInt32(std::ceil(metrics.horizontalAdvance(text))) + 1,
                             TruncateToInt32(std::ceil(metrics.lineWidth())) + 2};
        ink = ink.Width > 0 ? ink.United(underline) : underline;
    }
    return ink;
}

std::shared_ptr<Graphics> Graphics::Clip(int x, int y, int width, int height) const {
    auto child = std::shared_ptr<Graphics>(new Graphics(*this));
    child->mOriginX = mOriginX + x;
    child->mOriginY = mOriginY + y;
    const QRect wanted(child->mOriginX, child->mOriginY, std::max(0, width), std::max(0, height));
    const QRect clipped = wanted.intersected(QRect(mClip.Left, mClip.Top, mClip.Width, mClip.Height));
    child->mClip = {clipped.left(), clipped.top(), std::max(0, clipped.width()),
                    std::max(0, clipped.height())};
    return child;
}

} // namespace platform
