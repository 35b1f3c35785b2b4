#include "looks/drawing/LookDrawing.h"

#include "core/drawing/IGraphicsContext.h"
#include "core/drawing/Texture.h"
#include "core/extensions/PictureExtensions.h"
#include "core/extensions/TextPictures.h"
#include "core/types/TextCompare.h"
#include "looks/canvas/LookHost.h"
#include "looks/controls/BranderItemControl.h"
#include "looks/drawing/LookGeometry.h"
#include "model/dropzones/DropZone.h"
#include "model/page/CanvasContent.h"
#include "model/page/ImageFrame.h"
#include "model/project/Image.h"
#include "persistence/settings/BranderRecords.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace LookDrawing {

namespace {

int Whole(double value) {
    return platform::TruncateToInt32(value);
}

bool IsQuarterCorner(std::int32_t corner, std::initializer_list<std::int32_t> corners) {
    return std::find(corners.begin(), corners.end(), corner) != corners.end();
}

// A guide from (x1, y1) to (x2, y2).
struct GuideLine {
    int x1, y1, x2, y2;
};

// The lines through the centre of the anchor area that a centred corner aligns to, across the
// whole canvas: the vertical one first.
std::vector<GuideLine> GuideLines(const LookHost& canvas, const platform::Rect& area, std::int32_t corner) {
    using L = BranderLook;
    std::vector<GuideLine> lines;
    if (IsQuarterCorner(corner, {L::TopCenter, L::BottomCenter, L::Center})) {
        const int x = Whole(area.Left + area.Width / 2.0);
        lines.push_back({x, 0, x, canvas.ShownOn().View().CanvasHeight()});
    }
    if (IsQuarterCorner(corner, {L::MiddleLeft, L::MiddleRight, L::Center})) {
        const int y = Whole(area.Top + area.Height / 2.0);
        lines.push_back({0, y, canvas.ShownOn().View().CanvasWidth(), y});
    }
    return lines;
}

// The cyan guides of an item whose control is open.
void DrawGuides(IGraphicsContext& g, const LookHost& canvas, const platform::Rect& area,
                std::int32_t corner) {
    g.SetForeColor(kGuideColour);
    for (const auto& line : GuideLines(canvas, area, corner))
        g.DrawLine(line.x1, line.y1, line.x2, line.y2);
}

// The rectangles the guides of an item at the anchor and corner cover, as wide as any pen the
// page's drawing may have left in force.
void AddGuideAreas(std::vector<platform::Rect>& areas, const BranderLook& look, const LookHost& canvas,
                   std::int32_t anchor, std::int32_t corner) {
    constexpr int kReach = 2;
    const auto area = LookGeometry::GetAnchorArea(look, canvas, anchor);
    if (!area)
        return;
    for (const auto& line : GuideLines(canvas, *area, LookGeometry::ValidateCorner(look, corner, anchor)))
        areas.push_back({std::min(line.x1, line.x2) - kReach, std::min(line.y1, line.y2) - kReach,
                         std::abs(line.x2 - line.x1) + 2 * kReach + 1,
                         std::abs(line.y2 - line.y1) + 2 * kReach + 1});
}

// The file's name up to its first dot.
std::string NameBeforeFirstDot(const std::string& fileName) {
    return fileName.substr(0, fileName.find('.'));
}

std::string ReplacedIgnoringCase(std::string text, std::string_view placeholder, const std::string& by) {
    std::size_t from = 0;
    while (from <= text.size()) {
        const auto at = FindIgnoringCase(std::string_view(text).substr(from), placeholder);
        if (at == std::string_view::npos)
            break;
        text.replace(from + at, placeholder.size(), by);
        from += at + by.size();
    }
    return text;
}

// The picture of the words at the export's line height, cropped to its ink, scaled to the
// screen's line height, turned and faded; nothing when it would be under a pixel.
std::shared_ptr<platform::Picture> RenderText(const BranderText& text, const std::string& words,
                                              int screenHeight, int exportHeight) {
    const auto graphics = platform::Picture::Create(1, 1)->Graphics();
    graphics->SetTextFont(text.Font());
    graphics->SetBold(text.Bold());
    graphics->SetItalic(text.Italic());
    graphics->SetForeColor(text.TextColor().value);
    Extensions::SetTextSizeForHeight(*graphics, exportHeight);
    const int width = Whole(std::max(1.0, graphics->StringWidth(words)));
    auto picture = Extensions::TextToPicture(graphics, words, width, 0, 0);
    if (!picture || picture->Height() < 1)
        return nullptr;
    picture = Extensions::Scale(picture, static_cast<double>(screenHeight) / picture->Height());
    if (!picture)
        return nullptr;
    picture = Extensions::Rotate(picture, text.Rotation());
    Extensions::SetOpacity(picture, text.Opacity);
    return picture;
}

} // namespace

