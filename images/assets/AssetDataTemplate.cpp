#include "images/assets/AssetDataTemplate.h"

#include "core/drawing/Texture.h"
#include "core/types/FException.h"
#include "imaging/helpers/PictureScaling.h"
#include "imaging/helpers/ShadowsAndCaptions.h"
#include "model/project/Image.h"

AssetDataTemplate::AssetDataTemplate(std::shared_ptr<::Image> image, int size)
    : GridCell(std::move(image), size) {
    if (!Image())
        throw FException("An asset cell needs an image");
    SetToolTip(Image()->FileName());
}

AssetDataTemplate::~AssetDataTemplate() = default;

void AssetDataTemplate::HandleContextMenuConstruction(platform::MenuItem&, platform::Point) {}

void AssetDataTemplate::HandleContextualMenuAction(const std::shared_ptr<platform::MenuItem>&) {}

void AssetDataTemplate::Event_DoubleClick(const MouseEvent& e) {
    GridCell::Event_DoubleClick(e);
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
    const auto& image = Image();
    if (w < kMinimumPaintSize || h < kMinimumPaintSize || !image)
        return;
    g.SetForeColor(0xFFFFFF);
    g.FillRect(2, 1, w - 4, h - 4);
    ImageHelper::DrawDropShadow(g, Math::AABB(2, 1, w - 4, h - 4));
    if (IsCurrentItem() && ShowCurrentItemOutline()) {
        g.SetPenSize(kCurrentOutlineWidth);
        g.SetForeColor(0x000000);
        g.DrawRect(0, 0, w, h);
    }
    if (!Thumb()) {
        const auto& thumbnail = image->Thumb();
        // Without a thumbnail there is no wash either; the next paint tries again.
        if (!thumbnail)
            return;
        const auto fitted = ImageHelper::MakeThumbnailAtSize(thumbnail, w - 2 * kThumbnailInset,
                                                             h - 2 * kThumbnailInset, true);
        SetThumb(std::make_shared<Texture>(fitted, false));
    }
    const auto& thumb = *Thumb();
    const int tw = thumb.Width();
    const int th = thumb.Height();
    g.DrawPicture(thumb, (w - tw) / 2, (h - th) / 2, tw, th, 0, 0, tw, th);
    if (Selected()) {
        g.SetForeColor(kSelectionWashTransparency | (mSelectedColor & 0xFFFFFF));
        g.FillRect(0, 0, w, h);
    }
}
