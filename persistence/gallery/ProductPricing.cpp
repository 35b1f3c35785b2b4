#include "persistence/gallery/ProductPricing.h"

#include "core/reflection/PropertyDeclarations.h"
#include "core/types/InstanceFactory.h"
#include "persistence/engine/ColumnAttributes.h"

namespace GD::Data {

ProductPricing::ProductPricing() : ProductPricing(Guid()) {}

ProductPricing::ProductPricing(const Guid& productId) : PersistentObject(productId) {
    SetProjectDb(false);
}

const Introspection::TypeInfo& ProductPricing::ClassInfo() {
    using namespace Introspection;
    static const TypeInfo info("GD.Data.ProductPricing", &PersistentObject::ClassInfo(), {{"table", kTable}},
                               {Property("Tier1", &ProductPricing::Tier1, Column("Tier1")),
                                Property("Tier2", &ProductPricing::Tier2, Column("Tier2")),
                                Property("Tier3", &ProductPricing::Tier3, Column("Tier3"))},
                               Factory<ProductPricing>());
    return info;
}

} // namespace GD::Data