void Layout(BranderLook& look, const LookHost& canvas) {
    const int s = LookGeometry::ScaleFactor(canvas);
    if (s != look.OldScaleFactor)
        look.Invalidate();
    look.OldScaleFactor = s;
    LookGeometry::CalculateAreas(look, canvas);
    DrawLogo(look, canvas, nullptr);
    for (const auto& text : look.Texts)
        DrawText(look, canvas, nullptr, *text);
}

void PostProcess(BranderLook& look, const LookHost& canvas, IGraphicsContext& g) {
    Layout(look, canvas);
    DrawColorBar(look, g);
    DrawLogo(look, canvas, &g);
    // A copy: the hit test's controls may change the list between two paints, never during one.
    const auto texts = look.Texts;
    for (const auto& text : texts)
        DrawText(look, canvas, &g, *text);
}

void DrawColorBar(const BranderLook& look, IGraphicsContext& g) {
    if (!look.ShowBar || !look.BarArea)
        return;
    const auto& bar = *look.BarArea;
    g.SetForeColor(look.BarColor.value);
    g.FillRect(bar.Left, bar.Top, bar.Width, bar.Height);
}

void DrawLogo(BranderLook& look, const LookHost& canvas, IGraphicsContext* g) {
    const auto& logo = look.Logo();
    if (!logo || logo->Height() < 1)
        return;
    const double s = LookGeometry::ScaleFactor(canvas);
    if (!look.LogoCache) {
        auto cache = Extensions::Scale(logo, s * look.LogoSize() / logo->Height());
        if (!cache)
            return;
        cache = Extensions::Rotate(cache, look.LogoRotation());
        Extensions::SetOpacity(cache, look.LogoOpacity);
        look.LogoCache = cache;
    }
    const auto& cache = *look.LogoCache;
    const auto area = LookGeometry::GetAnchorArea(look, canvas, look.LogoAnchorType);
    if (!area)
        return;
    const auto corner = LookGeometry::ValidateCorner(look, look.LogoCorner(), look.LogoAnchorType);
    look.LogoArea = LookGeometry::AlignRectToArea(
        {Whole(s * look.LogoX), Whole(s * look.LogoY), cache.Width(), cache.Height()}, *area, corner, canvas);
    if (!g || !look.ShowLogo)
        return;
    if (const auto control = std::dynamic_pointer_cast<BranderItemControl>(canvas.ShownOn().ChildControls());
        control && control->EditsLogo())
        DrawGuides(*g, canvas, *area, corner);
    const auto& r = *look.LogoArea;
    g->DrawPicture(cache, r.Left, r.Top, r.Width, r.Height, 0, 0, cache.Width(), cache.Height());
}

