#pragma once
// The radio button of the self-drawn interface: a circle of Diameter pixels at the top-left of
// the button, an optional label to its right and, optionally, an inline text field further right
// for an option that carries a typed value. The radio buttons among one parent's children form a
// group: selecting one clears the others, and only the selected one raises its Selected event.
// A press anywhere on the button selects it; so does the inline field's gaining the focus.
#include "ui/core/FlatUIObject.h"

#include <memory>
#include <string>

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

    Delegates<FlatUIRadioButton&>& SelectedEvent() { return mSelectedEvent; }

protected:
    bool Event_MouseDown(const MouseEvent& e) override;
    void Event_MouseEnter(const MouseEvent& e) override;
    void Event_MouseExit() override;
    void Event_Open() override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;

private:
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
