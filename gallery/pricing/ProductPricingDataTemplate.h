#pragma once
// One framed piece of a wall in the client pricing totals: the name of the product it is printed
// as, the file name of its first photograph with a "..." button that lists them all, the price
// tier it is sold at (a drop-down of the product's three prices) and a round badge in the tier's
// colour with its number. The row's value is its product's price at the frame's tier.
//
// A frame whose tier is not 2 or 3 is sold at tier 1, and the row sets it so once, when it is
// made. A frame whose size the catalogue no longer has is shown as "Not Found" priced at zero.
// Picking a tier changes the frame in memory only and raises PricingTierChanged; opening the row
// raises nothing.
//
// Made with std::make_shared; main thread only.
#include "core/types/Currency.h"
#include "ui/lists/FlatUIControl.h"

#include <memory>
#include <string>
#include <vector>

class FlatUIButton;
class FlatUIDropDownControl;
class FlatUILabel;
class Image;
class ImagesPanel;
class SettingsManager;
namespace GD::Data {
class CanvasProductSummary;
class FrameData;
} // namespace GD::Data

class ProductPricingDataTemplate : public FlatUIControl {
public:
    static constexpr int kHeight = 30;
    static constexpr platform::Colour kTier1Color = 0xCC6633;
    static constexpr platform::Colour kTier2Color = 0xC0C0C0;
    static constexpr platform::Colour kTier3Color = 0xFFD700;

    // `frame` must not be null.
    ProductPricingDataTemplate(std::shared_ptr<GD::Data::FrameData> frame, std::string currencySymbol,
                               SettingsManager& settings);
    ~ProductPricingDataTemplate() override;

    const std::shared_ptr<GD::Data::FrameData>& Frame() const { return mFrame; }
    const std::shared_ptr<GD::Data::CanvasProductSummary>& Product() const { return mProduct; }
    const std::string& CurrencySymbol() const { return mCurrencySymbol; }
    // The photographs on the frame, in the order of its zones and their image frames.
    const std::vector<std::shared_ptr<Image>>& Images() const { return mImages; }

    // The price at the frame's tier, exactly; as a Double; and as shown ("$12.50").
    Currency Price() const;
    double Value() const { return Price().ToDouble(); }
    std::string FormattedValue() const { return FormatCurrency(Price()); }
    std::string FormatCurrency(Currency value) const;

    // Picks the tier (1 to 3) as the drop-down does: the frame takes it, the row repaints and
    // PricingTierChanged is raised.
    void HandlePricingTierChanged(std::int32_t tier);
    // The "..." button: a list of the photographs, centred over the whole dialog.
    void MoreFilesClicked();

    Delegates<ProductPricingDataTemplate&, std::int32_t>& PricingTierChanged() { return mPricingTierChanged; }

    // Nothing until the row opens (the file label and button only for a frame with photographs).
    const std::shared_ptr<FlatUILabel>& NameLabel() const { return mNameLabel; }
    const std::shared_ptr<FlatUILabel>& FileLabel() const { return mFileLabel; }
    const std::shared_ptr<FlatUIButton>& MoreFilesButton() const { return mMoreFilesButton; }
    const std::shared_ptr<FlatUIDropDownControl>& PriceDropDown() const { return mPriceDropDown; }
    const std::shared_ptr<ImagesPanel>& MoreFilesView() const { return mMoreFilesView; }

protected:
    void Event_Open() override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;

private:
    std::vector<std::shared_ptr<Image>> GetImages() const;

    std::shared_ptr<GD::Data::FrameData> mFrame;
    std::shared_ptr<GD::Data::CanvasProductSummary> mProduct;
    std::string mCurrencySymbol = "$";
    std::vector<std::shared_ptr<Image>> mImages;
    std::shared_ptr<FlatUILabel> mNameLabel;
    std::shared_ptr<FlatUILabel> mFileLabel;
    std::shared_ptr<FlatUIButton> mMoreFilesButton;
    std::shared_ptr<FlatUIDropDownControl> mPriceDropDown;
    std::shared_ptr<ImagesPanel> mMoreFilesView;
    Delegates<ProductPricingDataTemplate&, std::int32_t> mPricingTierChanged;
};
