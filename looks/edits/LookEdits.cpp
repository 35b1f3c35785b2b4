#include "looks/edits/LookEdits.h"

#include "looks/canvas/LookHost.h"
#include "looks/drawing/LookDrawing.h"
#include "looks/drawing/LookGeometry.h"
#include "model/project/History.h"
#include "persistence/settings/BranderRecords.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// A new text's place, size and font.
constexpr double kNewTextOffset = 0.2;
constexpr double kNewTextLineHeight = 0.1;
constexpr const char* kNewTextFont = "Arial";

// A step of a run of like edits of one element.
History::Run RunOf(const PersistentObject& element, History::RunKind kind) {
    return {element.Id(), kind};
}

History::RunKind DragRun(ItemDrag drag) {
    return drag == ItemDrag::Resize ? History::RunKind::Resized : History::RunKind::Moved;
}

// Every edit is made here once it knows it changes something: the areas the look covers on the
// canvas before, the undo step, the change, and the look laid out again with the areas it covers
// now.
// The look laid out again on the canvas after a change, the areas it covers now joining those it
// covered before.
void LaidOutAgain(BranderLook& look, const LookHost& canvas, LookChange& answer) {
    LookDrawing::Layout(look, canvas);
    const auto now = LookDrawing::LookAreas(look, canvas);
    answer.Areas.insert(answer.Areas.end(), now.begin(), now.end());
}

template <typename Change>
LookChange Edit(BranderLook& look, LookHost* canvas, std::optional<History::Run> run, Change&& change) {
    LookChange answer{true, {}};
    if (canvas)
        answer.Areas = LookDrawing::LookAreas(look, *canvas);
    History::Record(std::move(run));
    change(look);
    if (canvas)
        LaidOutAgain(look, *canvas, answer);
    return answer;
}

bool Holds(const BranderLook& look, const std::shared_ptr<BranderText>& text) {
    return text && std::find(look.Texts.begin(), look.Texts.end(), text) != look.Texts.end();
}

// A quarter turn anticlockwise of a turn in whole degrees.
double QuarterTurned(double degrees) {
    return (platform::TruncateToInt32(degrees) + 270) % 360;
}

} // namespace

