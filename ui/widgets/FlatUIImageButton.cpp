#include "ui/widgets/FlatUIImageButton.h"

#include "core/drawing/Texture.h"
#include "core/extensions/PictureExtensions.h"
#include "core/types/InterfaceColors.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"

FlatUIImageButton::FlatUIImageButton(const std::shared_ptr<platform::Picture>& picture)
    : FlatUIImageButton(picture, nullptr) {}

FlatUIImageButton::FlatUIImageButton(const std::shared_ptr<platform::Picture>& picture,
                                     std::shared_ptr<platform::Picture> mouseOverPicture)
    : mMouseOverImage(std::move(mouseOverPicture)), mOverlayColor(GlobalDefs::IconOverlayColor().value),
      mHoverOverlayColor(GlobalDefs::IconOverlayColor().value), mMouseOverCursor(MouseCursor()) {
    SetFocusKind(KeyboardFocus::Button);
    SetButtonImage(picture);
}

bool FlatUIImageButton::Push() {
    if (!mClickable)
        return false;
    mClicked.Raise(*this);
    return true;
}

void FlatUIImageButton::SetButtonImage(const std::shared_ptr<platform::Picture>& picture) {
    mOriginal.reset();
    if (picture) {
        mOriginal = platform::Picture::Create(picture->Width(), picture->Height());
        mOriginal->Graphics()->DrawPicture(*picture, 0, 0);
    }
    Rebuild();
    Invalidate();
}

void FlatUIImageButton::SetButtonImage(const std::shared_ptr<Texture>& texture) {
    mOriginal = texture ? texture->Picture() : nullptr;
    mIconTexture = texture;
    mTextureStale = false;
    Invalidate();
}

void FlatUIImageButton::SetUseOverlay(bool use) {
    mUseOverlay = use;
    Rebuild();
}

void FlatUIImageButton::SetOverlayColor(platform::Colour colour) {
    mOverlayColor = colour;
    Rebuild();
}

const std::shared_ptr<Texture>& FlatUIImageButton::IconTexture() const {
    if (mTextureStale) {
        mIconTexture = MadeTexture();
        mTextureStale = false;
    }
    return mIconTexture;
}

std::shared_ptr<Texture> FlatUIImageButton::MadeTexture() const {
    if (!mOriginal || Width() < 1 || Height() < 1)
        return nullptr;
    // The tint works on the picture's transparency: a picture without any is given it, once.
    if (!mOriginal->HasAlphaChannel())
        mOriginal = Extensions::CopyPicture(mOriginal);
    const auto& original = mOriginal;
    if (!mUseOverlay) {
        const auto& shown = mMouseover && mMouseOverImage ? mMouseOverImage : original;
        return std::make_shared<Texture>(shown, Width(), Height());
    }
    auto tint = platform::Picture::Create(original->Width(), original->Height());
    auto& g = *tint->Graphics();
    // The colour alone: its transparency byte fades the silhouette below, hovered or not.
    g.SetForeColor((mMouseover ? mHoverOverlayColor : mOverlayColor) & 0x00FFFFFF);
    g.FillRect(0, 0, tint->Width(), tint->Height());
    tint->ApplyMask(*original->CopyMask());
    Extensions::SetOpacity(tint, 1.0 - ((mOverlayColor >> 24) & 0xFF) / 255.0);
    return std::make_shared<Texture>(tint, Width(), Height());
}

void FlatUIImageButton::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) {
    if (const auto& texture = IconTexture())
        g.DrawPicture(*texture, 0, 0, Width(), Height(), 0, 0, texture->Width(), texture->Height());
    mPaint.Raise(*this, g, areas);
}

void FlatUIImageButton::Event_Resized() {
    Rebuild();
}

void FlatUIImageButton::Event_MouseEnter(const MouseEvent& e) {
    mCachedPointer = MouseCursor();
    SetMouseCursor(mMouseOverCursor);
    mMouseover = true;
    if (HoverChangesLook())
        Rebuild();
    Invalidate();
    mMouseEnter.Raise(*this, e.Position);
}

void FlatUIImageButton::Event_MouseExit() {
    mMouseover = false;
    SetMouseCursor(mCachedPointer);
    if (HoverChangesLook())
        Rebuild();
    Invalidate();
    mMouseExit.Raise(*this);
}

bool FlatUIImageButton::Event_MouseDown(const MouseEvent& e) {
    mMouseDown.Raise(*this, e.Position);
    return mClickable;
}

void FlatUIImageButton::Event_MouseUp(const MouseEvent& e) {
    // A release outside the button cancels the press.
    if (e.X() >= 0 && e.Y() >= 0 && e.X() < Width() && e.Y() < Height())
        mClicked.Raise(*this);
    mMouseUp.Raise(*this, e.Position);
}
