#pragma once
// Editing a text item on the design canvas: which text item is being edited, and every change of
// it that its on-canvas editor (CanvasTextControl) asks for: its words, font, size, style, colour,
// rotation, place among the page's items, its box moved, resized or aligned, and its deletion.
// Each change is one edit of the page (PageEdits), whose undo step it is: a run of like changes
// of one item (typing, the size slider's moves, a drag of the box, the same alignment again) is
// one step, any other change a step of its own. The tool records no undo step of its own.
//
// The editor hands the tool its item when it first acts; the canvas resets the tool when it shows
// another page or another selection, and a deleted item ends the editing. Moves and sizes of the
// box go through the canvas's align tool, which snaps them. The item is held weakly,
// as the canvas holds its page. The tool draws no decorations of its own: the edited item's box,
// handles and menu are its editor, one of the canvas's overlay controls. Main thread only.
#include "canvas/design/CanvasTool.h"
#include "canvas/design/PageHost.h"
#include "core/math/Vector2D.h"
#include "model/page/PageChange.h"
#include "model/project/HistoryRun.h"
#include "platform/Colour.h"
#include "platform/Geometry.h"

#include <memory>
#include <string>

class AlignTool;
class CanvasText;
class PageView;
struct PageChange;

class TextTool : public ToolOf<PageHost> {
public:
    TextTool(PageHost& host, AlignTool& aligning);

    // The text item being edited; nothing before an editor acted, after Reset or a Delete, or
    // once the page let the item go.
    std::shared_ptr<CanvasText> EditedText() const { return mEditedText.lock(); }
    void Edit(const std::shared_ptr<CanvasText>& text) { mEditedText = text; }
    void Reset() override { mEditedText.reset(); }

    // The item's words; false (and no undo step) when they are the same.
    bool SetText(const std::string& text);
    void SetFont(const std::string& fontName);
    // Whole points; the item renders anew.
    void SetTextSize(double points);
    void ToggleBold();
    void ToggleItalic();
    void SetTextColour(platform::Colour colour);
    // A quarter turn anticlockwise, back to none after a full turn. Turned on its side, the box's
    // length runs along the page's height and is kept on the page that way.
    void Rotate();
    // Takes the item off the page (the host's DeleteChild, an edit of the page); the editing ends.
    void Delete();

    // Moves the box within the free space around it (AlignTool::AlignChild's keywords); the
    // undo step is a step of the item's run of that alignment (PageEdits::BeginItemAlign).
    void AlignBox(const char* keyword, History::RunKind run);
    // Where the item lies among the page's items (PageEdits::ReorderItem). A move the item's place
    // does not allow (forward of the front, back of the back) changes nothing and records nothing.
    enum class Layering { Forward, Backward, ToFront, ToBack };
    void Reorder(Layering move);

    // A drag of the box: the undo step is taken at the press, so the whole drag, from where the
    // box stood, is one step. Sizes and moves snap as the align tool's drag does; a move is held
    // at the canvas's right and bottom edges.
    void BeginResize();
    void BeginMove();
    void ResizeTo(platform::Rect box);
    void MoveBy(const Math::Vector2D& delta);

private:
    // The view the host shows the page on; an empty one while it shows none.
    PageView View() const;
    // Repaints where the text was drawn before a drag's step and where it is drawn now.
    void Repaint(CanvasText& text, const platform::Rect& before);
    // Repaints what the edit of the text changed; whether it changed anything.
    bool Show(CanvasText& text, const PageChange& change);

    std::weak_ptr<CanvasText> mEditedText;
    AlignTool& mAligning;
};
