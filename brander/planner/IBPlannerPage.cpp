#include "brander/planner/IBPlannerPage.h"

#include "brander/canvas/BranderCanvas.h"
#include "brander/model/BranderPage.h"
#include "core/drawing/Texture.h"
#include "imaging/helpers/LargePictureObject.h"
#include "model/page/DamagedBadge.h"
#include "platform/MenuItem.h"
#include "platform/Numbers.h"
#include "ui/assets/StyledButtonPictures.h"
#include "ui/minimenu/MiniMenu.h"

IBPlannerPage::IBPlannerPage(std::shared_ptr<BranderPage> page) : GenericPlannerPage(std::move(page)) {}

std::shared_ptr<OrvixCanvas> IBPlannerPage::ConstructCanvas() {
    return std::make_shared<BranderCanvas>();
}

void IBPlannerPage::MakeMenuItems() {
    const auto& menu = Menu();
    if (!menu)
        return;
    const std::weak_ptr<IBPlannerPage> weak = std::static_pointer_cast<IBPlannerPage>(shared_from_this());
    menu->AddImageButton(
        AssetLibrary::TextClose(),
        [weak](MiniMenuButton& button) {
            if (const auto page = weak.lock())
                page->DeletePage(button);
        },
        kDeleteToolTip, true);
}

bool IBPlannerPage::Event_ConstructContextualMenu(platform::MenuItem& base, platform::Point) {
    if (!Canvas())
        return true;
    if (!mAreMultipleSelected.Empty() && mAreMultipleSelected.Raise(*this))
        base.Append(std::make_shared<platform::MenuItem>(kRemoveMultipleImages));
    base.Append(std::make_shared<platform::MenuItem>(kRemoveImage));
    return true;
}

bool IBPlannerPage::Event_ContextualMenuAction(const std::shared_ptr<platform::MenuItem>& hitItem) {
    if (!hitItem)
        return false;
    if (hitItem->Text() == kRemoveImage) {
        // The planner removes the page: this reference keeps it alive meanwhile.
        const auto self = shared_from_this();
        DeletePageHandlers().Raise(*this);
    } else if (hitItem->Text() == kRemoveMultipleImages) {
        const auto self = shared_from_this();
        mDeleteAllSelected.Raise(*this);
    }
    return false;
}

// The canvas is fitted and centred, and the page rendered, before the page paints: scaling a
// canvas asks for repaints, which a paint must never do.
void IBPlannerPage::Event_PrepareToPaint() {
    const auto& canvas = Canvas();
    const auto& page = Content();
    if (!canvas || !page)
        return;
    FitCanvas(Width(), Height());
    canvas->SetLeft(platform::TruncateToInt32(Width() / 2.0 - canvas->Width() / 2.0));
    canvas->SetTop(platform::TruncateToInt32(Height() / 2.0 - canvas->Height() / 2.0));
    // A canvas of no area renders nothing, and a page out of sight renders when it comes into view.
    if (canvas->Width() < 1 || canvas->Height() < 1 || !InParentView())
        return;
    const auto& cached = page->Thumbnail();
    if (!cached || cached->Width() != canvas->Width()) {
        const auto rendered = canvas->RenderToImage(canvas->Width(), -1);
        const auto picture = rendered ? rendered->GetHostPicture() : nullptr;
        page->SetThumbnail(picture ? std::make_shared<Texture>(picture, false) : nullptr);
    }
}

void IBPlannerPage::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    const auto& canvas = Canvas();
    const auto& page = Content();
    if (!canvas || !page) {
        SetToolTip(kEmptyPageToolTip);
        DrawEmptyPage(g);
        return;
    }
    SetToolTip({});
    g.SetForeColor(kBackdrop);
    g.FillRect(0, 0, Width(), Height());
    // A canvas of no area renders nothing: the page then looks empty.
    const auto& thumbnail = page->Thumbnail();
    if (canvas->Width() < 1 || canvas->Height() < 1 || !thumbnail) {
        DrawEmptyPage(g);
        return;
    }
    g.DrawPicture(*thumbnail, canvas->Left(), canvas->Top(), -1, -1, 0, 0, -1, -1);
    // A damaged photograph would be branded partly grey: it is marked as in the film strip.
    if (const auto branded = std::dynamic_pointer_cast<BranderPage>(page)) {
        const auto image = branded->Img();
        if (DamagedBadge::DrawIfDamaged(g, image, canvas->Left(), canvas->Top()))
            SetToolTip(DamagedBadge::Tooltip(*image));
    }
}
