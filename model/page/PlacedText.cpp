#include "model/page/PlacedText.h"

#include "core/drawing/IGraphicsContext.h"
#include "core/extensions/PictureExtensions.h"
#include "core/extensions/TextPictures.h"
#include "core/math/Math.h"
#include "core/types/FException.h"
#include "model/page/CanvasContent.h"
#include "model/page/CanvasText.h"
#include "model/page/PageWrite.h"
#include "model/page/PictureTexture.h"
#include "platform/Graphics.h"
#include "platform/MainThread.h"
#include "platform/Numbers.h"
#include "platform/Thread.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace {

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

// What a render needs, copied from the text, its placement and its canvas on the main thread, so a
// background render never reads the live text.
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
    const double diagonal = CanvasText::Diagonal(in.pageWidth, in.pageHeight);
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

PlacedText::PlacedText(std::shared_ptr<CanvasText> text) : mText(std::move(text)) {
    if (!mText)
        throw FException("A text's placement needs the text");
    mHeightPercent = mText->HeightPercent();
    mTextSizeRatio = mText->TextSizeRatio();
    mSeenRenderCount = mText->RenderCount();
}

PlacedText::~PlacedText() = default;

std::shared_ptr<ICanvasItem> PlacedText::Item() const {
    return mText;
}

std::shared_ptr<PlacedItem> PlacedText::Copy() const {
    auto copy = std::make_shared<PlacedText>(mText);
    copy->mLeft = mLeft;
    copy->mTop = mTop;
    copy->mWidth = mWidth;
    copy->mHeight = mHeight;
    copy->mHeightPercent = mHeightPercent;
    copy->mTextSizeRatio = mTextSizeRatio;
    copy->mCache = mCache;
    copy->mLastCanvasWidth = mLastCanvasWidth;
    copy->mSeenRenderCount = mSeenRenderCount;
    return copy;
}

void PlacedText::FollowText() {
    if (mText->RenderCount() == mSeenRenderCount)
        return;
    mSeenRenderCount = mText->RenderCount();
    mHeightPercent = mText->HeightPercent();
    mTextSizeRatio = mText->TextSizeRatio();
    mCache = nullptr;
}

void PlacedText::Follow(const PageCanvas& canvas) {
    FollowText();
    PlaceOn(canvas.View());
}

void PlacedText::GiveChoicesToPage(const PageWrite& write) {
    mText->TakeMeasure(mHeightPercent, mTextSizeRatio, write);
}

bool PlacedText::Contains(int x, int y) const {
    return mLeft <= x && x < mLeft + mWidth && mTop <= y && y < mTop + mHeight;
}

platform::Rect PlacedText::DrawnArea(const PageView& view) const {
    const platform::Rect box{platform::TruncateToInt32(mLeft), platform::TruncateToInt32(mTop),
                             platform::TruncateToInt32(mWidth), platform::TruncateToInt32(mHeight)};
    if (!mCache)
        return box;
    const auto area = view.WorkArea();
    const platform::Rect drawn{platform::TruncateToInt32(area.Left + mText->X() * area.Width - mWidth / 2),
                               platform::TruncateToInt32(area.Top + mText->Y() * area.Height - mHeight / 2),
                               mCache->Width(), mCache->Height()};
    const int left = std::min(box.Left, drawn.Left);
    const int top = std::min(box.Top, drawn.Top);
    return {left, top, std::max(box.Right(), drawn.Right()) - left,
            std::max(box.Bottom(), drawn.Bottom()) - top};
}

platform::Point PlacedText::GetPosition() const {
    return {platform::TruncateToInt32(mLeft), platform::TruncateToInt32(mTop)};
}

platform::Point PlacedText::GetSize() const {
    return {platform::TruncateToInt32(mWidth), platform::TruncateToInt32(mHeight)};
}

