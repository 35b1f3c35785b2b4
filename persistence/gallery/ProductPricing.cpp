#include "persistence/gallery/ProductPricing.h"

#include "core/reflection/PropertyDeclarations.h"
#include "core/types/InstanceFactory.h"
#include "persistence/engine/ColumnAttributes.h"

namespace GD::Data {

ProductPricing::ProductPricing(PersistenceManager& engine) : ProductPricing(engine, Guid()) {}

ProductPricing::ProductPricing(PersistenceManager& engine, const Guid& productId)
    : PersistentObject(engine, productId) {
    SetProjectDb(false);
}

const Introspection::TypeInfo& ProductPricing::ClassInfo() {
    using namespace Introspection;
    static const TypeInfo info("GD.Data.ProductPricing", &PersistentObject::ClassInfo(), {{"table", kTable}},
                               {Property("Tier1", &ProductPricing::Tier1, Column("Tier1")),
                                Property("Tier2", &ProductPricing::Tier2, Column("Tier2")),
                                Property("Tier3", &ProductPricing::Tier3, Column("Tier3"))},
                               StoredFactory<ProductPricing>());
    return info;
}

} // namespace GD::Data
