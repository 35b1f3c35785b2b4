#include "model/page/CanvasText.h"

#include "core/drawing/IGraphicsContext.h"
#include "core/extensions/PictureExtensions.h"
#include "core/extensions/TextPictures.h"
#include "core/log/AppLog.h"
#include "core/math/Math.h"
#include "core/reflection/PropertyDeclarations.h"
#include "core/types/FException.h"
#include "model/page/CanvasContent.h"
#include "model/page/PictureTexture.h"
#include "persistence/engine/ColumnAttributes.h"
#include "platform/Graphics.h"
#include "platform/MainThread.h"
#include "platform/Numbers.h"
#include "platform/Thread.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>
#include <stop_token>

namespace {

// A quarter turn, and the full turn at which the rotation starts again, in the radians stored
// texts were turned with.
constexpr double kQuarterTurn = 1.570796326795;
constexpr double kFullTurn = 6.28318530718;

double Diagonal(int width, int height) {
    const auto w = static_cast<std::int64_t>(width);
    const auto h = static_cast<std::int64_t>(height);
    return std::sqrt(static_cast<double>(w * w + h * h));
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            lines.emplace_back();
        } else {
            lines.back() += text[i];
        }
    }
    return lines;
}

// A 1 x 1 picture's graphics set to the box's font, faces and colour, for measuring.
std::shared_ptr<platform::Graphics> MeasuringGraphics(const std::string& font, bool bold, bool italic,
                                                      Color color) {
    auto graphics = platform::Picture::Create(1, 1)->Graphics();
    graphics->SetTextFont(font);
    graphics->SetBold(bold);
    graphics->SetItalic(italic);
    graphics->SetForeColor(color.value);
    return graphics;
}

// What a render needs, copied from the box and its canvas on the main thread, so a background
// render never reads the live box.
struct RenderInput {
    std::string text;
    std::string font;
    bool bold = false;
    bool italic = false;
    Color color;
    double rotation = 0;
    double widthPercent = 0;
    double heightPercent = 0;
    double textSizeRatio = 0;
    int pageWidth = 0;
    int pageHeight = 0;
    int canvasWidth = 0;
    platform::Rect workArea;
};

struct RenderOutput {
    std::shared_ptr<platform::Picture> picture; // nothing when nothing could be drawn
    double textSizeRatio = 0;
    int degrees = 0;
};

bool Stopped(const std::stop_token* stop) {
    return stop && stop->stop_requested();
}

std::optional<RenderOutput> Render(const RenderInput& in, const std::stop_token* stop) {
    RenderOutput out;
    out.textSizeRatio = in.textSizeRatio;
    const auto graphics = MeasuringGraphics(in.font, in.bold, in.italic, in.color);
    const int boxWidth = platform::TruncateToInt32(in.widthPercent * in.pageWidth);
    const double diagonal = Diagonal(in.pageWidth, in.pageHeight);
    if (!(diagonal > 0))
        return out;
    if (out.textSizeRatio <= 0) {
        std::string longest;
        double longestWidth = 0;
        for (const auto& line : Lines(in.text)) {
            const double width = graphics->StringWidth(line);
            if (width > longestWidth) {
                longestWidth = width;
                longest = line;
            }
            if (Stopped(stop))
                return std::nullopt;
        }
        Extensions::SetTextSizeForWidth(*graphics, boxWidth, longest);
        out.textSizeRatio = graphics->TextSize() / diagonal;
    }
    graphics->SetTextSize(std::round(diagonal * out.textSizeRatio));
    if (Stopped(stop))
        return std::nullopt;

    if (boxWidth < 1 || graphics->TextHeight() < 1 || in.canvasWidth <= 0 || in.pageWidth <= 0)
        return out;
    const int maxHeight = platform::TruncateToInt32(in.heightPercent * in.workArea.Height * in.pageWidth /
                                                    static_cast<double>(in.canvasWidth));
    auto picture = Extensions::TextToPicture(graphics, in.text, boxWidth, maxHeight, 0);
    if (Stopped(stop))
        return std::nullopt;
    picture = Extensions::Scale(picture, static_cast<double>(in.canvasWidth) / in.pageWidth);
    if (Stopped(stop))
        return std::nullopt;
    out.degrees = static_cast<int>(std::lround(Math::RadiansToDegrees(in.rotation)));
    if (picture)
        picture = Extensions::Rotate(picture, out.degrees);
    if (Stopped(stop))
        return std::nullopt;
    out.picture = std::move(picture);
    return out;
}

