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

#include <atomic>
#include <cmath>
#include <optional>
#include <stop_token>

namespace {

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
        {Property("PageId", &CanvasText::PageId,
                  {{"persist", "True"}, {"column", "PageId"}, {"parentId", "True"}}),
         Property("Index", &CanvasText::Index,
                  {{"persist", "True"}, {"column", "ItemIndex"}, {"sortIndex", "True"}}),
         Property("Bold", &CanvasText::Bold, &CanvasText::SetBold, Column("Bold")),
         Property("Italic", &CanvasText::Italic, &CanvasText::SetItalic, Column("Italic")),
         Property("Rotation", &CanvasText::Rotation, &CanvasText::SetRotation, Column("Rotation")),
         Property("Text", &CanvasText::Text, &CanvasText::SetText, Column("Text")),
         Property("TextColor", &CanvasText::TextColor, &CanvasText::SetTextColor, Column("TextColor")),
         Property("TextFont", &CanvasText::TextFont, &CanvasText::SetTextFont, Column("TextFont")),
         Property("WidthPercent", &CanvasText::WidthPercent, Column("WidthPercent")),
         Property("HeightPercent", &CanvasText::HeightPercent, Column("HeightPercent")),
         Property("X", &CanvasText::X, Column("X")), Property("Y", &CanvasText::Y, Column("Y")),
         Property("TextSizeRatio", &CanvasText::TextSizeRatio, Column("TextSizeRatio"))},
        Factory<CanvasText>());
    return info;
}

CanvasText::~CanvasText() = default;

void CanvasText::SetBold(bool value) {
    if (value != mBold)
        Cache = nullptr;
    mBold = value;
}

void CanvasText::SetItalic(bool value) {
    if (value != mItalic)
        Cache = nullptr;
    mItalic = value;
}

void CanvasText::SetRotation(double radians) {
    if (radians != mRotation)
        Cache = nullptr;
    mRotation = radians;
}

void CanvasText::SetText(std::string text) {
    if (text != mText)
        Cache = nullptr;
    mText = std::move(text);
}

void CanvasText::SetTextColor(Color color) {
    if (color != mTextColor)
        Cache = nullptr;
    mTextColor = color;
}

void CanvasText::SetTextFont(std::string font) {
    if (font != mTextFont)
        Cache = nullptr;
    mTextFont = std::move(font);
}

std::shared_ptr<PageCanvas> CanvasText::RequireCanvas() const {
    auto canvas = mParentCanvas.lock();
    if (!canvas)
        throw FException("Text item " + Id().GuidString() + " is on no canvas");
    return canvas;
}

std::shared_ptr<CanvasContent> CanvasText::RequirePage() const {
    auto page = RequireCanvas()->Page();
    if (!page)
        throw FException("The canvas of text item " + Id().GuidString() + " shows no page");
    return page;
}

bool CanvasText::QuarterTurned() const {
    return platform::TruncateToInt32(mRotation) % 3 != 0;
}

// Rounded, so a size set in points reads back the same (10 pt is stored as 9.999... and must not
// read back as 9).
int CanvasText::TextSizeInPoints() const {
    const auto page = RequirePage();
    const double diagonal = Diagonal(page->GetWidth(), page->GetHeight());
    return platform::TruncateToInt32(std::round(TextSizeRatio * diagonal / page->DPI() * 72));
}

void CanvasText::SetTextSizeInPoints(int points) {
    const auto page = RequirePage();
    const double diagonal = Diagonal(page->GetWidth(), page->GetHeight());
    if (!(diagonal > 0))
        return;
    TextSizeRatio = static_cast<double>(static_cast<std::int64_t>(points) * page->DPI()) / 72 / diagonal;
}

bool CanvasText::Contains(int x, int y) const {
    return Left <= x && x < Left + Width && Top <= y && y < Top + Height;
}

platform::Point CanvasText::GetPosition() const {
    return {platform::TruncateToInt32(Left), platform::TruncateToInt32(Top)};
}

platform::Point CanvasText::GetSize() const {
    return {platform::TruncateToInt32(Width), platform::TruncateToInt32(Height)};
}

void CanvasText::SetPosition(int x, int y) {
    const auto view = RequireCanvas()->View();
    const double cw = view.CanvasWidth();
    const double ch = view.CanvasHeight();
    Left = std::min(cw - 1, std::max(0.0, static_cast<double>(x)));
    Top = std::min(ch - 1, std::max(0.0, static_cast<double>(y)));
    if (cw > 0)
        X = (Left + Width / 2) / cw;
    if (ch > 0)
        Y = (Top + Height / 2) / ch;
}

void CanvasText::SetSize(int w, int h) {
    if (Width != w || Height != h)
        Cache = nullptr;
    const auto view = RequireCanvas()->View();
    const double cw = view.CanvasWidth();
    const double ch = view.CanvasHeight();
    Width = Math::Clamp(1, w, cw);
    Height = Math::Clamp(1, h, ch);
    if (cw <= 0 || ch <= 0)
        return;
    if (QuarterTurned()) {
        WidthPercent = Height / cw;
        HeightPercent = Width / ch;
    } else {
        WidthPercent = Width / cw;
        HeightPercent = Height / ch;
    }
}

void CanvasText::SetPositionAndSize(int x, int y, int w, int h) {
    if (Width != w || Height != h)
        Cache = nullptr;
    Left = x;
    Top = y;
    Width = w;
    Height = h;
    SetPosition(x, y);
    SetSize(w, h);
}

