#pragma once
// The photographer's three prices of one wall-art product, stored in the application database
// under the product's own Id (one record per product). Each frame of a wall picks one of the three
// tiers. A new record has all three at 0.
#include "core/types/Currency.h"
#include "persistence/engine/PersistentObject.h"

namespace GD::Data {

class ProductPricing : public PersistentObject {
public:
    inline static constexpr const char* kTable = "ProductPricing";

    explicit ProductPricing(PersistenceManager& engine); // a new Id
    ProductPricing(PersistenceManager& engine, const Guid& productId);

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }

    Currency Tier1;
    Currency Tier2;
    Currency Tier3;
    // Set by the price editor when a tier was edited; not stored.
    bool Changed = false;
};

} // namespace GD::Data
