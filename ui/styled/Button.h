#pragma once
// The base of every styled button: a flat object whose look lives in painters (BaseStyle,
// HoverStyle, DownStyle), chosen by a three-valued state that follows the pointer and drags. It
// raises Action on a release inside it after a press on it; a release outside cancels the press.
// In a dialog or wizard it is a stop of Tab's order, and Space or Return on it clicks it (Push).
//
// Subclasses change behaviour by overriding the Handle operations; the flat object's event hooks
// only forward to them and are final. Every change of state repaints the button once; press,
// release and drags repaint it once more.
#include "ui/core/FlatUIObject.h"
#include "ui/styled/ButtonStyle.h"

#include <functional>
#include <memory>

namespace v7Controls {

class Button : public FlatUIObject {
public:
    enum class ButtonState : int { Base = 0, Hover = 1, Down = 2 };
    // What builders of buttons for their callers (dialog panels, menus) attach to Action.
    using ActionDelegate = std::function<void(Button&)>;

    // Base state, no painters, no size: the caller or the subclass sets them.
    Button() { SetFocusKind(KeyboardFocus::Button); }

    // The painter of the Base state, and of any state without one of its own.
    const std::shared_ptr<ButtonStyle>& BaseStyle() const { return mBaseStyle; }
    void SetBaseStyle(std::shared_ptr<ButtonStyle> style) { mBaseStyle = std::move(style); }
    const std::shared_ptr<ButtonStyle>& HoverStyle() const { return mHoverStyle; }
    void SetHoverStyle(std::shared_ptr<ButtonStyle> style) { mHoverStyle = std::move(style); }
    const std::shared_ptr<ButtonStyle>& DownStyle() const { return mDownStyle; }
    void SetDownStyle(std::shared_ptr<ButtonStyle> style) { mDownStyle = std::move(style); }

    ButtonState CurrentState() const { return mCurrentState; }
    // A different state repaints the button; the same state does nothing.
    void SetCurrentState(ButtonState state);
    // The painter that paints the current state: its own, else BaseStyle; nothing without either.
    std::shared_ptr<ButtonStyle> CurrentStyle() const;

    // Handlers of a click, given the button.
    Delegates<Button&>& Action() { return mAction; }
    // The keyboard's click: what a release inside the button does (RaiseAction).
    bool Push() override;

protected:
    // Down, repaint, and the press is taken (so the release comes here too).
    virtual bool HandleMouseDown(platform::Point at);
    virtual void HandleMouseEnter(platform::Point at);
    virtual void HandleMouseExit();
    // Inside the button (right and bottom edges excluded): Action, then Hover; outside: Base.
    virtual void HandleMouseUp(platform::Point at);
    // The current painter draws the whole button.
    virtual void HandlePaint(IGraphicsContext& g);
    // The button's own reaction to a click (nothing here), then the attached handlers.
    virtual void RaiseAction();
    // A subclass's own reaction to a click, before the attached handlers.
    virtual void Event_Action() {}

    bool Event_MouseDown(const MouseEvent& e) final { return HandleMouseDown(e.Position); }
    void Event_MouseEnter(const MouseEvent& e) final { HandleMouseEnter(e.Position); }
    void Event_MouseExit() final { HandleMouseExit(); }
    void Event_MouseUp(const MouseEvent& e) final { HandleMouseUp(e.Position); }
    // The invalid areas are not passed on: painters always draw the whole button.
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) final { HandlePaint(g); }
    // A drag over the button shows it pressed without claiming the drag.
    bool Event_DragEnter(const DragEvent& e) final;
    void Event_DragExit(const DragEvent& e) final;

private:
    std::shared_ptr<ButtonStyle> mBaseStyle;
    std::shared_ptr<ButtonStyle> mHoverStyle;
    std::shared_ptr<ButtonStyle> mDownStyle;
    ButtonState mCurrentState = ButtonState::Base;
    Delegates<Button&> mAction;
};

} // namespace v7Controls
