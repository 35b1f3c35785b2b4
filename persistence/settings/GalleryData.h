#pragma once
// The gallery records the settings manager builds: wall-art sizes with their price tiers, room
// templates and saved wall layouts.
#include "core/reflection/Variant.h"
#include "core/types/Currency.h"
#include "core/types/Date.h"
#include "persistence/engine/PersistentObject.h"
#include "persistence/settings/PrintSize.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace GD::Data {

// A wall-art size: a catalogue print size.
class CanvasSizeData : public PrintSize {
public:
    inline static constexpr const char* kCanvasProduct = "CANVAS";

    CanvasSizeData() = default;

    // The face that hangs toward the room, in Units: the full size less the bleed wrapped round
    // or trimmed off (a canvas loses the larger of its two bleeds on each side, other products
    // their outer bleed). Not rounded; a bleed larger than the size gives a negative front.
    double FrontWidth() const;
    double FrontHeight() const;
    // The front in inches (a unit the conversion does not know leaves the value as it is).
    double FrontWidthInches() const;
    double FrontHeightInches() const;

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }
};

// The user's three prices of one wall-art product, stored under the product's own Id.
class ProductPricing : public PersistentObject {
public:
    inline static constexpr const char* kTable = "ProductPricing";

    ProductPricing(); // a new Id
    explicit ProductPricing(const Guid& productId);

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }

    Currency Tier1;
    Currency Tier2;
    Currency Tier3;
    bool Changed = false; // not stored
};

// One product of the price editor: a size with its prices.
class CanvasProductSummary {
public:
    CanvasProductSummary(std::shared_ptr<CanvasSizeData> size, std::shared_ptr<ProductPricing> pricing)
        : Product(std::move(size)), Pricing(std::move(pricing)) {}

    std::shared_ptr<CanvasSizeData> Product;
    std::shared_ptr<ProductPricing> Pricing;
};

// A room template: a picture of a wall with a scale segment of known real length and the area
// where frames may be placed, in fractions of the picture.
class WallTemplateData : public PersistentObject {
public:
    inline static constexpr const char* kTable = "GalleryWallTemplate";

    WallTemplateData(); // a new Id
    WallTemplateData(std::shared_ptr<platform::Picture> backgroundImage,
                     std::shared_ptr<platform::Picture> thumbnail, std::int32_t x1, std::int32_t y1,
                     std::int32_t x2, std::int32_t y2, std::int32_t segmentLength, double preferredAreaLeft,
                     double preferredAreaRight, double preferredAreaTop, double preferredAreaBottom,
                     const std::string& id);

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }

    // The full-size picture, loaded through the settings manager on first use.
    std::shared_ptr<platform::Picture> BackgroundImage();
    void SetBackgroundImage(std::shared_ptr<platform::Picture> picture);
    // Made from the full-size picture (300 pixels on its short side) when none was given.
    std::shared_ptr<platform::Picture> Thumbnail();
    void SetThumbnail(std::shared_ptr<platform::Picture> picture);
    // The picture held now, without loading one.
    const std::shared_ptr<platform::Picture>& HeldBackgroundImage() const { return mBackgroundImage; }
    const std::shared_ptr<platform::Picture>& HeldThumbnail() const { return mThumbnail; }

    double SegmentLength() const { return mSegmentLength; }
    void SetSegmentLength(double value);
    std::int32_t X1() const { return mX1; }
    std::int32_t Y1() const { return mY1; }
    std::int32_t X2() const { return mX2; }
    std::int32_t Y2() const { return mY2; }
    void SetSegment(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);

    std::string Units;
    double PreferredAreaLeft = 0.0;
    double PreferredAreaRight = 0.0;
    double PreferredAreaTop = 0.0;
    double PreferredAreaBottom = 0.0;

private:
    std::shared_ptr<platform::Picture> mBackgroundImage;
    std::shared_ptr<platform::Picture> mThumbnail;
    double mSegmentLength = 0.0;
    std::int32_t mX1 = 0;
    std::int32_t mY1 = 0;
    std::int32_t mX2 = 0;
    std::int32_t mY2 = 0;
};

// One frame rectangle of a saved wall layout.
class LayoutFrameData : public PersistentObject {
public:
    inline static constexpr const char* kTable = "GalleryFrameTemplate";

    LayoutFrameData();

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }

    std::string GallerySavedLayoutId;
    double Left = 0.0;
    double Top = 0.0;
    double Width = 0.0;
    double Height = 0.0;
};

// A saved wall layout with its frames.
class LayoutTemplateData : public PersistentObject {
public:
    inline static constexpr const char* kTable = "GallerySavedLayout";

    LayoutTemplateData(); // a new Id, in the application database

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }

    std::string Name;
    std::int32_t ItemIndex = 0;
    std::optional<Date> LastUsed;
    std::vector<std::shared_ptr<LayoutFrameData>> Frames;
};

// Makes the gallery's child classes known to the loader of object graphs.
void RegisterClasses();

} // namespace GD::Data
