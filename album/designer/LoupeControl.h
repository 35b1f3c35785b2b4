#pragma once
// The loupe: a small translucent square the designer drags over the design canvas, with its
// display beside it (LoupeDisplay) showing the part of the page under it at the page's export
// size, one page pixel per screen pixel. The canvas keeps it (OrvixCanvas::Loupe) and closes it
// when it is toggled off, the selection changes or another page is shown.
//
// The loupe and its display are squares sized once, when the loupe is made, from the canvas and
// the page: they do not follow later size changes. A new loupe lies at the canvas's top-left
// corner. Main thread only.
#include "ui/core/FlatUIObject.h"

#include <memory>

class LoupeDisplay;
class OrvixCanvas;

class LoupeControl : public FlatUIObject {
public:
    inline static constexpr platform::Colour kFrameFill = 0xC0808080;
    inline static constexpr platform::Colour kOutline = 0x000000;

    // A loupe over the canvas, with its display made and its rendering started; nullptr when the
    // canvas shows no page, or the canvas or the page has no width or height, since the loupe
    // magnifies by their ratio.
    static std::shared_ptr<LoupeControl> Create(const std::shared_ptr<OrvixCanvas>& canvas);
    // Use Create; the loupe is not usable before its display is made.
    explicit LoupeControl(const std::shared_ptr<OrvixCanvas>& canvas);

    std::shared_ptr<OrvixCanvas> Canvas() const { return mCanvas.lock(); }
    const std::shared_ptr<LoupeDisplay>& Display() const { return mDisplay; }

    // Puts the display beside the loupe on the side facing the canvas centre, then moves it
    // where needed to keep it on the canvas.
    void RepositionDisplay();

protected:
    // Dragging keeps the grabbed point under the pointer and the whole loupe on the canvas.
    bool Event_MouseDown(const MouseEvent& e) override;
    void Event_MouseDrag(const MouseEvent& e) override;
    void Event_MouseUp(const MouseEvent& e) override;
    void Event_Moved() override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;

private:
    std::weak_ptr<OrvixCanvas> mCanvas;
    std::shared_ptr<LoupeDisplay> mDisplay;
};
