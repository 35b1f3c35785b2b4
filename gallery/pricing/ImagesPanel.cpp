#include "gallery/pricing/ImagesPanel.h"

#include "core/drawing/IGraphicsContext.h"
#include "core/types/FException.h"
#include "core/types/TextCompare.h"
#include "imaging/helpers/PictureScaling.h"
#include "model/project/Image.h"
#include "platform/Picture.h"
#include "ui/assets/OrderPictures.h"
#include "ui/core/FlatUIEvents.h"
#include "ui/lists/FlatUIListBox.h"
#include "ui/widgets/FlatUIImageButton.h"
#include "ui/widgets/FlatUILabel.h"

#include <cmath>

namespace {

std::shared_ptr<FlatUILabel> RowLabel(const std::string& text, const platform::Rect& at) {
    auto label = std::make_shared<FlatUILabel>(text, 12, "");
    label->SetTextColor(0x000000);
    label->Reposition(at);
    return label;
}

} // namespace

// --- One photograph ------------------------------------------------------------------------------

ImageDataTemplate::ImageDataTemplate(std::shared_ptr<Image> image) : mFile(std::move(image)) {
    if (!mFile)
        throw FException("A photograph row needs its photograph");
    SetHeight(kHeight);
    SetBackColor(ImagesPanel::kBackColor);
}

std::string ImageDataTemplate::SizeText() const {
    return std::to_string(mFile->Width()) + " x " + std::to_string(mFile->Height());
}

void ImageDataTemplate::Event_Open() {
    AddChild(RowLabel(kFileDetails, {5, 10, 100, 20}));
    AddChild(RowLabel(mFile->FileName(), {15, 30, 200, 20}));
    AddChild(RowLabel(SizeText(), {15, 55, 100, 20}));
}

void ImageDataTemplate::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    g.SetPenSize(1);
    g.SetForeColor(kLineColor);
    g.DrawRect(1, 1, Width() - 2, Height() - 2);
    g.DrawRect(Width() - 83, 3, 76, Height() - 6);
    if (!mThumbnail)
        if (const auto proxy = mFile->ProxyPicture())
            mThumbnail = ImageHelper::MakeThumbnailAtSize(proxy, kThumbnailSize, kThumbnailSize, false);
    if (!mThumbnail)
        return;
    const double top = Height() / 2.0 - mThumbnail->Height() / 2.0 + 4;
    g.DrawPicture(*mThumbnail, Width() - 80, std::isfinite(top) ? static_cast<int>(top) : 0, -1, -1, 0, 0, -1,
                  -1);
}

std::int32_t ImageDataTemplate::Compare(const GlobalDefs::IComparer& a, const GlobalDefs::IComparer& b,
                                        std::int32_t) const {
    const auto& left = dynamic_cast<const ImageDataTemplate&>(a);
    const auto& right = dynamic_cast<const ImageDataTemplate&>(b);
    return CompareIgnoringCase(left.mFile->FileName(), right.mFile->FileName());
}

// --- The panel -----------------------------------------------------------------------------------

ImagesPanel::ImagesPanel(std::string title, std::vector<std::shared_ptr<Image>> images)
    : mTitle(std::move(title)), mImages(std::move(images)) {
    SetBackColor(kBackColor);
    SetOuterShadow(true);
    SetWidth(kWidth);
    SetHeight(kHeight);
}

void ImagesPanel::Event_Open() {
    mCloseButton = std::make_shared<FlatUIImageButton>(AssetLibrary::XMarkIcon());
    mCloseButton->Reposition({Width() - 25, 5, 20, 20});
    mCloseButton->SetOverlayColor(kBorderColor);
    mCloseButton->SetHoverOverlayColor(kBorderColor);
    mCloseButton->Clicked().Add([this](FlatUIImageButton&) { Close(); });
    AddChild(mCloseButton);

    mTitleLabel = RowLabel(mTitle, {5, 5, 200, 20});
    AddChild(mTitleLabel);

    mFileList = std::make_shared<FlatUIListBox>();
    mFileList->Reposition({5, 30, Width() - 10, Height() - 40});
    mFileList->SetSelectionType(FlatUIListBox::SelectionKind::SelectionNone);
    mFileList->SetBackColor(kBackColor);
    mFileList->SetBorderSize(1);
    mFileList->SetBorderColor(kBorderColor);
    AddChild(mFileList);
    for (const auto& image : mImages)
        if (image)
            mFileList->Add(std::make_shared<ImageDataTemplate>(image));
}

void ImagesPanel::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    g.SetPenSize(1);
    g.SetForeColor(kBorderColor);
    g.DrawRect(0, 0, Width(), Height());
}

bool ImagesPanel::Event_KeyDown(const KeyEvent& e) {
    if (e.Named() == 27)
        Close();
    return false;
}
