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
    SetButtonImage(picture);
}

void FlatUIImageButton::SetButtonImage(const std::shared_ptr<platform::Picture>& picture) {
    mOriginal.reset();
    if (picture) {
        mOriginal = platform::Picture::Create(picture->Width(), picture->Height());
        mOriginal->Graphics()->DrawPicture(*picture, 0, 0);
    }
    RebuildTexture();
    Invalidate();
}

void FlatUIImageButton::SetButtonImage(const std::shared_ptr<Texture>& texture) {
    mOriginal = texture ? texture->Picture() : nullptr;
    mIconTexture = texture;
    Invalidate();
}

void FlatUIImageButton::SetUseOverlay(bool use) {
    mUseOverlay = use;
    RebuildTexture();
}

void FlatUIImageButton::SetOverlayColor(platform::Colour colour) {
    mOverlayColor = colour;
    RebuildTexture();
}

void FlatUIImageButton::RebuildTexture() {
    if (!mOriginal || Width() < 1 || Height() < 1) {
        mIconTexture.reset();
        return;
    }
    if (!mOriginal->HasAlphaChannel())
        mOriginal = Extensions::CopyPicture(mOriginal);
    if (!mUseOverlay) {
        const auto& shown = mMouseover && mMouseOverImage ? mMouseOverImage : mOriginal;
        mIconTexture = std::make_shared<Texture>(shown, Width(), Height());
        return;
    }
    auto tint = platform::Picture::Create(mOriginal->Width(), mOriginal->Height());
    auto& g = *tint->Graphics();
    // The colour alone: its transparency byte fades the silhouette below, hovered or not.
    g.SetForeColor((mMouseover ? mHoverOverlayColor : mOverlayColor) & 0x00FFFFFF);
    g.FillRect(0, 0, tint->Width(), tint->Height());
    tint->ApplyMask(*mOriginal->CopyMask());
    Extensions::SetOpacity(tint, 1.0 - ((mOverlayColor >> 24) & 0xFF) / 255.0);
    mIconTexture = std::make_shared<Texture>(tint, Width(), Height());
}

void FlatUIImageButton::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) {
    if (mIconTexture)
        g.DrawPicture(*mIconTexture, 0, 0, Width(), Height(), 0, 0, mIconTexture->Width(),
                      mIconTexture->Height());
    mPaint.Raise(*this, g, areas);
}

void FlatUIImageButton::Event_Resized() {
    RebuildTexture();
}

void FlatUIImageButton::Event_MouseEnter(const MouseEvent& e) {
    mCachedPointer = MouseCursor();
    SetMouseCursor(mMouseOverCursor);
    mMouseover = true;
    if (HoverChangesLook())
        RebuildTexture();
    Invalidate();
    mMouseEnter.Raise(*this, e.Position);
}

void FlatUIImageButton::Event_MouseExit() {
    mMouseover = false;
    SetMouseCursor(mCachedPointer);
    if (HoverChangesLook())
        RebuildTexture();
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