std::atomic<std::uint64_t> gRenderThreadCount{0};

} // namespace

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
        Factory<CanvasText>());
    return info;
}

CanvasText::~CanvasText() = default;

void CanvasText::SetBold(bool value) {
    if (value != mBold)
        mCache = nullptr;
    mBold = value;
}

void CanvasText::SetItalic(bool value) {
    if (value != mItalic)
        mCache = nullptr;
    mItalic = value;
}

void CanvasText::SetRotation(double radians) {
    if (radians != mRotation)
        mCache = nullptr;
    mRotation = radians;
}

void CanvasText::SetText(std::string text) {
    if (text != mText)
        mCache = nullptr;
    mText = std::move(text);
}

void CanvasText::SetTextColor(Color color) {
    if (color != mTextColor)
        mCache = nullptr;
    mTextColor = color;
}

void CanvasText::SetTextFont(std::string font) {
    if (font != mTextFont)
        mCache = nullptr;
    mTextFont = std::move(font);
}

void CanvasText::SetCentre(double x, double y) {
    mX = x;
    mY = y;
}

void CanvasText::SetWidthPercent(double fraction) {
    if (fraction != mWidthPercent)
        mCache = nullptr;
    mWidthPercent = fraction;
}

void CanvasText::SetHeightPercent(double fraction) {
    if (fraction != mHeightPercent)
        mCache = nullptr;
    mHeightPercent = fraction;
}

