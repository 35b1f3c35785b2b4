#pragma once
// One product of a print lab's catalogue: an album page size (a spread), a cover size, a cover
// material or a wall-art print. Lengths are in Units and convert to pixels at Dpi; the pixel
// sizes are kept current by the setters of Dpi, Units, Width and Height.
#include "core/types/Date.h"
#include "persistence/engine/PersistentObject.h"

#include <cstdint>
#include <optional>
#include <string>

class SettingsManager;
namespace platform {
class JSONItem;
}

namespace GlobalDefs {
// Stored and sent to the service unchanged; migrations give existing rows 1. Cover marks the
// cover size of an album.
enum class EnumPrintType : std::int32_t { Unspecified = 0, Standard = 1, Cover = 2 };
} // namespace GlobalDefs

class PrintSize : public PersistentObject {
public:
    inline static constexpr const char* kTable = "PrintSize";

    explicit PrintSize(PersistenceManager& engine); // a new random Id
    PrintSize(PersistenceManager& engine, const Guid& id);
    // A size stored nowhere: the service's, read to be compared with the catalogue's.
    explicit PrintSize(StoredNowhere nowhere);

    static const Introspection::TypeInfo& ClassInfo();
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }

    // A length in Units as whole pixels at Dpi (the fraction dropped). An unrecognised unit logs
    // an error and gives `fallback`, except for a zero length, which gives 0.
    std::int32_t ConvertValueToPixels(double value, std::int32_t fallback);
    void CalculatePixelWidth();
    void CalculatePixelHeight();
    std::int32_t GetSinglePixelWidth();
    std::int32_t GetSinglePixelHeight();
    // "px", "in" or "mm" for the three long names; any other unit unchanged.
    std::string GetShortUnits() const;

    // The album page increment of this size in the catalogue of `settings`, looked up once.
    std::int32_t Increment(SettingsManager& settings);

    // Called on a cover size with the album's page size (a spread): whether the cover is a
    // window onto the book block, and the book block's outer size in the cover's pixels.
    virtual bool IsWindowed(const PrintSize* pageSize) const;
    virtual std::int32_t BookHeight(const PrintSize* pageSize) const;
    virtual std::int32_t BookWidth(const PrintSize* pageSize) const;

    // The JSON form that projects keep of their album's page and cover sizes. FromJsonItem raises
    // platform::JSONException when a required member is missing.
    virtual platform::JSONItem ToJsonItem() const;
    virtual void FromJsonItem(const platform::JSONItem& item);

    std::int32_t Dpi() const { return mDpi; }
    void SetDpi(std::int32_t value);
    double Height() const { return mHeight; }
    void SetHeight(double value);
    double Width() const { return mWidth; }
    void SetWidth(double value);
    const std::string& Units() const { return mUnits; }
    void SetUnits(const std::string& value);
    double InnerBleed() const { return mInnerBleed; }
    void SetInnerBleed(double value) { mInnerBleed = value; }
    double OuterBleed() const { return mOuterBleed; }
    void SetOuterBleed(double value) { mOuterBleed = value; }
    bool ExportAsSplits() const { return mExportAsSplits; }
    void SetExportAsSplits(bool value) { mExportAsSplits = value; }
    std::int32_t PixelWidth() const { return mPixelWidth; }
    std::int32_t PixelHeight() const { return mPixelHeight; }

    bool Active = false;
    std::string ColorSpace;
    std::optional<Guid> CoverId; // in memory only
    std::string Description;
    bool Direct = false;
    std::string FileUrl;
    std::string GroupTag;
    std::optional<Date> LastModified;
    std::int32_t MaxPages = 0;
    std::int32_t MinPages = 0;
    std::string Name;
    GlobalDefs::EnumPrintType PrintType = GlobalDefs::EnumPrintType::Unspecified;
    std::string ProductType;
    std::int32_t Rotation = 0;
    bool SingleFirstLast = false;
    double SingleHeight = 0.0;
    double SingleWidth = 0.0;
    std::string ThumbUrl;
    Guid VendorId{true};

private:
    // The book block's height in the cover's pixels, without the windowed test.
    std::int32_t BlockHeight(const PrintSize& pageSize) const;

    std::int32_t mDpi = 300;
    bool mExportAsSplits = false;
    double mHeight = 5.0;
    std::int32_t mIncrement = -1;
    double mInnerBleed = 0.0;
    double mOuterBleed = 0.0;
    std::string mUnits = "Inches";
    double mWidth = 10.0;
    std::int32_t mPixelWidth = 0;
    std::int32_t mPixelHeight = 0;
};
