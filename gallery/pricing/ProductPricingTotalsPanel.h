#pragma once
// What the wall shown in the gallery costs the client: one row per framed piece with its
// product, its photographs and its price tier, and the sum of the chosen tier prices, added up
// exactly in currency amounts. A tier changed in a row changes the total at once. "Edit Pricing"
// opens the price editor for the gallery's lab; when it stored a change the rows are made again
// with the new prices and currency symbol. The panel reports nothing back to its opener.
//
// Made with std::make_shared; main thread only.
#include "core/types/Currency.h"
#include "ui/dialogs/FlatUIDialogPanelBase.h"

#include <memory>
#include <string>

class Company;
class FlatUIButton;
class FlatUILabel;
class FlatUILineControl;
class FlatUIListBox;
class ProductPricingDataTemplate;
class SettingsManager;
namespace GD::Data {
class WallData;
}

class ProductPricingTotalsPanel : public FlatUIDialogPanelBase {
public:
    inline static constexpr const char* kEditPricingText = "Edit Pricing";
    inline static constexpr const char* kHeaderText = "Product Totals";
    inline static constexpr const char* kTotalLabel = "Total";
    static constexpr int kWidth = 600;
    static constexpr int kHeight = 500;
    static constexpr int kPadding = 20;

    // `wall` must not be null; `lab` is the gallery's, whose prices the editor shows. `settings`
    // outlives the panel.
    ProductPricingTotalsPanel(std::shared_ptr<GD::Data::WallData> wall, std::shared_ptr<Company> lab,
                              SettingsManager& settings);

    const std::shared_ptr<GD::Data::WallData>& Wall() const { return mWall; }
    const std::string& CurrencySymbol() const { return mCurrencySymbol; }
    Currency Total() const { return mTotal; }
    const std::shared_ptr<FlatUIListBox>& ProductList() const { return mProductList; }
    const std::shared_ptr<FlatUILabel>& TotalAmountLabel() const { return mTotalAmountLabel; }

    // Rows for every frame of the wall, then the total.
    void PopulateProductList();
    // The sum of the rows' prices, shown as the symbol and the amount with two decimals.
    void CalculateTotal();
    // Opens the price editor; rebuilds the rows when it stored a change.
    void EditPricingPressed();

protected:
    void HandleOpen() override;
    void Event_PanelPaint(IGraphicsContext& g) override;

private:
    std::shared_ptr<GD::Data::WallData> mWall;
    std::shared_ptr<Company> mLab;
    SettingsManager& mSettings;
    std::string mCurrencySymbol = "$";
    Currency mTotal;
    std::shared_ptr<FlatUIListBox> mProductList;
    std::shared_ptr<FlatUILineControl> mSummaryLine;
    std::shared_ptr<FlatUILabel> mTotalTextLabel;
    std::shared_ptr<FlatUILabel> mTotalAmountLabel;
    std::shared_ptr<FlatUIButton> mEditPricingButton;
};
