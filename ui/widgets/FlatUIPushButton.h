#pragma once
// A momentary push button of the self-drawn interface: a bevelled box with a centred one-line
// caption that looks pressed while the mouse button is held on it and lit while the pointer is
// over it. It raises Action on the release that ends a press on it, wherever the pointer is then:
// the segmented control and the panels that use it rely on every press giving one Action. In a
// dialog or wizard Space or Return on the focused button acts as a click does; a disabled button
// takes no press and so never acts.
#include "ui/core/FlatUIObject.h"

#include <memory>
#include <string>

class FlatUILabel;

class FlatUIPushButton : public FlatUIObject {
public:
    static constexpr double kCaptionSize = 12;

    // The caption is the button's only child from its opening on, centred in it from the first
    // paint on.
    explicit FlatUIPushButton(const std::string& text);

    // The pressed look; set by the mouse, by a segmented control and by owners. Repaints nothing.
    bool Depressed() const { return mDepressed; }
    void SetDepressed(bool depressed) { mDepressed = depressed; }
    bool Hovered() const { return mHovered; }
    const std::shared_ptr<FlatUILabel>& Label() const { return mLabel; }
    // The caption's text; the label may grow to fit a new one until the next paint fits it back.
    const std::string& Text() const;
    void SetText(std::string text);

    Delegates<FlatUIPushButton&>& Action() { return mAction; }
    // The keyboard's click: Action.
    bool Push() override;

protected:
    void Event_Open() override;
    bool Event_MouseDown(const MouseEvent& e) override;
    void Event_MouseEnter(const MouseEvent& e) override;
    void Event_MouseExit() override;
    void Event_MouseUp(const MouseEvent& e) override;
    // The box (DrawBevelBox, called virtually), then the caption's box: the whole button less its
    // bottom pixel, one pixel lower while an enabled button is pressed.
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;

private:
    bool mDepressed = false;
    bool mHovered = false;
    std::shared_ptr<FlatUILabel> mLabel;
    Delegates<FlatUIPushButton&> mAction;
};
