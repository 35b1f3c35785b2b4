#pragma once
// The edits of a page's text items: a text added, and its words, font, size, style, colour and turn
// changed.
//
// Each edit of a text item the page lists (nothing for one it does not list) renders the text
// anew for `canvas`, the canvas the edit is made on, on a placement of its own, and answers where
// the text was drawn there before and is drawn now (no areas without a canvas); the text takes the
// height and size that render measured. The runs of like edits of one text are one step however
// long they take: the words as they are typed (RunKind::Typed) and the size as its slider moves
// (RunKind::TextSized). Every other edit is a step of its own. Main thread only.
#include "core/types/Color.h"
#include "model/page/PageChange.h"
#include "platform/Geometry.h"

#include <memory>
#include <string>

class CanvasContent;
class CanvasText;
class PageCanvas;

namespace PageEdits {

// The text goes on the page, on top of its items.
PageChange AddText(CanvasContent& page, const std::shared_ptr<CanvasText>& text,
                   const std::shared_ptr<PageCanvas>& canvas);

// A new text saying `words` goes on the page, on top of its items, its box where `box` (pixels of
// the canvas's view) puts it. Answers the text; nothing without a canvas.
std::shared_ptr<CanvasText> AddText(CanvasContent& page, const std::string& words, const platform::Rect& box,
                                    const std::shared_ptr<PageCanvas>& canvas);

// The text's words; nothing when they are the same, letter case counting.
PageChange SetText(CanvasContent& page, const std::shared_ptr<CanvasText>& text, const std::string& words,
                   const std::shared_ptr<PageCanvas>& canvas);

// The font's name; empty: the default font.
PageChange SetTextFont(CanvasContent& page, const std::shared_ptr<CanvasText>& text, const std::string& font,
                       const std::shared_ptr<PageCanvas>& canvas);

// Whole points at the page's resolution (CanvasText::SetTextSizeInPoints); nothing when the text
// has that size already.
PageChange SetTextSize(CanvasContent& page, const std::shared_ptr<CanvasText>& text, int points,
                       const std::shared_ptr<PageCanvas>& canvas);
PageChange SetTextBold(CanvasContent& page, const std::shared_ptr<CanvasText>& text, bool bold,
                       const std::shared_ptr<PageCanvas>& canvas);
PageChange SetTextItalic(CanvasContent& page, const std::shared_ptr<CanvasText>& text, bool italic,
                         const std::shared_ptr<PageCanvas>& canvas);
PageChange SetTextColour(CanvasContent& page, const std::shared_ptr<CanvasText>& text, Color colour,
                         const std::shared_ptr<PageCanvas>& canvas);

// A quarter turn anticlockwise, kept on the page (CanvasText::TurnQuarter with the page's size).
PageChange TurnText(CanvasContent& page, const std::shared_ptr<CanvasText>& text,
                    const std::shared_ptr<PageCanvas>& canvas);

} // namespace PageEdits
