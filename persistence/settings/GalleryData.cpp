#include "persistence/settings/GalleryData.h"

#include "core/math/Math.h"
#include "core/reflection/PropertyDeclarations.h"
#include "core/types/InstanceFactory.h"
#include "core/types/TextCompare.h"
#include "persistence/engine/ColumnAttributes.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"

#include <algorithm>
#include <cmath>
#include <mutex>

using namespace Introspection;

namespace GD::Data {
const TypeInfo& CanvasSizeData::ClassInfo() {
    static const TypeInfo info("GD.Data.CanvasSizeData", &PrintSize::ClassInfo(), {{"table", kTable}}, {},
                               Factory<CanvasSizeData>());
    return info;
}

namespace {
double Front(const CanvasSizeData& size, double length) {
    const double bleed = EqualsIgnoringCase(size.ProductType, CanvasSizeData::kCanvasProduct)
                             ? std::max(2 * size.InnerBleed(), 2 * size.OuterBleed())
                             : 2 * size.OuterBleed();
    return length - bleed;
}
} // namespace

double CanvasSizeData::FrontWidth() const {
    return Front(*this, Width());
}
double CanvasSizeData::FrontHeight() const {
    return Front(*this, Height());
}
double CanvasSizeData::FrontWidthInches() const {
    return Math::ConvertUnits(FrontWidth(), Units(), Math::kInches, Dpi());
}
double CanvasSizeData::FrontHeightInches() const {
    return Math::ConvertUnits(FrontHeight(), Units(), Math::kInches, Dpi());
}

ProductPricing::ProductPricing() : ProductPricing(Guid()) {}

ProductPricing::ProductPricing(const Guid& productId) : PersistentObject(productId) {
    SetProjectDb(false);
}

const TypeInfo& ProductPricing::ClassInfo() {
    static const TypeInfo info("GD.Data.ProductPricing", &PersistentObject::ClassInfo(), {{"table", kTable}},
                               {Property("Tier1", &ProductPricing::Tier1, Column("Tier1")),
                                Property("Tier2", &ProductPricing::Tier2, Column("Tier2")),
                                Property("Tier3", &ProductPricing::Tier3, Column("Tier3"))},
                               Factory<ProductPricing>());
    return info;
}

WallTemplateData::WallTemplateData() : PersistentObject(Guid()) {}

WallTemplateData::WallTemplateData(std::shared_ptr<platform::Picture> backgroundImage,
                                   std::shared_ptr<platform::Picture> thumbnail, std::int32_t x1,
                                   std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                   std::int32_t segmentLength, double preferredAreaLeft,
                                   double preferredAreaRight, double preferredAreaTop,
                                   double preferredAreaBottom, const std::string& id)
    : PersistentObject(Guid(id)) {
    SetBackgroundImage(std::move(backgroundImage));
    SetThumbnail(std::move(thumbnail));
    SetSegment(x1, y1, x2, y2);
    SetSegmentLength(segmentLength);
    PreferredAreaLeft = preferredAreaLeft;
    PreferredAreaRight = preferredAreaRight;
    PreferredAreaTop = preferredAreaTop;
    PreferredAreaBottom = preferredAreaBottom;
}

const TypeInfo& WallTemplateData::ClassInfo() {
    static const TypeInfo info(
        "GD.Data.WallTemplateData", &PersistentObject::ClassInfo(), {{"table", kTable}},
        {Property(
             "BackgroundImage", &WallTemplateData::mBackgroundImage,
             {{"persist", "True"}, {"column", "BackgroundImage"}, {"lazy", "True"}, {"neverUpdate", "True"}}),
         Property("SegmentLength", &WallTemplateData::mSegmentLength, Column("SegmentLength")),
         Property("X1", &WallTemplateData::mX1, Column("X1")),
         Property("Y1", &WallTemplateData::mY1, Column("Y1")),
         Property("X2", &WallTemplateData::mX2, Column("X2")),
         Property("Y2", &WallTemplateData::mY2, Column("Y2")),
         Property("Units", &WallTemplateData::Units, Column("Units")),
         Property("PreferredAreaLeft", &WallTemplateData::PreferredAreaLeft, Column("PreferredLeft")),
         Property("PreferredAreaRight", &WallTemplateData::PreferredAreaRight, Column("PreferredRight")),
         Property("PreferredAreaTop", &WallTemplateData::PreferredAreaTop, Column("PreferredTop")),
         Property("PreferredAreaBottom", &WallTemplateData::PreferredAreaBottom, Column("PreferredBottom"))},
        Factory<WallTemplateData>());
    return info;
}

std::shared_ptr<platform::Picture> WallTemplateData::BackgroundImage() {
    if (!mBackgroundImage)
        mBackgroundImage = SettingsManager::Instance().LoadRoomFullImage(Id());
    return mBackgroundImage;
}

void WallTemplateData::SetBackgroundImage(std::shared_ptr<platform::Picture> picture) {
    mBackgroundImage = std::move(picture);
}

std::shared_ptr<platform::Picture> WallTemplateData::Thumbnail() {
    if (mThumbnail)
        return mThumbnail;
    const auto full = BackgroundImage();
    if (!full)
        return nullptr;
    const int shortSide = std::min(full->Width(), full->Height());
    const double scale = shortSide > 300 ? 300.0 / shortSide : 1.0;
    const int width = std::max(1, static_cast<int>(std::lround(full->Width() * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(full->Height() * scale)));
    mThumbnail = platform::Picture::Create(width, height, 32);
    mThumbnail->Graphics()->DrawPicture(*full, 0, 0, width, height, 0, 0, full->Width(), full->Height());
    return mThumbnail;
}

void WallTemplateData::SetThumbnail(std::shared_ptr<platform::Picture> picture) {
    mThumbnail = std::move(picture);
}

void WallTemplateData::SetSegmentLength(double value) {
    mSegmentLength = value;
}

void WallTemplateData::SetSegment(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    mX1 = x1;
    mY1 = y1;
    mX2 = x2;
    mY2 = y2;
}

LayoutFrameData::LayoutFrameData() : PersistentObject(Guid()) {
    SetProjectDb(false);
}

const TypeInfo& LayoutFrameData::ClassInfo() {
    static const TypeInfo info("GD.Data.LayoutFrameData", &PersistentObject::ClassInfo(), {{"table", kTable}},
                               {Property("GallerySavedLayoutId", &LayoutFrameData::GallerySavedLayoutId,
                                         ParentIdColumn("GallerySavedLayoutId")),
                                Property("Left", &LayoutFrameData::Left, Column("Left")),
                                Property("Top", &LayoutFrameData::Top, Column("Top")),
                                Property("Width", &LayoutFrameData::Width, Column("Width")),
                                Property("Height", &LayoutFrameData::Height, Column("Height"))},
                               Factory<LayoutFrameData>());
    return info;
}

LayoutTemplateData::LayoutTemplateData() : PersistentObject(Guid()) {
    SetProjectDb(false);
    RegisterClasses();
}

const TypeInfo& LayoutTemplateData::ClassInfo() {
    static const TypeInfo info(
        "GD.Data.LayoutTemplateData", &PersistentObject::ClassInfo(), {{"table", kTable}},
        {Property("Name", &LayoutTemplateData::Name, Column("Name")),
         Property("ItemIndex", &LayoutTemplateData::ItemIndex, Column("ItemIndex")),
         Property("LastUsed", &LayoutTemplateData::LastUsed, Column("LastUsed")),
         Property("Frames", &LayoutTemplateData::Frames,
                  {{"childTable", "GalleryFrameTemplate"}, {"parentIdColumn", "GallerySavedLayoutId"}})},
        Factory<LayoutTemplateData>());
    return info;
}

void RegisterClasses() {
    static std::once_flag once;
    std::call_once(once, [] { GlobalDefs::RegisterClass(LayoutFrameData::ClassInfo()); });
}

} // namespace GD::Data