namespace LookEdits {

void Repaint(LookHost& canvas, const LookChange& change) {
    for (const auto& area : change.Areas)
        canvas.ShownOn().RepaintPageArea(area);
}

// --- The colour bar -------------------------------------------------------------------------------

LookChange PlaceBar(BranderLook& look, LookHost& canvas, const platform::Rect& box, ItemDrag drag) {
    const double s = LookGeometry::ScaleFactor(canvas);
    if (s <= 0)
        return {};
    const auto anchor = LookGeometry::FindAnchorForColorBar(look, canvas, box);
    LookChange answer{true, LookDrawing::LookAreas(look, canvas)};
    look.BarCorner = anchor.Corner;
    look.BarY = anchor.Offset.Y / s;
    if (drag == ItemDrag::Resize)
        look.BarSize = box.Height / s;
    LaidOutAgain(look, canvas, answer);
    return answer;
}

LookChange SetBarColour(BranderLook& look, LookHost* canvas, Color colour) {
    if (look.BarColorRGB().value == (colour.value & 0x00FFFFFF))
        return {};
    return Edit(look, canvas, {}, [&](BranderLook& l) { l.SetBarColorRGB(colour); });
}

LookChange SetBarTransparency(BranderLook& look, LookHost* canvas, int alpha) {
    return Edit(look, canvas, RunOf(look, History::RunKind::Opacity),
                [&](BranderLook& l) { l.SetBarColorAlpha(alpha); });
}

LookChange MakeBarOpaque(BranderLook& look, LookHost* canvas) {
    if (look.BarColorAlpha() == 0)
        return {};
    return Edit(look, canvas, {}, [](BranderLook& l) { l.SetBarColorAlpha(0); });
}

LookChange ToggleBar(BranderLook& look, LookHost* canvas) {
    return Edit(look, canvas, {}, [](BranderLook& l) {
        if (l.BarColorAlpha() == 255) {
            l.SetBarColorAlpha(0);
            l.ShowBar = true;
        } else {
            l.ShowBar = !l.ShowBar;
        }
    });
}

LookChange HideBar(BranderLook& look, LookHost* canvas) {
    if (!look.ShowBar)
        return {};
    return Edit(look, canvas, {}, [](BranderLook& l) { l.ShowBar = false; });
}

// --- The logo -------------------------------------------------------------------------------------

LookChange PlaceLogo(BranderLook& look, LookHost& canvas, const platform::Rect& box, ItemDrag drag,
                     std::optional<int> size) {
    const double s = LookGeometry::ScaleFactor(canvas);
    if (s <= 0)
        return {};
    const auto anchor = LookGeometry::FindAnchorForRect(look, canvas, box);
    return Edit(look, &canvas, RunOf(look, DragRun(drag)), [&](BranderLook& l) {
        l.LogoAnchorType = anchor.Type;
        l.SetLogoCorner(anchor.Corner);
        l.LogoX = anchor.Offset.X / s;
        l.LogoY = anchor.Offset.Y / s;
        if (drag == ItemDrag::Resize && size)
            l.SetLogoSize(*size / s);
    });
}

LookChange SetLogoOpacity(BranderLook& look, LookHost* canvas, double opacity) {
    return Edit(look, canvas, RunOf(look, History::RunKind::Opacity), [&](BranderLook& l) {
        l.LogoOpacity = opacity;
        l.LogoCache = nullptr;
    });
}

LookChange MakeLogoOpaque(BranderLook& look, LookHost* canvas) {
    if (look.LogoOpacity >= 1)
        return {};
    return Edit(look, canvas, {}, [](BranderLook& l) {
        l.LogoOpacity = 1;
        l.LogoCache = nullptr;
    });
}

LookChange TurnLogo(BranderLook& look, LookHost* canvas) {
    return Edit(look, canvas, {}, [](BranderLook& l) { l.SetLogoRotation(QuarterTurned(l.LogoRotation())); });
}

LookChange HideLogo(BranderLook& look, LookHost* canvas) {
    if (!look.ShowLogo)
        return {};
    return Edit(look, canvas, {}, [](BranderLook& l) { l.ShowLogo = false; });
}

LookChange SetLogo(BranderLook& look, LookHost* canvas, const std::shared_ptr<platform::Picture>& picture) {
    if (!picture)
        return {};
    return Edit(look, canvas, {}, [&](BranderLook& l) {
        l.SetLogo(picture);
        l.PersonalLogo = true;
        l.LogoCache = nullptr;
        l.ShowLogo = true;
        if (l.LogoOpacity == 0)
            l.LogoOpacity = 1;
    });
}

// --- The texts ------------------------------------------------------------------------------------

LookChange AddText(BranderLook& look, LookHost* canvas, const std::string& words) {
    return Edit(look, canvas, {}, [&](BranderLook& l) {
        auto text = std::make_shared<BranderText>(l.Engine());
        text->LookId = l.Id().GuidString();
        text->AnchorType = BranderLook::WorkArea;
        text->Corner = BranderLook::TopLeft;
        text->XPercent = kNewTextOffset;
        text->YPercent = kNewTextOffset;
        text->SetFont(kNewTextFont);
        text->SetRawText(words);
        text->SetLineHeightPercent(kNewTextLineHeight);
        text->SetTextColor(Color(0x000000));
        l.Texts.push_back(std::move(text));
    });
}

LookChange PlaceText(BranderLook& look, LookHost& canvas, const std::shared_ptr<BranderText>& text,
                     const platform::Rect& box, ItemDrag drag, std::optional<int> lineHeight) {
    const double s = LookGeometry::ScaleFactor(canvas);
    if (!Holds(look, text) || s <= 0)
        return {};
    const auto anchor = LookGeometry::FindAnchorForRect(look, canvas, box);
    return Edit(look, &canvas, RunOf(*text, DragRun(drag)), [&](BranderLook&) {
        text->AnchorType = anchor.Type;
        text->Corner = anchor.Corner;
        text->XPercent = anchor.Offset.X / s;
        text->YPercent = anchor.Offset.Y / s;
        if (drag == ItemDrag::Resize && lineHeight)
            text->SetLineHeightPercent(*lineHeight / s);
    });
}

LookChange TurnText(BranderLook& look, LookHost* canvas, const std::shared_ptr<BranderText>& text) {
    if (!Holds(look, text))
        return {};
    return Edit(look, canvas, {}, [&](BranderLook&) { text->SetRotation(QuarterTurned(text->Rotation())); });
}

LookChange SetTextBold(BranderLook& look, LookHost* canvas, const std::shared_ptr<BranderText>& text,
                       bool bold) {
    if (!Holds(look, text) || text->Bold() == bold)
        return {};
    return Edit(look, canvas, {}, [&](BranderLook&) { text->SetBold(bold); });
}

LookChange SetTextItalic(BranderLook& look, LookHost* canvas, const std::shared_ptr<BranderText>& text,
                         bool italic) {
    if (!Holds(look, text) || text->Italic() == italic)
        return {};
    return Edit(look, canvas, {}, [&](BranderLook&) { text->SetItalic(italic); });
}

LookChange SetTextColour(BranderLook& look, LookHost* canvas, const std::shared_ptr<BranderText>& text,
                         Color colour) {
    if (!Holds(look, text) || text->TextColor().value == colour.value)
        return {};
    return Edit(look, canvas, {}, [&](BranderLook&) { text->SetTextColor(colour); });
}

LookChange SetTextWords(BranderLook& look, LookHost* canvas, const std::shared_ptr<BranderText>& text,
                        const std::string& words) {
    if (!Holds(look, text) || text->RawText() == words)
        return {};
    return Edit(look, canvas, {}, [&](BranderLook&) { text->SetRawText(words); });
}

LookChange SetTextFont(BranderLook& look, LookHost* canvas, const std::shared_ptr<BranderText>& text,
                       const std::string& font) {
    if (!Holds(look, text) || text->Font() == font)
        return {};
    return Edit(look, canvas, {}, [&](BranderLook&) { text->SetFont(font); });
}

LookChange SetTextOpacity(BranderLook& look, LookHost* canvas, const std::shared_ptr<BranderText>& text,
                          double opacity) {
    if (!Holds(look, text))
        return {};
    return Edit(look, canvas, RunOf(*text, History::RunKind::Opacity), [&](BranderLook&) {
        text->Opacity = opacity;
        text->SetCache(nullptr);
    });
}

LookChange MakeTextOpaque(BranderLook& look, LookHost* canvas, const std::shared_ptr<BranderText>& text) {
    if (!Holds(look, text) || text->Opacity == 1.0)
        return {};
    return Edit(look, canvas, {}, [&](BranderLook&) {
        text->Opacity = 1.0;
        text->SetCache(nullptr);
    });
}

LookChange RemoveText(BranderLook& look, LookHost* canvas, const std::shared_ptr<BranderText>& text) {
    if (!Holds(look, text))
        return {};
    return Edit(look, canvas, {}, [&](BranderLook& l) { std::erase(l.Texts, text); });
}

} // namespace LookEdits
