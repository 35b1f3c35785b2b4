#include "images/assets/AssetDataTemplate.h"

#include "core/drawing/Texture.h"
#include "core/types/FException.h"
#include "imaging/helpers/PictureScaling.h"
#include "imaging/helpers/ShadowsAndCaptions.h"
#include "model/project/Image.h"

AssetDataTemplate::AssetDataTemplate(std::shared_ptr<::Image> image, int size) : mImage(std::move(image)) {
    if (!mImage)
        throw FException("An asset cell needs an image");
    SetThumbnailSize(size);
    SetToolTip(mImage->FileName());
}

AssetDataTemplate::~AssetDataTemplate() = default;

void AssetDataTemplate::SetThumbnailSize(int size) {
    mThumbnailSize = size;
    SetWidth(size);
    SetHeight(size);
    mThumb = nullptr;
}

void AssetDataTemplate::SetSelected(bool selected) {
    mSelected = selected;
    mSelectedChanged.Raise(*this);
}

void AssetDataTemplate::SelectItem() {
    mSelected = true;
    Invalidate();
}

void AssetDataTemplate::DeselectItem() {
    mSelected = false;
    Invalidate();
}

void AssetDataTemplate::HandleContextMenuConstruction(platform::MenuItem&, platform::Point) {}

void AssetDataTemplate::HandleContextualMenuAction(const std::shared_ptr<platform::MenuItem>&) {}

bool AssetDataTemplate::Event_MouseDown(const MouseEvent& e) {
    mClickPoint = e.Position;
    return true;
}

void AssetDataTemplate::Event_MouseDrag(const MouseEvent& e) {
    mDragged.Raise(*this, e.X(), e.Y());
}

void AssetDataTemplate::Event_MouseUp(const MouseEvent& e) {
    // Both edges count as inside.
    if (e.X() < 0 || e.X() > Width() || e.Y() < 0 || e.Y() > Height())
        return;
    if (mSelected && !mClickDeselects) {
        mClicked.Raise(*this);
        return;
    }
    SetSelected(!mSelected);
    mClicked.Raise(*this);
    Invalidate();
}

void AssetDataTemplate::Event_DoubleClick(const MouseEvent&) {
    mDoubleClicked.Raise(*this);
    Event_DoubleClicked();
}

bool AssetDataTemplate::Event_ConstructContextualMenu(platform::MenuItem& base, platform::Point point) {
    HandleContextMenuConstruction(base, point);
    return true;
}

bool AssetDataTemplate::Event_ContextualMenuAction(const std::shared_ptr<platform::MenuItem>& chosen) {
    HandleContextualMenuAction(chosen);
    return true;
}

void AssetDataTemplate::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    HandlePaint(g);
}

void AssetDataTemplate::HandlePaint(IGraphicsContext& g) {
    const int w = Width();
    const int h = Height();
    if (w < kMinimumPaintSize || h < kMinimumPaintSize || !mImage)
        return;
    g.SetForeColor(0xFFFFFF);
    g.FillRect(2, 1, w - 4, h - 4);
    ImageHelper::DrawDropShadow(g, Math::AABB(2, 1, w - 4, h - 4));
    if (mIsCurrentItem && mShowCurrentItemOutline) {
        g.SetPenSize(kCurrentOutlineWidth);
        g.SetForeColor(0x000000);
        g.DrawRect(0, 0, w, h);
    }
    if (!mThumb) {
        const auto& thumbnail = mImage->Thumb();
        // Without a thumbnail there is no wash either; the next paint tries again.
        if (!thumbnail)
            return;
        const auto fitted = ImageHelper::MakeThumbnailAtSize(thumbnail, w - 2 * kThumbnailInset,
                                                             h - 2 * kThumbnailInset, true);
        mThumb = std::make_shared<Texture>(fitted, false);
    }
    const int tw = mThumb->Width();
    const int th = mThumb->Height();
    g.DrawPicture(*mThumb, (w - tw) / 2, (h - th) / 2, tw, th, 0, 0, tw, th);
    if (mSelected) {
        g.SetForeColor(kSelectionWashTransparency | (mSelectedColor & 0xFFFFFF));
        g.FillRect(0, 0, w, h);
    }
}
