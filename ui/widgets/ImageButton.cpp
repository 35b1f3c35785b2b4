#include "ui/widgets/ImageButton.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/SurfaceControl.h"

#include <utility>

namespace {

// A copy of the picture with an alpha channel, at its own size.
std::shared_ptr<platform::Picture> AlphaCopy(const platform::Picture& picture) {
    auto copy = platform::Picture::Create(picture.Width(), picture.Height());
    copy->Graphics()->DrawPicture(picture, 0, 0);
    return copy;
}

} // namespace

std::shared_ptr<ImageButton> ImageButton::Create(std::unique_ptr<platform::SurfaceHost> host) {
    if (!host)
        host = std::make_unique<platform::SurfaceControl>();
    std::shared_ptr<ImageButton> button(new ImageButton(std::move(host)));
    button->mHost->SetClient(button);
    return button;
}

ImageButton::ImageButton(std::unique_ptr<platform::SurfaceHost> host) : mHost(std::move(host)) {}

void ImageButton::SetButtonImage(const platform::Picture& picture) {
    mOriginal = AlphaCopy(picture);
    mHost->InvalidateAll();
}

std::shared_ptr<const platform::Picture> ImageButton::Event_Paint(const std::vector<platform::Rect>&,
                                                                  double scale) {
    if (mBackdrop && !mOriginal)
        mOriginal = std::exchange(mBackdrop, nullptr);
    const platform::Rect bounds = mHost->Bounds();
    if (bounds.Width < 1 || bounds.Height < 1 || (!mOriginal && !OnPaintOverride))
        return nullptr;
    auto canvas = platform::Picture::CreateForScreen(bounds.Width, bounds.Height, scale);
    auto g = canvas->Graphics();
    g->ClearRect(0, 0, bounds.Width, bounds.Height);
    if (mOriginal) {
        const int w = mOriginal->Width();
        const int h = mOriginal->Height();
        if (mUseOverlay) {
            auto silhouette = platform::Picture::Create(w, h);
            auto sg = silhouette->Graphics();
            sg->SetForeColor(mOverlayColor);
            sg->FillRect(0, 0, w, h);
            if (const auto mask = mOriginal->CopyMask())
                silhouette->ApplyMask(*mask);
            g->DrawPicture(*silhouette, 0, 0, bounds.Width, bounds.Height, 0, 0, w, h);
        } else {
            if (!mOriginal->HasAlphaChannel())
                mOriginal = AlphaCopy(*mOriginal);
            g->DrawPicture(*mOriginal, 0, 0, bounds.Width, bounds.Height, 0, 0, w, h);
        }
    }
    if (OnPaintOverride)
        OnPaintOverride(*g);
    return canvas;
}

bool ImageButton::Event_MouseDown(platform::Point position, bool) {
    if (OnMouseDown)
        OnMouseDown(position);
    return true;
}

void ImageButton::Event_MouseUp(platform::Point position) {
    const platform::Rect bounds = mHost->Bounds();
    const bool inside =
        position.X >= 0 && position.Y >= 0 && position.X < bounds.Width && position.Y < bounds.Height;
    if (inside && OnClicked)
        OnClicked();
    if (OnMouseUp)
        OnMouseUp(position);
}
