#pragma once
// The buttons of a mini menu: a self-drawn square that shows an icon, a caption or both on a
// face whose colour follows the pointer, and raises Action on a click (a release inside after a
// press on it) and on Space or Return while it has the focus (a stop of Tab's order). The drag handle reports
// how far it is dragged; the colour button shows a swatch and lets the user pick a colour.
//
// The icon and the caption are cached as textures: the icon is fetched from the program-wide
// texture cache at the next paint after the picture, tint or size changed; the caption is
// rendered again at once whenever its text or colour or the button's size changes. No setter
// repaints: the change shows at the next paint (arranging the menu repaints every item).
#include "platform/Colour.h"
#include "ui/core/FlatUIObject.h"
#include "ui/minimenu/IMiniMenuItem.h"

#include <memory>
#include <string>

class Texture;

class MiniMenuButton : public FlatUIObject, public IMiniMenuItem {
public:
    // State: the pointer is elsewhere; over the button, or pressed with the pointer outside;
    // pressed with the pointer over the button.
    static constexpr int kNormal = 0;
    static constexpr int kOver = 1;
    static constexpr int kDown = 2;

    // width x height times the touch multiplier; the theme's mini-menu colours, an outline, the
    // standard pointer; takes every press on it and lets wheel turns through.
    MiniMenuButton(int width, int height);

    // Nothing shows no icon.
    const std::shared_ptr<platform::Picture>& Image() const { return mImage; }
    void SetImage(std::shared_ptr<platform::Picture> picture);
    platform::Colour OverlayColor() const { return mOverlayColor; }
    void SetOverlayColor(platform::Colour colour);
    // Whether the icon shows as its shape in OverlayColor (else in its own colours).
    bool UseOverlay() const { return mUseOverlay; }
    void SetUseOverlay(bool use);
    const std::string& Text() const { return mText; }
    // Renders the caption and, in a menu, arranges the menu again.
    void SetText(std::string text);
    platform::Colour TextColor() const { return mTextColor; }
    void SetTextColor(platform::Colour colour);

    platform::Colour NormalColor() const { return mNormalColor; }
    void SetNormalColor(platform::Colour colour) { mNormalColor = colour; }
    platform::Colour MouseOverColor() const { return mMouseOverColor; }
    void SetMouseOverColor(platform::Colour colour) { mMouseOverColor = colour; }
    platform::Colour MouseDownColor() const { return mMouseDownColor; }
    void SetMouseDownColor(platform::Colour colour) { mMouseDownColor = colour; }
    platform::Colour StrokeColor() const { return mStrokeColor; }
    void SetStrokeColor(platform::Colour colour) { mStrokeColor = colour; }
    // Above 0 draws the outline, always one pen wide.
    int StrokeWeight() const { return mStrokeWeight; }
    void SetStrokeWeight(int weight) { mStrokeWeight = weight; }
    // Pixels at the right edge the caption keeps clear of, from the next rendering on.
    int RightOffset() const { return mRightOffset; }
    void SetRightOffset(int offset) { mRightOffset = offset; }
    int State() const { return mState; }
    void SetState(int state) { mState = state; }

    // The width the caption and icon need at the button's cross size (its width in a column
    // menu, else its height); never below the cross size.
    virtual int CalculateTextWidth() const;
    // For a row: the given height and the width the content needs (at least 1.333 x height
    // without both icon and caption).
    virtual void ScaleToHeight(int height);
    // For a column: the given width and three quarters of it as the height.
    virtual void ScaleToWidth(int width);
    // Rebuild the two caches; the button calls them itself.
    void RecomputeImageTexture();
    void RecomputeLabelTexture();
    const std::shared_ptr<Texture>& ImageTexture() const { return mImageTexture; }
    const std::shared_ptr<Texture>& LabelTexture() const { return mLabelTexture; }
    const std::shared_ptr<platform::Picture>& LabelImage() const { return mLabelImage; }

    // What a completed click does, from the keyboard.
    bool Push() override;

    // A click completed inside the button.
    Delegates<MiniMenuButton&>& Action() { return mAction; }
    // Every release after a press on the button, after its own handling; in its coordinates.
    Delegates<MiniMenuButton&, platform::Point>& ButtonMouseUp() { return mButtonMouseUp; }

protected:
    bool Event_MouseDown(const MouseEvent& e) override;
    void Event_MouseEnter(const MouseEvent& e) override;
    void Event_MouseExit() override;
    void Event_MouseUp(const MouseEvent& e) override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;
    void Event_Resized() override;

    // The button's own events, for subclasses to add to: a completed click (raises Action), a
    // release (raises ButtonMouseUp), and drawing over the finished face.
    virtual void Event_Action() { mAction.Raise(*this); }
    virtual void Event_ButtonMouseUp(const MouseEvent& e) { mButtonMouseUp.Raise(*this, e.Position); }
    virtual void Event_ButtonPaint(IGraphicsContext&, const std::vector<Math::AABB>&) {}

private:
    void ChangeState(int state);
    // The parent when it is a menu laying its items out in a column.
    bool InColumnMenu() const;

    std::shared_ptr<platform::Picture> mImage;
    std::shared_ptr<Texture> mImageTexture;
    std::shared_ptr<platform::Picture> mLabelImage;
    std::shared_ptr<Texture> mLabelTexture;
    platform::Colour mMouseDownColor = 0;
    platform::Colour mMouseOverColor = 0;
    platform::Colour mOverlayColor = 0;
    std::string mText;
    platform::Colour mTextColor = 0;
    bool mUseOverlay = true;
    platform::Colour mNormalColor = 0;
    int mRightOffset = 0;
    int mState = kNormal;
    platform::Colour mStrokeColor = 0;
    int mStrokeWeight = 1;
    Delegates<MiniMenuButton&> mAction;
    Delegates<MiniMenuButton&, platform::Point> mButtonMouseUp;
};

// A button that reports the pointer's movement while it is dragged, so that its owner can move
// whatever it carries (and the handle with it) by the same amounts; its face does not change
// colour and it shows the open hand.
class MiniMenuDragHandle : public MiniMenuButton {
public:
    MiniMenuDragHandle(int width, int height);

    // The pointer's movement since the previous drag step, against the handle's own position.
    Delegates<MiniMenuDragHandle&, int, int>& HandleDragged() { return mHandleDragged; }
    // After every release of a press on the handle, inside or outside.
    Delegates<MiniMenuDragHandle&>& HandleReleased() { return mHandleReleased; }

protected:
    void Event_MouseDrag(const MouseEvent& e) override;
    void Event_ButtonMouseUp(const MouseEvent& e) override;

private:
    Delegates<MiniMenuDragHandle&, int, int> mHandleDragged;
    Delegates<MiniMenuDragHandle&> mHandleReleased;
};

// A button showing a framed swatch of its colour; a click opens the colour chooser and a
// confirmed colour raises ColorPicked (never Action).
class MiniMenuColorButton : public MiniMenuButton {
public:
    static constexpr const char* KSelectColor = "Select a Color";

    MiniMenuColorButton(int width, int height);

    // Setting it does not repaint.
    platform::Colour SelectedColor() const { return mSelectedColor; }
    void SetSelectedColor(platform::Colour colour) { mSelectedColor = colour; }
    Delegates<MiniMenuColorButton&, platform::Colour>& ColorPicked() { return mColorPicked; }

protected:
    void Event_Action() override;
    void Event_ButtonPaint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;

private:
    platform::Colour mSelectedColor = 0;
    Delegates<MiniMenuColorButton&, platform::Colour> mColorPicked;
};