void CanvasText::SetTextSizeRatio(double ratio) {
    if (ratio != mTextSizeRatio)
        mCache = nullptr;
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

bool CanvasText::Contains(int x, int y) const {
    return mLeft <= x && x < mLeft + mWidth && mTop <= y && y < mTop + mHeight;
}

platform::Rect CanvasText::DrawnArea(const PageView& view) const {
    const platform::Rect box{platform::TruncateToInt32(mLeft), platform::TruncateToInt32(mTop),
                             platform::TruncateToInt32(mWidth), platform::TruncateToInt32(mHeight)};
    if (!mCache)
        return box;
    const auto area = view.WorkArea();
    const platform::Rect drawn{platform::TruncateToInt32(area.Left + mX * area.Width - mWidth / 2),
                               platform::TruncateToInt32(area.Top + mY * area.Height - mHeight / 2),
                               mCache->Width(), mCache->Height()};
    const int left = std::min(box.Left, drawn.Left);
    const int top = std::min(box.Top, drawn.Top);
    return {left, top, std::max(box.Right(), drawn.Right()) - left,
            std::max(box.Bottom(), drawn.Bottom()) - top};
}

platform::Point CanvasText::GetPosition() const {
    return {platform::TruncateToInt32(mLeft), platform::TruncateToInt32(mTop)};
}

platform::Point CanvasText::GetSize() const {
    return {platform::TruncateToInt32(mWidth), platform::TruncateToInt32(mHeight)};
}

void CanvasText::SetPosition(const PageView& view, int x, int y) {
    const double cw = view.CanvasWidth();
    const double ch = view.CanvasHeight();
    mLeft = std::min(cw - 1, std::max(0.0, static_cast<double>(x)));
    mTop = std::min(ch - 1, std::max(0.0, static_cast<double>(y)));
    if (cw > 0)
        mX = (mLeft + mWidth / 2) / cw;
    if (ch > 0)
        mY = (mTop + mHeight / 2) / ch;
}

void CanvasText::SetSize(const PageView& view, int w, int h) {
    if (mWidth != w || mHeight != h)
        mCache = nullptr;
    const double cw = view.CanvasWidth();
    const double ch = view.CanvasHeight();
    mWidth = Math::Clamp(1, w, cw);
    mHeight = Math::Clamp(1, h, ch);
    if (cw <= 0 || ch <= 0)
        return;
    if (QuarterTurned()) {
        mWidthPercent = mHeight / cw;
        mHeightPercent = mWidth / ch;
    } else {
        mWidthPercent = mWidth / cw;
        mHeightPercent = mHeight / ch;
    }
}

void CanvasText::SetPositionAndSize(const PageView& view, int x, int y, int w, int h) {
    if (mWidth != w || mHeight != h)
        mCache = nullptr;
    mLeft = x;
    mTop = y;
    mWidth = w;
    mHeight = h;
    SetPosition(view, x, y);
    SetSize(view, w, h);
}

namespace {

RenderInput InputOf(const CanvasText& box, const PageView& view, const CanvasContent& page) {
    return {box.Text(),       box.TextFont(),     box.Bold(),          box.Italic(),        box.TextColor(),
            box.Rotation(),   box.WidthPercent(), box.HeightPercent(), box.TextSizeRatio(), page.GetWidth(),
            page.GetHeight(), view.CanvasWidth(), view.WorkArea()};
}

// What a render for the canvas needs; refused for a canvas that shows no page.
RenderInput InputOn(const CanvasText& box, const PageCanvas& canvas) {
    const auto page = canvas.Page();
    if (!page)
        throw FException("The canvas of text item " + box.Id().GuidString() + " shows no page");
    return InputOf(box, canvas.View(), *page);
}

} // namespace

// A render's results, taken on the main thread: texture, extents and place.
void CanvasText::TakeRender(const std::shared_ptr<platform::Picture>& picture, int degrees,
                            double textSizeRatio, int canvasWidth, const platform::Rect& area) {
    mLastCanvasWidth = canvasWidth;
    mTextSizeRatio = textSizeRatio;
    if (picture) {
        mCache = std::make_shared<PictureTexture>(picture, false);
        if (degrees % 180 != 0) {
            if (mHeightPercent > 0) {
                mWidth = mHeightPercent * area.Height;
            } else {
                mWidth = mCache->Width();
                if (area.Height > 0)
                    mHeightPercent = mWidth / area.Height;
            }
            mHeight = mWidthPercent * area.Width;
        } else {
            mWidth = mWidthPercent * area.Width;
            if (mHeightPercent > 0) {
                mHeight = mHeightPercent * area.Height;
            } else {
                mHeight = mCache->Height();
                if (area.Height > 0)
                    mHeightPercent = mHeight / area.Height;
            }
        }
    }
    mLeft = area.Left + mX * area.Width - mWidth / 2;
    mTop = area.Top + mY * area.Height - mHeight / 2;
}

void CanvasText::PlaceOn(const PageView& view) {
    const auto area = view.WorkArea();
    if (QuarterTurned()) {
        if (mHeightPercent > 0)
            mWidth = mHeightPercent * area.Height;
        mHeight = mWidthPercent * area.Width;
    } else {
        mWidth = mWidthPercent * area.Width;
        if (mHeightPercent > 0)
            mHeight = mHeightPercent * area.Height;
    }
    mLeft = area.Left + mX * area.Width - mWidth / 2;
    mTop = area.Top + mY * area.Height - mHeight / 2;
}

void CanvasText::RenderCache(const PageCanvas& canvas) {
    const auto input = InputOn(*this, canvas);
    ++mRenderRequest; // a render in the background started earlier is now out of date
    const auto output = Render(input, nullptr);
    TakeRender(output->picture, output->degrees, output->textSizeRatio, input.canvasWidth, input.workArea);
}

void CanvasText::MakeNewCache(const PageCanvas& canvas) {
    const auto input = InputOn(*this, canvas);
    const auto request = ++mRenderRequest;
    if (mCacheThread)
        mCacheThread->RequestStop();
    mCacheThread =
        std::make_shared<platform::Thread>("CanvasTextRender-" + std::to_string(++gRenderThreadCount));
    std::weak_ptr<CanvasText> weakBox = weak_from_this();
    mCacheThread->Start([input, request, weakBox](std::stop_token stop) {
        auto output = Render(input, &stop);
        if (!output)
            return;
        platform::PostToMainThread([input, request, weakBox, output = std::move(*output)] {
            const auto box = weakBox.lock();
            if (box && box->mRenderRequest == request)
                box->TakeRender(output.picture, output.degrees, output.textSizeRatio, input.canvasWidth,
                                input.workArea);
        });
    });
}

bool CanvasText::BackgroundRenderRunning() const {
    return mCacheThread && mCacheThread->GetState() == platform::Thread::State::Running;
}

void CanvasText::PrepareToDraw(const std::shared_ptr<PageCanvas>& canvas) {
    if (!canvas || mText.empty())
        return;
    if (!mCache || canvas->View().CanvasWidth() != mLastCanvasWidth)
        RenderCache(*canvas);
}

void CanvasText::Draw(IGraphicsContext& g, const PageCanvas& canvas, bool, const Math::AABB*) {
    if (mText.empty() || !mCache)
        return;
    const auto view = canvas.View();
    const auto& area = view.WorkArea();
    const int x = platform::TruncateToInt32(area.Left + mX * area.Width - mWidth / 2);
    const int y = platform::TruncateToInt32(area.Top + mY * area.Height - mHeight / 2);
    // A surface that maps colours (an export into another profile than sRGB) gets the text
    // rendered in the mapped colour, the cache staying as the screen shows it.
    if (const Color drawn(g.MappedColour(mTextColor.value)); drawn != mTextColor) {
        const auto page = canvas.Page();
        if (!page)
            return;
        auto input = InputOf(*this, view, *page);
        input.color = drawn;
        if (const auto mapped = Render(input, nullptr); mapped && mapped->picture)
            g.DrawPicture(*mapped->picture, x, y, -1, -1, 0, 0, -1, -1);
        return;
    }
    g.DrawPicture(*mCache, x, y, mCache->Width(), mCache->Height(), 0, 0, mCache->Width(), mCache->Height());
}

TextDescriptor CanvasText::GetDescriptor(const PageDescriptorOptions& options, const CanvasContent& page) {
    // Placed on no view, every layer would stand at the corner.
    const auto area = options.View.WorkArea();
    if (area.Width <= 0 || area.Height <= 0)
        throw FException("Text item " + Id().GuidString() + " is described on no view");
    TextDescriptor layer;
    const auto graphics = MeasuringGraphics(mTextFont, mBold, mItalic, mTextColor);
    const int boxWidth = platform::TruncateToInt32(mWidthPercent * page.GetWidth());
    Extensions::SetTextSizeForWidth(*graphics, boxWidth, mText);
    const int lineHeight = graphics->TextHeight();
    // The measuring picture has 72 pixels per inch, so this is the size in points on the page.
    layer.FontSize = platform::TruncateToInt32(graphics->TextSize() * 72 / page.DPI());
    if (boxWidth < 1 || lineHeight < 1)
        return layer;
    const auto picture = Extensions::TextToPicture(graphics, mText, boxWidth, 0, 0);
    const int boxHeight =
        platform::TruncateToInt32(static_cast<double>(picture->Height()) / picture->Width() * boxWidth);
    const double s = static_cast<double>(area.Width) / page.GetWidth();
    if (!QuarterTurned()) {
        mWidth = s * boxWidth;
        mHeight = s * boxHeight;
    } else {
        mWidth = s * boxHeight;
        mHeight = s * boxWidth;
    }
    mLeft = area.Left + mX * area.Width - mWidth / 2;
    mTop = area.Top + mY * area.Height - mHeight / 2;
    layer.Position = {mLeft, mTop};
    layer.Text = mText;
    layer.TextColor = Extensions::ToHex(mTextColor.value);
    if (!mTextFont.empty())
        layer.Font = mTextFont;
    layer.Bold = mBold;
    layer.Italic = mItalic;
    layer.Rotation = Math::RadiansToDegrees(mRotation);
    return layer;
}