void DrawText(BranderLook& look, const LookHost& canvas, IGraphicsContext* g, BranderText& text) {
    bool stale = !text.Cache();
    if (!stale) {
        const std::string old = text.LastProcessedText();
        stale = old != GetProcessedText(text, canvas);
    }
    const double s = LookGeometry::ScaleFactor(canvas);
    if (stale) {
        const auto words = GetProcessedText(text, canvas);
        if (words.empty())
            return;
        const int screenHeight = Whole(text.LineHeightPercent() * s);
        const int exportHeight = Whole(text.LineHeightPercent() * LookGeometry::ScaleFactorAtExport(canvas));
        const auto picture = RenderText(text, words, screenHeight, exportHeight);
        if (!picture)
            return;
        text.SetCache(std::make_shared<Texture>(picture, false));
    }
    const auto& cache = *text.Cache();
    const auto area = LookGeometry::GetAnchorArea(look, canvas, text.AnchorType);
    if (!area)
        return;
    const auto corner = LookGeometry::ValidateCorner(look, text.Corner, text.AnchorType);
    const auto r = LookGeometry::AlignRectToArea(
        {Whole(text.XPercent * s), Whole(text.YPercent * s), cache.Width(), cache.Height()}, *area, corner,
        canvas);
    text.SetTextArea(r);
    if (!g)
        return;
    if (const auto control = std::dynamic_pointer_cast<BranderItemControl>(canvas.ShownOn().ChildControls());
        control && control->EditedText().get() == &text)
        DrawGuides(*g, canvas, *area, corner);
    g->DrawPicture(cache, r.Left, r.Top, r.Width, r.Height, 0, 0, cache.Width(), cache.Height());
}

std::vector<platform::Rect> GuideAreas(const BranderLook& look, const LookHost& canvas) {
    std::vector<platform::Rect> areas;
    const auto control = std::dynamic_pointer_cast<BranderItemControl>(canvas.ShownOn().ChildControls());
    if (!control)
        return areas;
    if (control->EditsLogo()) {
        if (look.ShowLogo && look.Logo())
            AddGuideAreas(areas, look, canvas, look.LogoAnchorType, look.LogoCorner());
    } else if (const auto text = control->EditedText();
               text && std::find(look.Texts.begin(), look.Texts.end(), text) != look.Texts.end()) {
        AddGuideAreas(areas, look, canvas, text->AnchorType, text->Corner);
    }
    return areas;
}

std::vector<platform::Rect> LookAreas(const BranderLook& look, const LookHost& canvas) {
    auto areas = GuideAreas(look, canvas);
    if (look.ShowBar && look.BarArea)
        areas.push_back(*look.BarArea);
    if (look.ShowLogo && look.LogoArea)
        areas.push_back(*look.LogoArea);
    for (const auto& text : look.Texts)
        if (text && text->TextArea())
            areas.push_back(*text->TextArea());
    // A pixel around each: a picture scaled into its rectangle may smooth into its edge.
    for (auto& area : areas)
        area = {area.Left - 1, area.Top - 1, area.Width + 2, area.Height + 2};
    return areas;
}

void ElementChanged(BranderLook& look, LookHost& canvas, const std::vector<platform::Rect>& before) {
    Layout(look, canvas);
    for (const auto& area : before)
        canvas.ShownOn().RepaintPageArea(area);
    for (const auto& area : LookAreas(look, canvas))
        canvas.ShownOn().RepaintPageArea(area);
}

std::string GetProcessedText(BranderText& text, const LookHost& canvas) {
    std::string name;
    if (const auto page = canvas.ShownOn().Page(); page && page->Children().size() == 1)
        if (const auto zone = std::dynamic_pointer_cast<DropZone>(page->Children().front());
            zone && zone->ImageFrames().size() == 1 && zone->ImageFrames().front())
            if (const auto image = zone->ImageFrames().front()->GetImage())
                name = NameBeforeFirstDot(image->FileName());
    auto processed = ReplacedIgnoringCase(text.RawText(), kFileNamePlaceholder, name);
    text.SetLastProcessedText(processed);
    return processed;
}

} // namespace LookDrawing
