#pragma once
// What the on-canvas editors of a look's logo, colour bar and texts share: the box around the
// item with its mini menu hanging just below the box, the look held weakly (the control never
// keeps it alive), the canvas the control lies on (its parent), and the opacity slider of the
// menu. Every change is written straight into the look in look units, after which the look lays
// the item out again and the box follows.
//
// A command finds the look or the canvas gone (another look replaced it, the canvas closed) when
// the look's page was left while the control still showed: the control then closes and changes
// nothing. Main thread only; made with std::make_shared.
#include "canvas/controls/CanvasBoxControl.h"
#include "platform/Geometry.h"

#include <memory>
#include <optional>
#include <string>

class BranderLook;
class BranderText;
class LookHost;
class MiniMenuSlider;

class BranderItemControl : public CanvasBoxControl {
public:
    // The grey the opacity slider's icon is drawn in.
    static constexpr platform::Colour kSliderIconColour = 0x808080;
    // The control stands this far outside its item beyond the handles' radius.
    static constexpr int kItemSpacing = 4;

    std::shared_ptr<BranderLook> HandledLook() const { return mHandledLook.lock(); }
    void SetHandledLook(const std::shared_ptr<BranderLook>& look) { mHandledLook = look; }
    const std::shared_ptr<MiniMenuSlider>& OpacitySlider() const { return mOpacitySlider; }

    // The box's menu hangs TopOffset below the box, centred on it.
    void SyncMenu() override;

    // The element of the look the control edits, whose centre guides the look draws while it is
    // open: the logo, or one text; the colour bar has none.
    virtual bool EditsLogo() const { return false; }
    virtual std::shared_ptr<BranderText> EditedText() const { return nullptr; }

protected:
    explicit BranderItemControl(const std::shared_ptr<BranderLook>& look);

    // The look and the canvas of a command; nothing, after closing the control, when either has
    // gone.
    struct Held {
        std::shared_ptr<BranderLook> look;
        std::shared_ptr<LookHost> canvas;
    };
    std::optional<Held> Hold();
    // The canvas the control lies on; nothing before it is added or after it closed.
    std::shared_ptr<LookHost> LookCanvas() const;
    // The look's Id as text followed by the suffix: one undo step for a run of like edits.
    std::string LookDescription(const char* suffix) const;

    // The box a corner drag proposes, each edge that moved from where the item is kept on the
    // canvas and at least 3 pixels from the opposite edge; an edge that did not move stays, even
    // outside the canvas.
    static platform::Rect ClampedBox(const platform::Rect& item, const platform::Rect& proposed,
                                     int canvasWidth, int canvasHeight);
    // The item moved by the pointer's movement, no part of it leaving the canvas.
    static platform::Rect MovedBox(const platform::Rect& item, const Math::Vector2D& delta, int canvasWidth,
                                   int canvasHeight);
    // Whether the turn stands the item on its side (90 or 270 degrees), so its width measures its
    // unturned height.
    static bool OnItsSide(double rotation);

    // Appends the opacity slider (0 to 100) to the menu and keeps it.
    void AddOpacitySlider(std::function<void(int value)> changed, std::function<void()> toMax);
    // Shows a position on the slider without raising its change. The slider's own changes never
    // come back to it, so a drag is not moved under the pointer.
    void ShowOpacity(int position);

    // A menu delegate reaching the control weakly and keeping it alive while the command runs.
    template <typename Self, typename... Args> auto Command(void (Self::*method)(Args...)) {
        std::weak_ptr<Self> weak = std::static_pointer_cast<Self>(shared_from_this());
        return [weak, method](auto&&... args) {
            if (const auto self = weak.lock())
                ((*self).*method)(std::forward<decltype(args)>(args)...);
        };
    }

private:
    std::weak_ptr<BranderLook> mHandledLook;
    std::shared_ptr<MiniMenuSlider> mOpacitySlider;
};
