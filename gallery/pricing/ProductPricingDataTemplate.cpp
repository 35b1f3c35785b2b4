#include "gallery/pricing/ProductPricingDataTemplate.h"

#include "core/drawing/IGraphicsContext.h"
#include "core/extensions/TextExtensions.h"
#include "core/types/FException.h"
#include "gallery/data/CanvasData.h"
#include "gallery/data/FrameData.h"
#include "gallery/data/WallSummary.h"
#include "gallery/pricing/ImagesPanel.h"
#include "model/dropzones/DropZone.h"
#include "model/page/ImageFrame.h"
#include "model/project/Image.h"
#include "persistence/gallery/CanvasProductSummary.h"
#include "persistence/gallery/CanvasSizeData.h"
#include "persistence/gallery/ProductPricing.h"
#include "persistence/settings/SettingsManager.h"
#include "ui/controls/FlatUIButton.h"
#include "ui/lists/FlatUIDropDownControl.h"
#include "ui/lists/FlatUITextDataTemplate.h"
#include "ui/widgets/FlatUILabel.h"

#include <cmath>

namespace {

// The product of a size the catalogue no longer has: named so, priced at zero.
std::shared_ptr<GD::Data::CanvasSizeData> MissingSize(PersistenceManager& engine) {
    auto size = std::make_shared<GD::Data::CanvasSizeData>(engine);
    size->Name = GD::Data::WallSummary::kNotFound;
    return size;
}

} // namespace

ProductPricingDataTemplate::ProductPricingDataTemplate(std::shared_ptr<GD::Data::FrameData> frame,
                                                       std::string currencySymbol, SettingsManager& settings)
    : mFrame(std::move(frame)), mCurrencySymbol(std::move(currencySymbol)) {
    if (!mFrame)
        throw FException("A pricing row needs its frame");
    SetHeight(kHeight);
    if (auto size = settings.GetCanvasSize(mFrame->SizeId(), false)) {
        mProduct = std::make_shared<GD::Data::CanvasProductSummary>(std::move(size));
        mProduct->GetProductPricing(settings);
    }
    if (!mProduct || !mProduct->Pricing)
        mProduct = std::make_shared<GD::Data::CanvasProductSummary>(
            MissingSize(settings.Engine()), std::make_shared<GD::Data::ProductPricing>(settings.Engine()));
    // The tier is settled here, once: reading the price never changes the frame.
    if (mFrame->PricingTier != 2 && mFrame->PricingTier != 3)
        mFrame->PricingTier = 1;
    mImages = GetImages();
}

ProductPricingDataTemplate::~ProductPricingDataTemplate() = default;

std::vector<std::shared_ptr<Image>> ProductPricingDataTemplate::GetImages() const {
    std::vector<std::shared_ptr<Image>> images;
    const auto page = mFrame->Content();
    if (!page)
        return images;
    for (const auto& child : page->Children())
        if (const auto zone = std::dynamic_pointer_cast<DropZone>(child))
            for (const auto& imageFrame : zone->ImageFrames())
                if (auto image = imageFrame ? imageFrame->GetImage() : nullptr)
                    images.push_back(std::move(image));
    return images;
}

Currency ProductPricingDataTemplate::Price() const {
    const auto& pricing = *mProduct->Pricing;
    switch (mFrame->PricingTier) {
    case 3:
        return pricing.Tier3;
    case 2:
        return pricing.Tier2;
    default:
        return pricing.Tier1;
    }
}

std::string ProductPricingDataTemplate::FormatCurrency(Currency value) const {
    return Extensions::FormatCurrency(value, mCurrencySymbol);
}

void ProductPricingDataTemplate::Event_Open() {
    mNameLabel = std::make_shared<FlatUILabel>(mProduct->Name(), 12, "");
    mNameLabel->SetTextColor(0x000000);
    mNameLabel->Reposition({10, 5, 190, 20});
    mNameLabel->SetToolTip(mProduct->Name());
    AddChild(mNameLabel);
    if (!mImages.empty()) {
        mFileLabel = std::make_shared<FlatUILabel>(mImages.front()->FileName(), 12, "");
        mFileLabel->SetTextColor(0x000000);
        mFileLabel->Reposition({mNameLabel->Right() + 5, 5, 190, 20});
        AddChild(mFileLabel);
        mMoreFilesButton = std::make_shared<FlatUIButton>("...");
        mMoreFilesButton->Reposition({mFileLabel->Right() + 5, 7, 16, 16});
        mMoreFilesButton->SetForeColor(0x000000);
        mMoreFilesButton->SetBackColor(0xBBBBBB);
        mMoreFilesButton->Action().Add([this](FlatUIButton&) { MoreFilesClicked(); });
        AddChild(mMoreFilesButton);
    }
    mPriceDropDown = std::make_shared<FlatUIDropDownControl>();
    mPriceDropDown->Reposition({Width() - 140, 5, 100, 20});
    AddChild(mPriceDropDown);
    const auto& pricing = *mProduct->Pricing;
    const Currency tiers[] = {pricing.Tier1, pricing.Tier2, pricing.Tier3};
    for (std::int32_t tier = 1; tier <= 3; ++tier) {
        auto entry = std::make_shared<FlatUITextDataTemplate>(FormatCurrency(tiers[tier - 1]));
        entry->SetTag(tier);
        mPriceDropDown->AddRow(entry);
    }
    mPriceDropDown->SetSelection(mFrame->PricingTier - 1);
    // Connected after the selection: opening the row reports no change of tier.
    mPriceDropDown->Change().Add([this](FlatUIDropDownControl&, const std::shared_ptr<FlatUIControl>& row) {
        if (const auto* tier = row ? std::any_cast<std::int32_t>(&row->Tag()) : nullptr)
            HandlePricingTierChanged(*tier);
    });
}

void ProductPricingDataTemplate::HandlePricingTierChanged(std::int32_t tier) {
    mFrame->PricingTier = tier == 2 || tier == 3 ? tier : 1;
    Invalidate();
    mPricingTierChanged.Raise(*this, mFrame->PricingTier);
}

void ProductPricingDataTemplate::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    const platform::Colour colours[] = {kTier1Color, kTier2Color, kTier3Color};
    const auto tier = mFrame->PricingTier;
    if (tier >= 1 && tier <= 3)
        g.SetForeColor(colours[tier - 1]);
    g.FillOval(Width() - 30, 5, 20, 20);
    g.SetForeColor(0x000000);
    g.SetTextSize(10);
    g.DrawString(std::to_string(tier), Width() - 23, 18);
}

void ProductPricingDataTemplate::MoreFilesClicked() {
    mMoreFilesView = std::make_shared<ImagesPanel>(mProduct->Name(), mImages);
    auto top = RecursiveParent();
    if (!top)
        return;
    mMoreFilesView->SetTop((top->Height() - mMoreFilesView->Height()) / 2);
    mMoreFilesView->SetLeft((top->Width() - mMoreFilesView->Width()) / 2);
    top->AddChild(mMoreFilesView);
}
