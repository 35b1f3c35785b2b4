#include "canvas/design/TextTool.h"

#include "canvas/design/AlignTool.h"
#include "model/page/CanvasContent.h"
#include "model/page/CanvasText.h"
#include "model/page/PageEdits.h"
#include "platform/Numbers.h"
#include "ui/core/FlatUIObject.h"

#include <algorithm>

TextTool::TextTool(PageHost& host, AlignTool& aligning) : ToolOf(host), mAligning(aligning) {}

std::string TextTool::Described(const CanvasText& text, const char* suffix) const {
    return text.Id().GuidString() + suffix;
}

PageView TextTool::View() const {
    const auto surface = Host().PageSurface();
    return surface ? surface->View() : PageView();
}

void TextTool::Repaint(CanvasText& text, const platform::Rect& before) {
    // Rendered now rather than at the next paint, so that where the text now reaches is known.
    text.PrepareToDraw(Host().PageSurface());
    Host().RepaintPageArea(before);
    if (const auto now = text.DrawnArea(View()); now != before)
        Host().RepaintPageArea(now);
}

// --- Words, font, size, style ------------------------------------------------------------------

bool TextTool::SetText(const std::string& words) {
    const auto text = EditedText();
    if (!text || words == text->Text())
        return false;
    Host().RecordUndo(Described(*text, "-TextChange"));
    const auto before = text->DrawnArea(View());
    text->SetText(words);
    Repaint(*text, before);
    return true;
}

void TextTool::SetFont(const std::string& fontName) {
    const auto text = EditedText();
    if (!text)
        return;
    Host().RecordUndo("");
    const auto before = text->DrawnArea(View());
    text->SetTextFont(fontName);
    Repaint(*text, before);
}

void TextTool::SetTextSize(double points) {
    const auto text = EditedText();
    const auto page = Host().Page();
    if (!text || !page)
        return;
    const auto before = text->DrawnArea(View());
    text->SetTextSizeInPoints(*page, platform::TruncateToInt32(points));
    text->DropCache();
    Repaint(*text, before);
}

void TextTool::ToggleBold() {
    if (const auto text = EditedText()) {
        Host().RecordUndo("");
        text->SetBold(!text->Bold());
    }
}

void TextTool::ToggleItalic() {
    if (const auto text = EditedText()) {
        Host().RecordUndo("");
        text->SetItalic(!text->Italic());
    }
}

void TextTool::SetTextColour(platform::Colour colour) {
    if (const auto text = EditedText()) {
        Host().RecordUndo("");
        text->SetTextColor(Color(colour));
    }
}

// --- Rotation and deletion ---------------------------------------------------------------------

void TextTool::Rotate() {
    const auto text = EditedText();
    const auto page = Host().Page();
    if (!text || !page)
        return;
    Host().RecordUndo("");
    const auto before = text->DrawnArea(View());
    text->TurnQuarter(page->GetWidth(), page->GetHeight());
    Repaint(*text, before);
}

void TextTool::Delete() {
    const auto text = EditedText();
    if (!text)
        return;
    Host().RecordUndo("");
    Reset();
    // Deselecting the item closes its editor, which holds itself while its command runs.
    Host().DeleteChild(text);
}

// --- The box on the page -----------------------------------------------------------------------

void TextTool::AlignBox(const char* keyword, const char* suffix) {
    const auto text = EditedText();
    if (!text)
        return;
    Host().RecordUndo(Described(*text, suffix));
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
    const bool forward = move == Layering::Forward || move == Layering::ToFront;
    if (forward ? place == last : place == 0)
        return;
    std::size_t to = 0;
    switch (move) {
    case Layering::Forward:
        to = place + 1;
        break;
    case Layering::Backward:
        to = place - 1;
        break;
    case Layering::ToFront:
        to = last;
        break;
    case Layering::ToBack:
        to = 0;
        break;
    }
    Host().RecordUndo("");
    const auto item = *found;
    page->RemoveChild(item);
    page->InsertChild(to, item);
    item->Invalidate();
}

void TextTool::BeginResize() {
    if (const auto text = EditedText())
        PageEdits::BeginItemDrag(*text, ItemDrag::Resize);
}

void TextTool::BeginMove() {
    if (const auto text = EditedText())
        PageEdits::BeginItemDrag(*text, ItemDrag::Move);
}

// Every step of a text's drag begins it again, the history keeping the one step the press took.
void TextTool::ResizeTo(platform::Rect box) {
    const auto text = EditedText();
    if (!text)
        return;
    PageEdits::BeginItemDrag(*text, ItemDrag::Resize);
    const auto before = text->DrawnArea(View());
    mAligning.DragChildTo(text, box.Left, box.Top, box.Width, box.Height);
    Repaint(*text, before);
}

void TextTool::MoveBy(const Math::Vector2D& delta) {
    const auto text = EditedText();
    if (!text)
        return;
    const auto& item = *text;
    PageEdits::BeginItemDrag(item, ItemDrag::Move);
    // Held at the canvas's right and bottom edges; the canvas's drag limits the other sides.
    const double dx = std::min(delta.X, Host().Surface().Width() - item.Left() - item.Width());
    const double dy = std::min(delta.Y, Host().Surface().Height() - item.Top() - item.Height());
    mAligning.DragChildTo(text, item.Left() + dx, item.Top() + dy, item.Width(), item.Height());
}
