#include "canvas/design/TextTool.h"

#include "canvas/design/AlignTool.h"
#include "model/page/CanvasContent.h"
#include "model/page/CanvasText.h"
#include "model/page/ItemEdits.h"
#include "model/page/PlacedText.h"
#include "model/page/TextEdits.h"
#include "platform/Numbers.h"
#include "ui/core/FlatUIObject.h"

#include <algorithm>

namespace {

// The text as the canvas places it; nothing for a text no page holds.
std::shared_ptr<PlacedText> Placed(const PageItemManager& items, CanvasText& text) {
    const auto own = text.weak_from_this().lock();
    return own ? std::static_pointer_cast<PlacedText>(items.Placing(std::shared_ptr<ICanvasItem>(own)))
               : nullptr;
}

} // namespace

TextTool::TextTool(PageHost& host, AlignTool& aligning) : ToolOf(host), mAligning(aligning) {}

PageView TextTool::View() const {
    const auto surface = Host().PageSurface();
    return surface ? surface->View() : PageView();
}

void TextTool::Repaint(CanvasText& shown, const platform::Rect& before) {
    const auto text = Placed(Host().Items(), shown);
    const auto surface = Host().PageSurface();
    if (!text || !surface)
        return;
    // Rendered now rather than at the next paint, so that where the text now reaches is known.
    text->PrepareToDraw(*surface);
    Host().RepaintPageArea(before);
    if (const auto now = text->DrawnArea(View()); now != before)
        Host().RepaintPageArea(now);
}

bool TextTool::Show(CanvasText& text, const PageChange& change) {
    if (change.Made)
        Host().Items().ItemEdited(text, change.Areas);
    return change.Made;
}

// --- Words, font, size, style ------------------------------------------------------------------

bool TextTool::SetText(const std::string& words) {
    const auto text = EditedText();
    const auto page = Host().Page();
    return text && page && Show(*text, PageEdits::SetText(*page, text, words, Host().PageSurface()));
}

void TextTool::SetFont(const std::string& fontName) {
    const auto text = EditedText();
    if (const auto page = Host().Page(); text && page)
        Show(*text, PageEdits::SetTextFont(*page, text, fontName, Host().PageSurface()));
}

void TextTool::SetTextSize(double points) {
    const auto text = EditedText();
    if (const auto page = Host().Page(); text && page)
        Show(*text,
             PageEdits::SetTextSize(*page, text, platform::TruncateToInt32(points), Host().PageSurface()));
}

void TextTool::ToggleBold() {
    const auto text = EditedText();
    if (const auto page = Host().Page(); text && page)
        Show(*text, PageEdits::SetTextBold(*page, text, !text->Bold(), Host().PageSurface()));
}

void TextTool::ToggleItalic() {
    const auto text = EditedText();
    if (const auto page = Host().Page(); text && page)
        Show(*text, PageEdits::SetTextItalic(*page, text, !text->Italic(), Host().PageSurface()));
}

void TextTool::SetTextColour(platform::Colour colour) {
    const auto text = EditedText();
    if (const auto page = Host().Page(); text && page)
        Show(*text, PageEdits::SetTextColour(*page, text, Color(colour), Host().PageSurface()));
}

// --- Rotation and deletion ---------------------------------------------------------------------

void TextTool::Rotate() {
    const auto text = EditedText();
    if (const auto page = Host().Page(); text && page)
        Show(*text, PageEdits::TurnText(*page, text, Host().PageSurface()));
}

void TextTool::Delete() {
    const auto text = EditedText();
    if (!text)
        return;
    Reset();
    // Deselecting the item closes its editor, which holds itself while its command runs.
    Host().DeleteChild(text);
}

// --- The box on the page -----------------------------------------------------------------------

void TextTool::AlignBox(const char* keyword, History::RunKind run) {
    const auto text = EditedText();
    const auto page = Host().Page();
    if (!text || !page)
        return;
    PageEdits::BeginItemAlign(*page, *text, run);
    // The canvas places the overlay again once the box has moved.
    mAligning.AlignChild(text, keyword);
}

void TextTool::Reorder(Layering move) {
    const auto text = EditedText();
    const auto page = Host().Page();
    if (!text || !page)
        return;
    const auto& children = page->Children();
    const auto found = std::find(children.begin(), children.end(), text);
    if (found == children.end())
        return;
    const auto place = static_cast<std::size_t>(found - children.begin());
    const auto last = children.size() - 1;
    std::size_t to = place;
    switch (move) {
    case Layering::Forward:
        to = std::min(place + 1, last);
        break;
    case Layering::Backward:
        to = place > 0 ? place - 1 : 0;
        break;
    case Layering::ToFront:
        to = last;
        break;
    case Layering::ToBack:
        to = 0;
        break;
    }
    if (const auto shown = Placed(Host().Items(), *text))
        Show(*text, PageEdits::ReorderItem(*page, text, to, *shown, View()));
}

void TextTool::BeginResize() {
    const auto text = EditedText();
    if (const auto page = Host().Page(); text && page)
        PageEdits::BeginItemDrag(*page, *text, ItemDrag::Resize);
}

void TextTool::BeginMove() {
    const auto text = EditedText();
    if (const auto page = Host().Page(); text && page)
        PageEdits::BeginItemDrag(*page, *text, ItemDrag::Move);
}

// Every step of a text's drag begins it again, the history keeping the one step the press took.
void TextTool::ResizeTo(platform::Rect box) {
    const auto text = EditedText();
    const auto page = Host().Page();
    if (!text || !page)
        return;
    const auto placed = Placed(Host().Items(), *text);
    if (!placed)
        return;
    PageEdits::BeginItemDrag(*page, *text, ItemDrag::Resize);
    const auto before = placed->DrawnArea(View());
    mAligning.DragChildTo(text, box.Left, box.Top, box.Width, box.Height);
    Repaint(*text, before);
}

void TextTool::MoveBy(const Math::Vector2D& delta) {
    const auto text = EditedText();
    const auto page = Host().Page();
    if (!text || !page)
        return;
    const auto placed = Placed(Host().Items(), *text);
    if (!placed)
        return;
    PageEdits::BeginItemDrag(*page, *text, ItemDrag::Move);
    const auto& item = *placed;
    // Held at the canvas's right and bottom edges; the canvas's drag limits the other sides.
    const double dx = std::min(delta.X, Host().Surface().Width() - item.Left() - item.Width());
    const double dy = std::min(delta.Y, Host().Surface().Height() - item.Top() - item.Height());
    mAligning.DragChildTo(text, item.Left() + dx, item.Top() + dy, item.Width(), item.Height());
}
