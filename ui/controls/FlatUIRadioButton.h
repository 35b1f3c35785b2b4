#pragma once
// The radio button of the self-drawn interface: a circle of Diameter pixels at the top-left of
// the button, an optional label to its right and, optionally, an inline text field further right
// for an option that carries a typed value. The radio buttons among one parent's children form a
// group: selecting one clears the others, and only the selected one raises its Selected event.
// A press anywhere on the button selects it; so does the inline field's gaining the focus. In a
// dialog or wizard a group is one stop of Tab's order (its chosen button, or each button while
// none is chosen), Space chooses the focused button and the arrow keys choose and focus the
// group's previous or next button, top to bottom and left to right, round at the ends.
#include "ui/core/FlatUIObject.h"

#include <memory>
#include <string>
#include <vector>

class FlatUITextField;

class FlatUIRadioButton : public FlatUIObject {
public:
    // A bare button: a circle of `diameter`, as wide and high as the circle.
    explicit FlatUIRadioButton(int diameter);
    // A labelled button of a 12-pixel circle; `diameter` sets only the height and the room before
    // the label's end. With a text field of `inputWidth` x 20 the button is at least 30 high.
    FlatUIRadioButton(const std::string& label, int diameter, bool hasTextInput, const std::string& cueText,
                      int inputWidth);

    const std::string& Label() const { return mLabel; }
    void SetLabel(std::string label) { mLabel = std::move(label); }
    // The outline's and the label's colour while enabled.
    platform::Colour ForeColor() const { return mForeColor; }
    void SetForeColor(platform::Colour colour) { mForeColor = colour; }
    bool Hovered() const { return mHovered; }
    int Diameter() const { return mDiameter; }
    // Circle, label and margin: the inline field starts 5 pixels after it.
    int BaseWidth() const { return mBaseWidth; }

    bool Selected() const { return mSelected; }
    // True clears the parent's other radio buttons, stores the state and then raises Selected,
    // so a handler reads the sender selected and its siblings cleared. Without a parent the state
    // is stored silently; false never raises the event.
    virtual void SetSelected(bool selected);

    // The inline field, owned by the button and its child from its opening on; nothing for a
    // button without one.
    const std::shared_ptr<FlatUITextField>& TextInput() const { return mTextInput; }
    // The field's text; empty, and setting does nothing, without a field.
    std::string Text() const;
    void SetText(const std::string& text);

    // Selects the button; attached to the field's FocusGained.
    virtual void HandleTextFocusGained(FlatUITextField& field);

    // The keyboard's press: selects the button.
    bool Push() override;
    // Another button of the group is the chosen one.
    bool PassedOverByTab() const override;

    Delegates<FlatUIRadioButton&>& SelectedEvent() { return mSelectedEvent; }

protected:
    bool Event_MouseDown(const MouseEvent& e) override;
    // The arrow keys, while the button has the focus.
    bool Event_KeyDown(const KeyEvent& e) override;
    void Event_MouseEnter(const MouseEvent& e) override;
    void Event_MouseExit() override;
    void Event_Open() override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;

private:
    // The shown, enabled buttons of the group (this one included), top to bottom and left to
    // right.
    std::vector<std::shared_ptr<FlatUIRadioButton>> Group() const;

    std::string mLabel;
    platform::Colour mForeColor = 0xFFFFFF;
    int mDiameter = 12;
    int mBaseWidth = 0;
    bool mHovered = false;
    bool mSelected = false;
    std::shared_ptr<FlatUITextField> mTextInput;
    int mFocusHandler = 0;
    Delegates<FlatUIRadioButton&> mSelectedEvent;
};
