#include "persistence/settings/PrintSize.h"

#include "core/log/AppLog.h"
#include "core/reflection/PropertyDeclarations.h"
#include "core/types/TextCompare.h"
#include "persistence/engine/ColumnAttributes.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/JSONItem.h"
#include "platform/Numbers.h"

using namespace Introspection;
using platform::JSONItem;

namespace {

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n\f\v");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n\f\v");
    return text.substr(first, last - first + 1);
}

} // namespace

PrintSize::PrintSize(PersistenceManager& engine) : PrintSize(engine, Guid()) {}

PrintSize::PrintSize(PersistenceManager& engine, const Guid& id) : PersistentObject(engine, id) {
    SetProjectDb(false);
}

PrintSize::PrintSize(StoredNowhere nowhere) : PersistentObject(nowhere) {
    SetProjectDb(false);
}

const TypeInfo& PrintSize::ClassInfo() {
    static const TypeInfo info(
        "PrintSize", &PersistentObject::ClassInfo(), {{"table", kTable}},
        {Property("Active", &PrintSize::Active, Column("Active")),
         Property("ColorSpace", &PrintSize::ColorSpace, Column("ColorSpace")),
         Property("Description", &PrintSize::Description, Column("Description")),
         Property("Direct", &PrintSize::Direct, Column("Direct")),
         Property("Dpi", &PrintSize::Dpi, &PrintSize::SetDpi, Column("Dpi")),
         Property("ExportAsSplits", &PrintSize::ExportAsSplits, &PrintSize::SetExportAsSplits,
                  Column("ExportAsSplits")),
         Property("FileUrl", &PrintSize::FileUrl, Column("FileUrl")),
         Property("GroupTag", &PrintSize::GroupTag, Column("GroupTag")),
         Property("Height", &PrintSize::Height, &PrintSize::SetHeight, Column("Height")),
         Property("InnerBleed", &PrintSize::mInnerBleed, Column("InnerBleed")),
         Property("LastModified", &PrintSize::LastModified, Column("LastModified")),
         Property("MaxPages", &PrintSize::MaxPages, Column("MaxPages")),
         Property("MinPages", &PrintSize::MinPages, Column("MinPages")),
         Property("Name", &PrintSize::Name, Column("Name")),
         Property("OuterBleed", &PrintSize::mOuterBleed, Column("OuterBleed")),
         EnumProperty("PrintType", &PrintSize::PrintType, "GlobalDefs.EnumPrintType", Column("PrintType")),
         Property("ProductType", &PrintSize::ProductType, Column("ProductType")),
         Property("Rotation", &PrintSize::Rotation, Column("Rotation")),
         Property("SingleFirstLast", &PrintSize::SingleFirstLast, Column("SingleFirstLast")),
         Property("SingleHeight", &PrintSize::SingleHeight, Column("SingleHeight")),
         Property("SingleWidth", &PrintSize::SingleWidth, Column("SingleWidth")),
         Property("ThumbUrl", &PrintSize::ThumbUrl, Column("ThumbUrl")),
         Property("Units", &PrintSize::Units, &PrintSize::SetUnits, Column("Units")),
         Property("VendorId", &PrintSize::VendorId, Column("VendorId")),
         Property("Width", &PrintSize::Width, &PrintSize::SetWidth, Column("Width"))},
        StoredFactory<PrintSize>());
    return info;
}

std::int32_t PrintSize::ConvertValueToPixels(double value, std::int32_t fallback) {
    SetUnits(Trimmed(mUnits));
    // Every step in double precision, one operation at a time, then the fraction dropped.
    if (EqualsIgnoringCase(mUnits, "pixels"))
        return platform::TruncateToInt32(value);
    if (EqualsIgnoringCase(mUnits, "Inches"))
        return platform::TruncateToInt32(value * mDpi);
    if (EqualsIgnoringCase(mUnits, "Millimeters") || EqualsIgnoringCase(mUnits, "MM"))
        return platform::TruncateToInt32(value * mDpi / 25.4);
    if (EqualsIgnoringCase(mUnits, "Points"))
        return platform::TruncateToInt32(value * mDpi / 72);
    if (value == 0)
        return 0;
    AppLog::Error(this, "Unrecognized print size unit '" + mUnits + "'");
    return fallback;
}

void PrintSize::CalculatePixelWidth() {
    mPixelWidth = ConvertValueToPixels(mWidth, 2000);
}

void PrintSize::CalculatePixelHeight() {
    mPixelHeight = ConvertValueToPixels(mHeight, 1000);
}

std::int32_t PrintSize::GetSinglePixelWidth() {
    return ConvertValueToPixels(SingleWidth, 1000);
}

std::int32_t PrintSize::GetSinglePixelHeight() {
    return ConvertValueToPixels(SingleHeight, 1000);
}

std::string PrintSize::GetShortUnits() const {
    if (EqualsIgnoringCase(mUnits, "pixels"))
        return "px";
    if (EqualsIgnoringCase(mUnits, "inches"))
        return "in";
    if (EqualsIgnoringCase(mUnits, "millimeters"))
        return "mm";
    return mUnits;
}

std::int32_t PrintSize::Increment(SettingsManager& settings) {
    if (mIncrement == -1)
        mIncrement = settings.GetIncrement(Id());
    return mIncrement;
}

void PrintSize::SetDpi(std::int32_t value) {
    mDpi = value;
    if (!mUnits.empty()) {
        CalculatePixelWidth();
        CalculatePixelHeight();
    }
}

void PrintSize::SetHeight(double value) {
    mHeight = value;
    CalculatePixelHeight();
}

void PrintSize::SetWidth(double value) {
    mWidth = value;
    CalculatePixelWidth();
}

