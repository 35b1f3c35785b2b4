#include "model/page/TextEdits.h"

#include "core/log/AppLog.h"
#include "model/dropzones/PagePlacement.h"
#include "model/page/CanvasContent.h"
#include "model/page/CanvasItem.h"
#include "model/page/CanvasText.h"
#include "model/page/PageEditSteps.h"
#include "model/page/PageWrite.h"
#include "model/page/PlacedText.h"
#include "persistence/engine/PersistentObject.h"

#include <optional>

namespace PageEdits {

using namespace Steps;

namespace {

// Where the text is drawn on the canvas, measured on a placement of its own rendered there.
platform::Rect DrawnOn(const std::shared_ptr<CanvasText>& text, const PageCanvas& canvas) {
    PlacedText placed(text);
    placed.PrepareToDraw(canvas);
    return placed.DrawnArea(canvas.View());
}

// As DrawnOn after an edit: the text takes the height and text size the render measured.
platform::Rect MeasuredOn(const std::shared_ptr<CanvasText>& text, const PageCanvas& canvas,
                          const PageWrite& write) {
    return PagePlacement::ChooseOn(text, canvas, write);
}

// An edit of a text the page lists, made by `change` once the step is taken, with where the text
// was drawn on the canvas before and is drawn now, rendered anew for it.
template <typename Change>
PageChange EditText(CanvasContent& page, const std::shared_ptr<CanvasText>& text,
                    std::optional<History::Run> run, const std::shared_ptr<PageCanvas>& canvas,
                    Change&& change) {
    if (!Lists(page, text))
        return {};
    PageChange answer{true, {}};
    if (canvas)
        AddArea(answer, OnThePage(DrawnOn(text, *canvas), canvas->View()));
    const auto write = Begin(page, nullptr, std::move(run));
    change(*text, write);
    if (canvas)
        AddArea(answer, OnThePage(MeasuredOn(text, *canvas, write), canvas->View()));
    return answer;
}

} // namespace

// --- Text items ------------------------------------------------------------------------------------

PageChange AddText(CanvasContent& page, const std::shared_ptr<CanvasText>& text,
                   const std::shared_ptr<PageCanvas>& canvas) {
    if (AppLog::NilTestFailed(&page, text, "text") || Lists(page, text))
        return {};
    const auto write = Begin(page, nullptr);
    page.AddChild(text, write);
    if (!canvas)
        return {true, {}};
    return {true, {OnThePage(MeasuredOn(text, *canvas, write), canvas->View())}};
}

std::shared_ptr<CanvasText> AddText(CanvasContent& page, const std::string& words, const platform::Rect& box,
                                    const std::shared_ptr<PageCanvas>& canvas) {
    if (!canvas)
        return nullptr;
    auto text = std::make_shared<CanvasText>(page.Engine(), page.Id());
    // A text being made, on no page yet: its box's fractions of the canvas are the text's.
    const PageWrite made;
    PlacedText placed(text);
    const auto view = canvas->View();
    placed.SetSize(view, box.Width, box.Height, made);
    placed.SetPosition(view, box.Left, box.Top, made);
    text->SetText(words, made);
    AddText(page, text, canvas);
    return text;
}

PageChange SetText(CanvasContent& page, const std::shared_ptr<CanvasText>& text, const std::string& words,
                   const std::shared_ptr<PageCanvas>& canvas) {
    if (!text || text->Text() == words)
        return {};
    return EditText(page, text, ItemRun(*text, History::RunKind::Typed), canvas,
                    [&](CanvasText& t, const PageWrite& write) { t.SetText(words, write); });
}

PageChange SetTextFont(CanvasContent& page, const std::shared_ptr<CanvasText>& text, const std::string& font,
                       const std::shared_ptr<PageCanvas>& canvas) {
    if (!text || text->TextFont() == font)
        return {};
    return EditText(page, text, {}, canvas,
                    [&](CanvasText& t, const PageWrite& write) { t.SetTextFont(font, write); });
}

PageChange SetTextSize(CanvasContent& page, const std::shared_ptr<CanvasText>& text, int points,
                       const std::shared_ptr<PageCanvas>& canvas) {
    // A size of 0 or less is fitted to the box at the next render, whatever points it reads as.
    if (!text || (text->TextSizeRatio() > 0 && text->TextSizeInPoints(page) == points))
        return {};
    return EditText(page, text, ItemRun(*text, History::RunKind::TextSized), canvas,
                    [&](CanvasText& t, const PageWrite& write) {
                        t.SetTextSizeInPoints(page, points, write);
                        t.RenderChanged();
                    });
}

PageChange SetTextBold(CanvasContent& page, const std::shared_ptr<CanvasText>& text, bool bold,
                       const std::shared_ptr<PageCanvas>& canvas) {
    if (!text || text->Bold() == bold)
        return {};
    return EditText(page, text, {}, canvas,
                    [&](CanvasText& t, const PageWrite& write) { t.SetBold(bold, write); });
}

PageChange SetTextItalic(CanvasContent& page, const std::shared_ptr<CanvasText>& text, bool italic,
                         const std::shared_ptr<PageCanvas>& canvas) {
    if (!text || text->Italic() == italic)
        return {};
    return EditText(page, text, {}, canvas,
                    [&](CanvasText& t, const PageWrite& write) { t.SetItalic(italic, write); });
}

PageChange SetTextColour(CanvasContent& page, const std::shared_ptr<CanvasText>& text, Color colour,
                         const std::shared_ptr<PageCanvas>& canvas) {
    if (!text || text->TextColor() == colour)
        return {};
    return EditText(page, text, {}, canvas,
                    [&](CanvasText& t, const PageWrite& write) { t.SetTextColor(colour, write); });
}

PageChange TurnText(CanvasContent& page, const std::shared_ptr<CanvasText>& text,
                    const std::shared_ptr<PageCanvas>& canvas) {
    if (!text)
        return {};
    return EditText(page, text, {}, canvas, [&](CanvasText& t, const PageWrite& write) {
        t.TurnQuarter(page.GetWidth(), page.GetHeight(), write);
    });
}

} // namespace PageEdits
