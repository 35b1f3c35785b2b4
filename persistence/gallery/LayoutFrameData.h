#pragma once
// One rectangle of a saved wall layout: where a frame hung on the wall the layout was saved from
// (inches from the wall's left and top edges) and the front size of its product (inches). Kept in
// the application database, so every project of the user shares it.
#include "persistence/engine/PersistentObject.h"

namespace GD::Data {

class LayoutFrameData : public PersistentObject {
public:
    inline static constexpr const char* kTable = "GalleryFrameTemplate";

    explicit LayoutFrameData(
        PersistenceManager& engine); // a new Id, in the application database, all values 0

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }

    // The layout that owns the rectangle; the empty Id until it is given one.
    Guid LayoutTemplateId{true};
    double Left = 0.0;
    double Top = 0.0;
    double Width = 0.0;
    double Height = 0.0;
};

} // namespace GD::Data
