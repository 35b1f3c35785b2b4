#include "images/browser/EmptyImageWellPanel.h"

#include "core/drawing/Texture.h"
#include "images/browser/BrowserPictures.h"
#include "platform/Numbers.h"
#include "ui/theme/UITheme.h"

EmptyImageWellPanel::EmptyImageWellPanel() {
    SetBackColor(0xFFFFFF);
}

std::shared_ptr<Texture> EmptyImageWellPanel::AddPhotosTexture() {
    if (!mAddPhotosTexture)
        mAddPhotosTexture = AssetLibrary::ShippedTexture(AssetLibrary::ClickToAddPhotos());
    return mAddPhotosTexture;
}

std::shared_ptr<Texture> EmptyImageWellPanel::DropTexture() {
    if (!mDropTexture)
        mDropTexture = AssetLibrary::ShippedTexture(AssetLibrary::StartNewProject());
    return mDropTexture;
}

void EmptyImageWellPanel::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    if (const auto drop = DropTexture()) {
        const int top = platform::TruncateToInt32((Height() - drop->Height()) / 2.0);
        g.DrawPicture(*drop, kDropPictureLeft, top, -1, -1, 0, 0, -1, -1);
    }
    if (const auto addPhotos = AddPhotosTexture())
        g.DrawPicture(*addPhotos, Width() - addPhotos->Width() - kAddPhotosRightInset, kAddPhotosTop, -1, -1,
                      0, 0, -1, -1);
    if (IsDropReady) {
        g.SetForeColor(UITheme::TranslucentBlue());
        g.FillRect(0, 0, Width(), Height());
    }
}