void PlacedText::SetPosition(const PageView& view, int x, int y, const PageWrite& write) {
    const double cw = view.CanvasWidth();
    const double ch = view.CanvasHeight();
    mLeft = std::min(cw - 1, std::max(0.0, static_cast<double>(x)));
    mTop = std::min(ch - 1, std::max(0.0, static_cast<double>(y)));
    mText->SetCentre(cw > 0 ? (mLeft + mWidth / 2) / cw : mText->X(),
                     ch > 0 ? (mTop + mHeight / 2) / ch : mText->Y(), write);
}

void PlacedText::SetSize(const PageView& view, int w, int h, const PageWrite& write) {
    if (mWidth != w || mHeight != h)
        mCache = nullptr;
    const double cw = view.CanvasWidth();
    const double ch = view.CanvasHeight();
    mWidth = Math::Clamp(1, w, cw);
    mHeight = Math::Clamp(1, h, ch);
    if (cw <= 0 || ch <= 0)
        return;
    if (mText->QuarterTurned()) {
        mText->SetWidthPercent(mHeight / cw, write);
        mText->SetHeightPercent(mWidth / ch, write);
    } else {
        mText->SetWidthPercent(mWidth / cw, write);
        mText->SetHeightPercent(mHeight / ch, write);
    }
}

void PlacedText::SetPositionAndSize(const PageView& view, int x, int y, int w, int h,
                                    const PageWrite& write) {
    if (mWidth != w || mHeight != h)
        mCache = nullptr;
    mLeft = x;
    mTop = y;
    mWidth = w;
    mHeight = h;
    SetPosition(view, x, y, write);
    SetSize(view, w, h, write);
}

namespace {

RenderInput InputOf(const PlacedText& placed, const PageView& view, const CanvasContent& page) {
    const auto& box = *placed.Text();
    return {box.Text(),         box.TextFont(),         box.Bold(),
            box.Italic(),       box.TextColor(),        box.Rotation(),
            box.WidthPercent(), placed.HeightPercent(), placed.TextSizeRatio(),
            page.GetWidth(),    page.GetHeight(),       view.CanvasWidth(),
            view.WorkArea()};
}

// What a render for the canvas needs; refused for a canvas that shows no page.
RenderInput InputOn(const PlacedText& placed, const PageCanvas& canvas) {
    const auto page = canvas.Page();
    if (!page)
        throw FException("The canvas of text item " + placed.Text()->Id().GuidString() + " shows no page");
    return InputOf(placed, canvas.View(), *page);
}

} // namespace

// A render's results, taken on the main thread: texture, extents and place.
void PlacedText::TakeRender(const std::shared_ptr<platform::Picture>& picture, int degrees,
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
            mHeight = mText->WidthPercent() * area.Width;
        } else {
            mWidth = mText->WidthPercent() * area.Width;
            if (mHeightPercent > 0) {
                mHeight = mHeightPercent * area.Height;
            } else {
                mHeight = mCache->Height();
                if (area.Height > 0)
                    mHeightPercent = mHeight / area.Height;
            }
        }
    }
    mLeft = area.Left + mText->X() * area.Width - mWidth / 2;
    mTop = area.Top + mText->Y() * area.Height - mHeight / 2;
}

void PlacedText::PlaceOn(const PageView& view) {
    const auto area = view.WorkArea();
    if (mText->QuarterTurned()) {
        if (mHeightPercent > 0)
            mWidth = mHeightPercent * area.Height;
        mHeight = mText->WidthPercent() * area.Width;
    } else {
        mWidth = mText->WidthPercent() * area.Width;
        if (mHeightPercent > 0)
            mHeight = mHeightPercent * area.Height;
    }
    mLeft = area.Left + mText->X() * area.Width - mWidth / 2;
    mTop = area.Top + mText->Y() * area.Height - mHeight / 2;
}

