#include "brander/model/BranderPage.h"

#include "core/reflection/PropertyDeclarations.h"
#include "model/dropzones/DropZone.h"
#include "model/page/ImageFrame.h"
#include "model/page/PageWrite.h"
#include "model/project/Image.h"

BranderPage::BranderPage(PersistenceManager& engine) : CanvasContent(engine) {
    SetPageType(kPageType);
}

const Introspection::TypeInfo& BranderPage::ClassInfo() {
    static const Introspection::TypeInfo info("BranderPage", &CanvasContent::ClassInfo(), {{"table", "Page"}},
                                              {}, StoredFactory<BranderPage>());
    return info;
}

std::shared_ptr<DropZone> BranderPage::DZ() const {
    return Children().empty() ? nullptr : std::dynamic_pointer_cast<DropZone>(Children().front());
}

BranderPage::BranderPage(PersistenceManager& engine, const Guid& projectItemId,
                         const std::shared_ptr<Image>& img)
    : CanvasContent(engine) {
    const PageWrite write;
    SetPageType(kPageType);
    SetProjectItemId(projectItemId);
    auto zone = DropZone::Create(Engine(), 0, 0, 1, 1, Id());
    if (img)
        zone->AddImage(img, write);
    AddChild(zone, write);
    // The stored size follows the photograph, so whatever reads it sees the page's real size.
    const auto size = DoubledSize();
    SetWidth(size.Width);
    SetHeight(size.Height);
}

std::shared_ptr<Image> BranderPage::FirstImage() const {
    for (const auto& child : Children())
        if (const auto zone = std::dynamic_pointer_cast<DropZone>(child))
            for (const auto& frame : zone->ImageFrames())
                if (frame)
                    return frame->GetImage();
    return nullptr;
}

std::shared_ptr<Image> BranderPage::Img() {
    if (!mImg)
        mImg = FirstImage();
    return mImg;
}

BranderPage::PageSize BranderPage::DoubledSize() const {
    const auto image = mImg ? mImg : FirstImage();
    if (!image || image->OriginalWidth() < 1 || image->OriginalHeight() < 1)
        return {};
    PageSize size{image->OriginalWidth(), image->OriginalHeight()};
    while (size.Width < kDoublingLimit && size.Height < kDoublingLimit) {
        size.Width *= 2;
        size.Height *= 2;
    }
    return size;
}