namespace {

RenderInput InputOf(const CanvasText& box, const PageCanvas& canvas, const CanvasContent& page) {
    return {box.Text(),
            box.TextFont(),
            box.Bold(),
            box.Italic(),
            box.TextColor(),
            box.Rotation(),
            box.WidthPercent,
            box.HeightPercent,
            box.TextSizeRatio,
            page.GetWidth(),
            page.GetHeight(),
            canvas.View().CanvasWidth(),
            canvas.View().WorkArea()};
}

// The render's results go into the box on the main thread: texture, extents and place.
void Apply(CanvasText& box, const RenderInput& in, const RenderOutput& out) {
    const auto& area = in.workArea;
    box.LastParentCanvasWidth = in.canvasWidth;
    box.TextSizeRatio = out.textSizeRatio;
    if (out.picture) {
        box.Cache = std::make_shared<PictureTexture>(out.picture, false);
        if (out.degrees % 180 != 0) {
            if (box.HeightPercent > 0) {
                box.Width = box.HeightPercent * area.Height;
            } else {
                box.Width = box.Cache->Width();
                if (area.Height > 0)
                    box.HeightPercent = box.Width / area.Height;
            }
            box.Height = box.WidthPercent * area.Width;
        } else {
            box.Width = box.WidthPercent * area.Width;
            if (box.HeightPercent > 0) {
                box.Height = box.HeightPercent * area.Height;
            } else {
                box.Height = box.Cache->Height();
                if (area.Height > 0)
                    box.HeightPercent = box.Height / area.Height;
            }
        }
    }
    box.Left = area.Left + box.X * area.Width - box.Width / 2;
    box.Top = area.Top + box.Y * area.Height - box.Height / 2;
}

} // namespace

void CanvasText::RenderCache() {
    const auto canvas = RequireCanvas();
    const auto page = RequirePage();
    const auto input = InputOf(*this, *canvas, *page);
    ++mRenderRequest; // a render in the background started earlier is now out of date
    Apply(*this, input, *Render(input, nullptr));
}

void CanvasText::MakeNewCache() {
    const auto canvas = RequireCanvas();
    const auto page = RequirePage();
    const auto input = InputOf(*this, *canvas, *page);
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
                Apply(*box, input, output);
        });
    });
}

bool CanvasText::BackgroundRenderRunning() const {
    return mCacheThread && mCacheThread->GetState() == platform::Thread::State::Running;
}

std::shared_ptr<PageCanvas> CanvasText::CanvasShownOn() const {
    if (mText.empty())
        return nullptr;
    auto canvas = mParentCanvas.lock();
    if (!canvas)
        AppLog::Error(this, kNoCanvas);
    return canvas;
}

void CanvasText::PrepareToDraw() {
    const auto canvas = CanvasShownOn();
    if (!canvas)
        return;
    if (!Cache || canvas->View().CanvasWidth() != LastParentCanvasWidth)
        RenderCache();
}

void CanvasText::Draw(IGraphicsContext& g, bool, const Math::AABB*) {
    const auto canvas = CanvasShownOn();
    if (!canvas)
        return;
    if (!Cache)
        return;
    const auto area = canvas->View().WorkArea();
    const int x = platform::TruncateToInt32(area.Left + X * area.Width - Width / 2);
    const int y = platform::TruncateToInt32(area.Top + Y * area.Height - Height / 2);
    // A surface that maps colours (an export into another profile than sRGB) gets the text
    // rendered in the mapped colour, the cache staying as the screen shows it.
    if (const Color drawn(g.MappedColour(mTextColor.value)); drawn != mTextColor) {
        auto input = InputOf(*this, *canvas, *RequirePage());
        input.color = drawn;
        if (const auto mapped = Render(input, nullptr); mapped && mapped->picture)
            g.DrawPicture(*mapped->picture, x, y, -1, -1, 0, 0, -1, -1);
        return;
    }
    g.DrawPicture(*Cache, x, y, Cache->Width(), Cache->Height(), 0, 0, Cache->Width(), Cache->Height());
}

TextDescriptor CanvasText::GetDescriptor(const PageDescriptorOptions&) {
    TextDescriptor layer;
    const auto graphics = MeasuringGraphics(mTextFont, mBold, mItalic, mTextColor);
    const auto canvas = RequireCanvas();
    const auto page = RequirePage();
    const int boxWidth = platform::TruncateToInt32(WidthPercent * page->GetWidth());
    const auto area = canvas->View().WorkArea();
    Extensions::SetTextSizeForWidth(*graphics, boxWidth, mText);
    const int lineHeight = graphics->TextHeight();
    // The measuring picture has 72 pixels per inch, so this is the size in points on the page.
    layer.FontSize = platform::TruncateToInt32(graphics->TextSize() * 72 / page->DPI());
    if (boxWidth < 1 || lineHeight < 1)
        return layer;
    const auto picture = Extensions::TextToPicture(graphics, mText, boxWidth, 0, 0);
    const int boxHeight =
        platform::TruncateToInt32(static_cast<double>(picture->Height()) / picture->Width() * boxWidth);
    const double s = static_cast<double>(area.Width) / page->GetWidth();
    if (!QuarterTurned()) {
        Width = s * boxWidth;
        Height = s * boxHeight;
    } else {
        Width = s * boxHeight;
        Height = s * boxWidth;
    }
    Left = area.Left + X * area.Width - Width / 2;
    Top = area.Top + Y * area.Height - Height / 2;
    layer.Position = {Left, Top};
    layer.Text = mText;
    layer.TextColor = Extensions::ToHex(mTextColor.value);
    if (!mTextFont.empty())
        layer.Font = mTextFont;
    layer.Bold = mBold;
    layer.Italic = mItalic;
    layer.Rotation = Math::RadiansToDegrees(mRotation);
    return layer;
}
