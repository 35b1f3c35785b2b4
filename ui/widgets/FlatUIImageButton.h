#pragma once
// A picture button of the self-drawn interface: one picture scaled to the button, by default
// tinted as a single-colour silhouette (the icon's shape in the overlay colour, another colour
// while hovered), or its own colours with an optional second picture while hovered. It shows its
// hover cursor while the pointer is over it and clicks when the button is released inside it
// after a press on it (a release outside cancels the press).
//
// What it shows is kept as a texture at the button's size, made again when the picture, the size,
// the hover state, the tint colour or the tint switch has changed, at the next paint or request for
// it: a button resized several times before it is drawn (or never drawn) makes it once (or never).
#include "ui/core/FlatUIObject.h"

#include <memory>
#include <optional>

class Texture;

class FlatUIImageButton : public FlatUIObject {
public:
    // No picture (nothing is drawn until one is set) and both tint colours 0.
    FlatUIImageButton() { SetFocusKind(KeyboardFocus::Button); }
    // Tints white, takes the current cursor as the hover cursor, and copies the picture.
    explicit FlatUIImageButton(const std::shared_ptr<platform::Picture>& picture);
    // The same, showing mouseOverPicture (not copied) while hovered when the tint is off.
    FlatUIImageButton(const std::shared_ptr<platform::Picture>& picture,
                      std::shared_ptr<platform::Picture> mouseOverPicture);

    // A copy of the picture (nothing clears it); rebuilds and repaints.
    virtual void SetButtonImage(const std::shared_ptr<platform::Picture>& picture);
    // The texture's picture becomes the button's, and the texture itself is shown unchanged until
    // the next rebuild; repaints.
    virtual void SetButtonImage(const std::shared_ptr<Texture>& texture);

    const std::shared_ptr<platform::Picture>& Original() const { return mOriginal; }
    // The texture shown, made first when a change since the last one asks for it.
    const std::shared_ptr<Texture>& IconTexture() const;
    // Rebuilds; repaints nothing.
    bool UseOverlay() const { return mUseOverlay; }
    void SetUseOverlay(bool use);
    // Its transparency byte also fades the tint while hovered. Rebuilds; repaints nothing.
    platform::Colour OverlayColor() const { return mOverlayColor; }
    void SetOverlayColor(platform::Colour colour);
    // Takes effect at the next rebuild.
    platform::Colour HoverOverlayColor() const { return mHoverOverlayColor; }
    void SetHoverOverlayColor(platform::Colour colour) { mHoverOverlayColor = colour; }
    const std::shared_ptr<platform::Picture>& MouseOverImage() const { return mMouseOverImage; }
    void SetMouseOverImage(std::shared_ptr<platform::Picture> picture) {
        mMouseOverImage = std::move(picture);
    }
    // Whether the button takes presses, and so clicks; one that does not is no stop of Tab's order.
    bool Clickable() const { return mClickable; }
    void SetClickable(bool clickable) {
        mClickable = clickable;
        SetFocusKind(clickable ? KeyboardFocus::Button : KeyboardFocus::None);
    }
    // Shown while hovered; the cursor from before comes back when the pointer leaves.
    std::optional<platform::MouseCursor> MouseOverCursor() const { return mMouseOverCursor; }
    void SetMouseOverCursor(std::optional<platform::MouseCursor> cursor) { mMouseOverCursor = cursor; }
    bool Mouseover() const { return mMouseover; }

    // The keyboard's click, in a dialog or wizard: Clicked, for a clickable button.
    bool Push() override;

    // The button's own events, for its owner.
    Delegates<FlatUIImageButton&>& Clicked() { return mClicked; }
    Delegates<FlatUIImageButton&, platform::Point>& MouseDownHandlers() { return mMouseDown; }
    Delegates<FlatUIImageButton&, platform::Point>& MouseEnterHandlers() { return mMouseEnter; }
    Delegates<FlatUIImageButton&>& MouseExitHandlers() { return mMouseExit; }
    Delegates<FlatUIImageButton&, platform::Point>& MouseUpHandlers() { return mMouseUp; }
    // Run after the picture is drawn, to draw over it.
    Delegates<FlatUIImageButton&, IGraphicsContext&, const std::vector<Math::AABB>&>& PaintHandlers() {
        return mPaint;
    }

protected:
    bool Event_MouseDown(const MouseEvent& e) override;
    void Event_MouseEnter(const MouseEvent& e) override;
    void Event_MouseExit() override;
    void Event_MouseUp(const MouseEvent& e) override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;
    void Event_Resized() override;

private:
    // Whether the look depends on the hover state.
    bool HoverChangesLook() const { return mUseOverlay || mMouseOverImage; }
    // The texture is made again when next painted or asked for.
    void Rebuild() { mTextureStale = true; }
    std::shared_ptr<Texture> MadeTexture() const;

    // Given its transparency when a texture is made of it.
    mutable std::shared_ptr<platform::Picture> mOriginal;
    std::shared_ptr<platform::Picture> mMouseOverImage;
    // Made lazily from what is const to its readers.
    mutable std::shared_ptr<Texture> mIconTexture;
    mutable bool mTextureStale = false;
    bool mUseOverlay = true;
    platform::Colour mOverlayColor = 0;
    platform::Colour mHoverOverlayColor = 0;
    bool mMouseover = false;
    bool mClickable = true;
    std::optional<platform::MouseCursor> mMouseOverCursor;
    std::optional<platform::MouseCursor> mCachedPointer;

    Delegates<FlatUIImageButton&> mClicked;
    Delegates<FlatUIImageButton&, platform::Point> mMouseDown;
    Delegates<FlatUIImageButton&, platform::Point> mMouseEnter;
    Delegates<FlatUIImageButton&> mMouseExit;
    Delegates<FlatUIImageButton&, platform::Point> mMouseUp;
    Delegates<FlatUIImageButton&, IGraphicsContext&, const std::vector<Math::AABB>&> mPaint;
};