void PrintSize::SetUnits(const std::string& value) {
    if (EqualsIgnoringCase(value, mUnits))
        return;
    mUnits = value;
    if (!mUnits.empty()) {
        CalculatePixelWidth();
        CalculatePixelHeight();
    }
}

bool PrintSize::IsWindowed(const PrintSize* pageSize) const {
    if (!pageSize || !Direct || pageSize->mDpi <= 0)
        return false;
    const double coverHeight =
        mPixelHeight != 0 && mDpi != 0 ? static_cast<double>(mPixelHeight) / mDpi : 0.0;
    const double coverWidth = mPixelWidth != 0 && mDpi != 0 ? static_cast<double>(mPixelWidth) / mDpi : 0.0;
    const double bookHeight = static_cast<double>(pageSize->mPixelHeight) / pageSize->mDpi;
    const double spreadWidth = static_cast<double>(pageSize->mPixelWidth) / pageSize->mDpi;
    return (coverHeight == 0 || coverHeight < bookHeight * 0.85) &&
           (coverWidth == 0 || coverWidth < spreadWidth * 0.425);
}

std::int32_t PrintSize::BlockHeight(const PrintSize& pageSize) const {
    std::int32_t h = platform::TruncateToInt32(pageSize.mPixelHeight + pageSize.mDpi / 4.0);
    if (mDpi > 0)
        h = platform::TruncateToInt32(static_cast<double>(h) / pageSize.mDpi * mDpi);
    return h;
}

std::int32_t PrintSize::BookHeight(const PrintSize* pageSize) const {
    if (!IsWindowed(pageSize))
        return mPixelHeight;
    return BlockHeight(*pageSize);
}

std::int32_t PrintSize::BookWidth(const PrintSize* pageSize) const {
    // A page size without a resolution has no book block to measure.
    if (!pageSize || pageSize->mDpi <= 0)
        return mPixelWidth;
    std::int32_t w = platform::TruncateToInt32(pageSize->mPixelWidth / 2.0 + pageSize->mDpi / 4.0);
    if (mDpi > 0)
        w = platform::TruncateToInt32(static_cast<double>(w) / pageSize->mDpi * mDpi);
    const std::int32_t h = BlockHeight(*pageSize);
    if (h == 0)
        return w;
    // The product of two pixel counts can pass the 32-bit range of large sizes.
    const std::int64_t p = static_cast<std::int64_t>(w) * BookHeight(pageSize);
    return platform::TruncateToInt32(static_cast<double>(p / h));
}

JSONItem PrintSize::ToJsonItem() const {
    JSONItem item = JSONItem::MakeObject();
    item.SetValue("Id", Id().GuidString());
    item.SetValue("ColorSpace", ColorSpace);
    item.SetValue("CompanyId", VendorId.GuidString());
    item.SetValue("Dpi", mDpi);
    item.SetValue("Height", mHeight);
    item.SetValue("InnerBleed", mInnerBleed);
    item.SetValue("Name", Name);
    item.SetValue("OuterBleed", mOuterBleed);
    item.SetValue("PrintType", static_cast<std::int32_t>(PrintType));
    item.SetValue("SingleFirstLast", SingleFirstLast);
    item.SetValue("SingleHeight", SingleHeight);
    item.SetValue("SingleWidth", SingleWidth);
    item.SetValue("Units", mUnits);
    item.SetValue("Width", mWidth);
    item.SetValue("Direct", Direct);
    item.SetValue("GroupTag", GroupTag);
    item.SetValue("MinPages", MinPages);
    item.SetValue("MaxPages", MaxPages);
    item.SetValue("ExportAsSplits", mExportAsSplits);
    return item;
}

void PrintSize::FromJsonItem(const JSONItem& item) {
    SetId(Guid(item.Value("Id").ToText()));
    ColorSpace = item.Value("ColorSpace").ToText();
    VendorId = Guid(item.Value("CompanyId").ToText());
    SetDpi(item.Value("Dpi").ToInt32());
    SetHeight(item.Value("Height").ToDouble());
    SetInnerBleed(item.Value("InnerBleed").ToDouble());
    // Older copies carry the name under "OuterBleed" and no bleed at all.
    const JSONItem& outer = item.Value("OuterBleed");
    if (const JSONItem* name = item.Find("Name")) {
        Name = name->ToText();
        SetOuterBleed(outer.ToDouble());
    } else if (outer.GetKind() == JSONItem::Kind::Text) {
        Name = outer.ToText();
    } else {
        SetOuterBleed(outer.ToDouble());
    }
    PrintType = static_cast<GlobalDefs::EnumPrintType>(item.Value("PrintType").ToInt32());
    SingleFirstLast = item.Value("SingleFirstLast").ToBoolean();
    SingleHeight = item.Value("SingleHeight").ToDouble();
    SingleWidth = item.Value("SingleWidth").ToDouble();
    SetUnits(item.Value("Units").ToText());
    SetWidth(item.Value("Width").ToDouble());
    const JSONItem* direct = item.Find("Direct");
    Direct = direct ? direct->ToBoolean() : false;
    const JSONItem* groupTag = item.Find("GroupTag");
    GroupTag = groupTag ? groupTag->ToText() : std::string();
    const JSONItem* minPages = item.Find("MinPages");
    MinPages = minPages ? minPages->ToInt32() : 0;
    const JSONItem* maxPages = item.Find("MaxPages");
    MaxPages = maxPages ? maxPages->ToInt32() : 0;
    const JSONItem* splits = item.Find("ExportAsSplits");
    SetExportAsSplits(splits ? splits->ToBoolean() : false);
}
