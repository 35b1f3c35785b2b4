#include "gallery/data/WallSummary.h"

#include "gallery/data/FrameData.h"
#include "gallery/data/GalleryData.h"
#include "gallery/data/WallData.h"
#include "persistence/gallery/CanvasProductSummary.h"
#include "persistence/gallery/CanvasSizeData.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Thread.h"

namespace GD::Data {

WallSummary::WallSummary(std::shared_ptr<WallData> wall, bool direct, SettingsManager& settings)
    : mWall(std::move(wall)), mSettings(settings) {
    SetDirect(direct);
}

const std::string& WallSummary::Name() const {
    return mWall->Name();
}

void WallSummary::SetDirect(bool direct) {
    mDirect = direct;
    Refresh();
}

void WallSummary::Refresh() {
    VerifyProducts();
    VerifyWalls();
}

bool WallSummary::VerifyProducts() {
    mProducts.clear();
    mProductList.clear();
    mMissingProducts.clear();
    for (const auto& frame : mWall->Children()) {
        if (!frame)
            continue;
        const Guid id = frame->SizeId();
        auto catalogue = mSettings.GetCanvasSize(id, false);
        const auto designed = mSettings.GetCanvasSize(id, true);
        // The stand-in of a product the catalogue lost is never orderable, whatever its sizes.
        const bool inCatalogue = catalogue != nullptr;
        if (!catalogue) {
            catalogue = std::make_shared<CanvasSizeData>(mSettings.Engine());
            catalogue->SetId(id);
            catalogue->Name = kNotFound;
            catalogue->Description = kNotFound;
            catalogue->Direct = false;
        }
        const bool same = inCatalogue && VerifyOriginalProduct(designed.get(), catalogue.get());
        const auto key = id.GuidString();
        if (const auto line = mProducts.find(key); line != mProducts.end()) {
            ++line->second->Quantity;
        } else {
            auto added = std::make_shared<CanvasProductSummary>(catalogue);
            added->Quantity = 1;
            added->Valid = same;
            mProducts.emplace(key, added);
            mProductList.push_back(std::move(added));
        }
        if ((mDirect && !catalogue->Direct) || !same)
            mMissingProducts.push_back(catalogue);
        platform::YieldToNextThread();
    }
    return mMissingProducts.empty();
}

bool WallSummary::VerifyWalls() {
    mMissingImages = CheckGalleryPaths({mWall});
    return mMissingImages.empty();
}

bool WallSummary::VerifyOriginalProduct(const CanvasSizeData* designed, const CanvasSizeData* catalogue) {
    if (!designed || !catalogue)
        return false;
    return designed->Width() == catalogue->Width() && designed->Height() == catalogue->Height() &&
           designed->InnerBleed() == catalogue->InnerBleed() &&
           designed->OuterBleed() == catalogue->OuterBleed();
}

} // namespace GD::Data
