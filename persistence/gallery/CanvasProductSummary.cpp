#include "persistence/gallery/CanvasProductSummary.h"

#include "persistence/gallery/CanvasSizeData.h"
#include "persistence/gallery/ProductPricing.h"
#include "persistence/settings/SettingsManager.h"

namespace GD::Data {

CanvasProductSummary::CanvasProductSummary(std::shared_ptr<CanvasSizeData> product)
    : Product(std::move(product)) {}

CanvasProductSummary::CanvasProductSummary(std::shared_ptr<CanvasSizeData> product,
                                           std::shared_ptr<ProductPricing> pricing)
    : Product(std::move(product)), Pricing(std::move(pricing)) {}

std::shared_ptr<ProductPricing> CanvasProductSummary::GetProductPricing(SettingsManager& settings) {
    Pricing = settings.GetProductPricing(Product->Id());
    return Pricing;
}

const Guid& CanvasProductSummary::Id() const {
    return Product->Id();
}

const std::string& CanvasProductSummary::Name() const {
    return Product->Name;
}

} // namespace GD::Data
