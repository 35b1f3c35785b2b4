#pragma once
// One product line of a wall's order review or of the price list: a wall-art product, how many
// frames use it, whether it can still be ordered as it was designed, and the photographer's prices
// for it once they are loaded.
#include "core/types/Guid.h"

#include <cstdint>
#include <memory>
#include <string>

class SettingsManager;

namespace GD::Data {

class CanvasSizeData;
class ProductPricing;

class CanvasProductSummary {
public:
    // `product` must not be null. Without prices until GetProductPricing loads them.
    explicit CanvasProductSummary(std::shared_ptr<CanvasSizeData> product);
    CanvasProductSummary(std::shared_ptr<CanvasSizeData> product, std::shared_ptr<ProductPricing> pricing);

    // The product's stored prices, or new ones with every tier 0 when none are stored, read from
    // the application database; kept as Pricing and returned.
    std::shared_ptr<ProductPricing> GetProductPricing(SettingsManager& settings);

    // The product's Id and name.
    const Guid& Id() const;
    const std::string& Name() const;

    std::shared_ptr<CanvasSizeData> Product;
    std::shared_ptr<ProductPricing> Pricing;
    // Frames that use the product.
    std::int32_t Quantity = 0;
    // The catalogue still offers the product as it was designed.
    bool Valid = false;
};

} // namespace GD::Data
