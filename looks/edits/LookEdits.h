#pragma once
// The edits of a look (BranderLook: its colour bar, logo and texts) that the on-canvas editors of
// its elements, the brander's and the collage's buttons and the logo picker make. A control, a
// button or a key works out the target (the box an element is dragged to in the canvas's pixels,
// the colour picked, the opacity of a slider's position) and makes it with one call here.
//
// Each edit is one undo step of the history's target (the look the brander edits, the collage's
// page): it records the step before it changes anything, and an edit that would change nothing
// records nothing and answers that it made no change. A run of like edits of one element is one
// step: a drag of the logo (a run of the look's moves or resizes) or of a text (of the text's),
// and an opacity slider's run. A drag of the colour bar takes no undo step.
//
// With the canvas the look is shown on, an edit lays the look out again there and answers where
// the look was drawn before and is drawn now, in that canvas's pixels (a look is laid out on each
// canvas at its own scale), which the canvas repaints; one made without a canvas answers no
// areas, and the canvas that shows the look lays it out as it next paints. Main thread only.
#include "core/types/Color.h"
#include "model/page/PageChange.h"
#include "platform/Geometry.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class BranderLook;
class BranderText;
class LookHost;
namespace platform {
class Picture;
}

// What a look's edit changed: nothing (no undo step was taken), or the areas of the canvas to
// repaint, in its pixels.
struct LookChange {
    bool Made = false;
    std::vector<platform::Rect> Areas;
};

namespace LookEdits {

// The look's areas on the canvas repainted.
void Repaint(LookHost& canvas, const LookChange& change);

// --- The colour bar -------------------------------------------------------------------------------

// The bar takes the box (canvas pixels): anchored anew at the top or bottom of its outer rectangle
// and, resized, the box's height as its size. Takes no undo step. Nothing while the canvas has no
// scale.
LookChange PlaceBar(BranderLook& look, LookHost& canvas, const platform::Rect& box, ItemDrag drag);
// The bar's colour (its transparency kept); nothing when it has that colour.
LookChange SetBarColour(BranderLook& look, LookHost* canvas, Color colour);
// The bar's transparency byte (0 opaque, 255 invisible), a step of the opacity slider's run.
LookChange SetBarTransparency(BranderLook& look, LookHost* canvas, int alpha);
// The bar made opaque, a step of its own; nothing when it is.
LookChange MakeBarOpaque(BranderLook& look, LookHost* canvas);
// The bar's button: a bar wholly transparent shows, made opaque in its colour; any other is
// switched off or on.
LookChange ToggleBar(BranderLook& look, LookHost* canvas);
// The bar hidden; nothing when it is.
LookChange HideBar(BranderLook& look, LookHost* canvas);

// --- The logo -------------------------------------------------------------------------------------

// The logo takes the box (canvas pixels), anchored anew to the nearest corner, edge or centre of
// its area; resized, `size` (pixels: the unturned logo's height) becomes its size. Nothing while
// the canvas has no scale.
LookChange PlaceLogo(BranderLook& look, LookHost& canvas, const platform::Rect& box, ItemDrag drag,
                     std::optional<int> size = {});
// The logo's opacity (0 to 1), a step of the slider's run.
LookChange SetLogoOpacity(BranderLook& look, LookHost* canvas, double opacity);
// The logo made opaque, a step of its own; nothing when it is.
LookChange MakeLogoOpaque(BranderLook& look, LookHost* canvas);
// A quarter turn anticlockwise.
LookChange TurnLogo(BranderLook& look, LookHost* canvas);
// The logo hidden; nothing when it is.
LookChange HideLogo(BranderLook& look, LookHost* canvas);
// The picture becomes the look's logo, the user's own, shown (made opaque when it was invisible).
// Nothing without a picture.
LookChange SetLogo(BranderLook& look, LookHost* canvas, const std::shared_ptr<platform::Picture>& picture);

// --- The texts ------------------------------------------------------------------------------------
//
// Each edit of a text the look holds; nothing for one it does not hold.

// The look's button: a new text saying `words`, in black Arial, its line 0.1 high, at 0.2, 0.2
// from the work area's top-left corner, after the others (the look's last, drawn on top).
LookChange AddText(BranderLook& look, LookHost* canvas, const std::string& words);
// The text takes the box (canvas pixels), anchored anew to the nearest corner, edge or centre of
// its area; resized, `lineHeight` (pixels: the box's height, its width for a text on its side)
// becomes its line height. Nothing while the canvas has no scale.
LookChange PlaceText(BranderLook& look, LookHost& canvas, const std::shared_ptr<BranderText>& text,
                     const platform::Rect& box, ItemDrag drag, std::optional<int> lineHeight = {});
// A quarter turn anticlockwise.
LookChange TurnText(BranderLook& look, LookHost* canvas, const std::shared_ptr<BranderText>& text);
// Each nothing when the text is so already (the words compared exactly).
LookChange SetTextBold(BranderLook& look, LookHost* canvas, const std::shared_ptr<BranderText>& text,
                       bool bold);
LookChange SetTextItalic(BranderLook& look, LookHost* canvas, const std::shared_ptr<BranderText>& text,
                         bool italic);
LookChange SetTextColour(BranderLook& look, LookHost* canvas, const std::shared_ptr<BranderText>& text,
                         Color colour);
LookChange SetTextWords(BranderLook& look, LookHost* canvas, const std::shared_ptr<BranderText>& text,
                        const std::string& words);
LookChange SetTextFont(BranderLook& look, LookHost* canvas, const std::shared_ptr<BranderText>& text,
                       const std::string& font);
// The text's opacity (0 to 1), a step of the slider's run.
LookChange SetTextOpacity(BranderLook& look, LookHost* canvas, const std::shared_ptr<BranderText>& text,
                          double opacity);
// The text made opaque, a step of its own; nothing when it is.
LookChange MakeTextOpaque(BranderLook& look, LookHost* canvas, const std::shared_ptr<BranderText>& text);
// The text leaves the look.
LookChange RemoveText(BranderLook& look, LookHost* canvas, const std::shared_ptr<BranderText>& text);

} // namespace LookEdits
