#include "album/planner/AlbumPageThumbnail.h"

#include "album/canvas/AlbumCanvas.h"
#include "album/model/AlbumPage.h"
#include "album/model/AlbumQuickDesign.h"
#include "core/drawing/Texture.h"
#include "imaging/helpers/LargePictureObject.h"
#include "platform/Numbers.h"
#include "ui/styled/CapsuleButton.h"

#include <algorithm>

void AlbumPageThumbnail::GenerateDesign(GlobalDefs::EnumPageLayoutPreset preset) {
    if (mPage)
        mQuickDesign = std::make_shared<AlbumQuickDesign>(mPage, preset);
    Invalidate();
}

int AlbumPageThumbnail::TargetWidth() const {
    const auto parent = Parent();
    if (!parent || !mPage || mPage->GetWidth() <= 0 || mPage->GetHeight() <= 0)
        return 0;
    const double across = (parent->Width() - 500) / 4.0;
    const double down = (parent->Height() - 400) / 3.0 * mPage->GetWidth() / mPage->GetHeight();
    return platform::TruncateToInt32(std::min(across, down));
}

int AlbumPageThumbnail::TargetHeight() const {
    if (!mPage || mPage->GetWidth() <= 0)
        return 0;
    return platform::TruncateToInt32(static_cast<double>(TargetWidth()) * mPage->GetHeight() /
                                     mPage->GetWidth());
}

void AlbumPageThumbnail::ShowOrHideSelectButton() {
    if (mSelectButton)
        mSelectButton->SetVisible(Width() - 30 >= mSelectButton->Width() &&
                                  Height() - 10 >= mSelectButton->Height());
}

void AlbumPageThumbnail::Event_Open() {
    mOverlay = std::make_shared<FlatUIObject>();
    mOverlay->Reposition({0, 0, Width(), Height()});
    mOverlay->SetLocks(Anchors::All);
    mOverlay->SetBackColor(kOverlayColor);
    mOverlay->SetVisible(false);
    AddChild(mOverlay);

    mSelectButton = std::make_shared<v7Controls::CapsuleButton>(v7Controls::CapsuleButtonStyle::MediumFill,
                                                                kThemeBlue, 0xFFFFFF);
    mSelectButton->SetWidth(kSelectWidth);
    mSelectButton->SetLabel(kSelect);
    mSelectButton->SetLeft(platform::TruncateToInt32(Width() / 2.0 - kSelectWidth / 2.0));
    mSelectButton->SetTop(platform::TruncateToInt32(Height() / 2.0 - mSelectButton->Height() / 2.0));
    // Anchored to no edge, it stays centred as the thumbnail is resized.
    mSelectButton->SetLocks(Anchors::None);
    const std::weak_ptr<AlbumPageThumbnail> weak =
        std::static_pointer_cast<AlbumPageThumbnail>(shared_from_this());
    mSelectButton->Action().Add([weak](v7Controls::Button&) {
        if (const auto thumbnail = weak.lock())
            thumbnail->mAction.Raise(*thumbnail);
    });
    mOverlay->AddChild(mSelectButton);
    ShowOrHideSelectButton();
    SetOuterShadow(true);
}

void AlbumPageThumbnail::Event_Resized() {
    ShowOrHideSelectButton();
}

void AlbumPageThumbnail::Event_PrepareToPaint() {
    if (!mPage || mPage->Thumbnail())
        return;
    // Below one pixel nothing is rendered, and the thumbnail shows nothing.
    const int width = TargetWidth();
    if (width < 1)
        return;
    const auto canvas = std::make_shared<AlbumCanvas>();
    canvas->SetRole(OrvixCanvas::PageRole::ShowsOnly);
    canvas->SetExportMode(true);
    canvas->SetPage(mPage);
    const auto rendered = canvas->RenderToImage(width, -1);
    if (const auto picture = rendered ? rendered->GetHostPicture() : nullptr)
        mPage->SetThumbnail(std::make_shared<Texture>(picture, false));
}

void AlbumPageThumbnail::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    if (mPage && mPage->Thumbnail())
        g.DrawPicture(*mPage->Thumbnail(), 0, 0, -1, -1, 0, 0, -1, -1);
}

bool AlbumPageThumbnail::Event_MouseDown(const MouseEvent&) {
    mAction.Raise(*this);
    return true;
}