void PlacedText::RenderCache(const PageCanvas& canvas) {
    FollowText();
    const auto input = InputOn(*this, canvas);
    ++mRenderRequest; // a render in the background started earlier is now out of date
    const auto output = Render(input, nullptr);
    TakeRender(output->picture, output->degrees, output->textSizeRatio, input.canvasWidth, input.workArea);
}

void PlacedText::MakeNewCache(const PageCanvas& canvas) {
    FollowText();
    const auto input = InputOn(*this, canvas);
    const auto request = ++mRenderRequest;
    if (mCacheThread)
        mCacheThread->RequestStop();
    mCacheThread =
        std::make_shared<platform::Thread>("CanvasTextRender-" + std::to_string(++gRenderThreadCount));
    std::weak_ptr<PlacedText> weakBox = weak_from_this();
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

bool PlacedText::BackgroundRenderRunning() const {
    return mCacheThread && mCacheThread->GetState() == platform::Thread::State::Running;
}

void PlacedText::PrepareToDraw(const PageCanvas& canvas) {
    Follow(canvas);
    if (mText->Text().empty())
        return;
    if (!mCache || canvas.View().CanvasWidth() != mLastCanvasWidth)
        RenderCache(canvas);
}

void PlacedText::Draw(IGraphicsContext& g, const PageCanvas& canvas, bool, const Math::AABB*) {
    if (mText->Text().empty() || !mCache)
        return;
    const auto view = canvas.View();
    const auto& area = view.WorkArea();
    const int x = platform::TruncateToInt32(area.Left + mText->X() * area.Width - mWidth / 2);
    const int y = platform::TruncateToInt32(area.Top + mText->Y() * area.Height - mHeight / 2);
    // A surface that maps colours (an export into another profile than sRGB) gets the text
    // rendered in the mapped colour, the cache staying as the screen shows it.
    if (const Color drawn(g.MappedColour(mText->TextColor().value)); drawn != mText->TextColor()) {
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

TextDescriptor PlacedText::GetDescriptor(const PageDescriptorOptions& options, const CanvasContent& page) {
    // Placed on no view, every layer would stand at the corner.
    const auto area = options.View.WorkArea();
    if (area.Width <= 0 || area.Height <= 0)
        throw FException("Text item " + mText->Id().GuidString() + " is described on no view");
    const auto& text = *mText;
    TextDescriptor layer;
    const auto graphics = MeasuringGraphics(text.TextFont(), text.Bold(), text.Italic(), text.TextColor());
    const int boxWidth = platform::TruncateToInt32(text.WidthPercent() * page.GetWidth());
    Extensions::SetTextSizeForWidth(*graphics, boxWidth, text.Text());
    const int lineHeight = graphics->TextHeight();
    // The measuring picture has 72 pixels per inch, so this is the size in points on the page.
    layer.FontSize = platform::TruncateToInt32(graphics->TextSize() * 72 / page.DPI());
    if (boxWidth < 1 || lineHeight < 1)
        return layer;
    const auto picture = Extensions::TextToPicture(graphics, text.Text(), boxWidth, 0, 0);
    const int boxHeight =
        platform::TruncateToInt32(static_cast<double>(picture->Height()) / picture->Width() * boxWidth);
    const double s = static_cast<double>(area.Width) / page.GetWidth();
    if (!text.QuarterTurned()) {
        mWidth = s * boxWidth;
        mHeight = s * boxHeight;
    } else {
        mWidth = s * boxHeight;
        mHeight = s * boxWidth;
    }
    mLeft = area.Left + mText->X() * area.Width - mWidth / 2;
    mTop = area.Top + mText->Y() * area.Height - mHeight / 2;
    layer.Position = {mLeft, mTop};
    layer.Text = text.Text();
    layer.TextColor = Extensions::ToHex(text.TextColor().value);
    if (!text.TextFont().empty())
        layer.Font = text.TextFont();
    layer.Bold = text.Bold();
    layer.Italic = text.Italic();
    layer.Rotation = Math::RadiansToDegrees(text.Rotation());
    return layer;
}
