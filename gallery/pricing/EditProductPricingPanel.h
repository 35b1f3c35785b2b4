#pragma once
// The photographer's own client prices for the labs' wall-art products: a lab (of those selling
// canvas, metal, wood or acrylic prints), one of the product types it sells, and its products of
// that type as rows of three price tiers, narrowed by a search of their names (letter case
// ignored). Up and Down move to the same price field in the next shown row, Tab runs through a
// row's fields and on to the next shown row. The currency symbol, shared by all labs, is edited
// beside them.
//
// The search narrows the rows as it is typed. A price still being typed is confirmed before the
// rows are filtered again and before Save or Cancel, so none is lost with a row the search hides.
// Save stores the changed price records of the lab on display (each in a transaction of its own)
// and a symbol changed in more than letter case, then closes with Result telling whether anything
// was stored; a price that is refused keeps the editor open. Cancel closes storing nothing, after
// asking whether to save when prices were changed. Changing the lab drops the unsaved prices of the
// previous one; changing the type keeps them, and Save stores the changes of every type.
//
// Made with std::make_shared; main thread only.
#include "ui/dialogs/FlatUIDialogPanelBase.h"

#include <memory>
#include <string>
#include <vector>

class Company;
class EditProductPricingDataTemplate;
class FlatUIControl;
class FlatUIDropDownControl;
class FlatUILabel;
class FlatUIListBox;
class FlatUITextField;
class SettingsManager;
namespace GD::Data {
class CanvasProductSummary;
}

class EditProductPricingPanel : public FlatUIDialogPanelBase {
public:
    using ProductArray = std::vector<std::shared_ptr<GD::Data::CanvasProductSummary>>;

    inline static constexpr const char* CancelButtonText = "Cancel";
    inline static constexpr const char* SaveButtonText = "Save";
    inline static constexpr const char* kAcrylicPrint = "Acrylic Print";
    inline static constexpr const char* kCanvas = "Canvas";
    inline static constexpr const char* kCurrencySymbolLabel = "Currency Symbol";
    inline static constexpr const char* kFilter = "Search";
    inline static constexpr const char* kHeaderText = "Edit Pricing";
    inline static constexpr const char* kLab = "Lab";
    inline static constexpr const char* kMetalPrint = "Metal Print";
    inline static constexpr const char* kWoodPrint = "Wood Print";
    inline static constexpr const char* CanvasPrintParam = "CANVAS";
    inline static constexpr const char* MetalPrintParam = "METALPRINT";
    inline static constexpr const char* WoodPrintParam = "WOODPRINT";
    inline static constexpr const char* AcrylicPrintParam = "ACRYLICPRINT";
    inline static constexpr const char* kCurrencySymbolPreference = "CurrencySymbol";
    inline static constexpr const char* kUnsavedPrices =
        "You have changed prices that are not saved yet. Do you want to save them?";
    inline static constexpr const char* kSaveChanges = "Save";
    inline static constexpr const char* kDiscardChanges = "Don't Save";
    inline static constexpr const char* kKeepEditing = "Cancel";
    static constexpr int kWidth = 600;
    static constexpr int kHeight = 500;

    // `lab` (may be nothing) is shown first when it is offered; else the first lab by name.
    EditProductPricingPanel(std::shared_ptr<Company> lab, SettingsManager& settings);

    const std::shared_ptr<Company>& Lab() const { return mLab; }
    const std::vector<std::shared_ptr<Company>>& Companies() const { return mCompanies; }
    const std::string& ActiveProductParam() const { return mActiveProductParam; }
    const ProductArray& ActiveProductList() const { return mActiveProductList; }
    const std::string& CurrencySymbol() const { return mCurrencySymbol; }
    bool PricingChanged() const { return mPricingChanged; }
    // The rows in list order, shown or hidden by the search.
    std::vector<std::shared_ptr<EditProductPricingDataTemplate>> Rows() const;
    const std::shared_ptr<EditProductPricingDataTemplate>& FocusedProduct() const { return mFocusedProduct; }

    const std::shared_ptr<FlatUIDropDownControl>& CompanyDropDown() const { return mCompanyDropDown; }
    const std::shared_ptr<FlatUIDropDownControl>& ProductTypeDropDown() const { return mProductTypeDropDown; }
    const std::shared_ptr<FlatUITextField>& FilterTextBox() const { return mFilterTextBox; }
    const std::shared_ptr<FlatUITextField>& CurrencySymbolTextBox() const { return mCurrencySymbolTextBox; }
    const std::shared_ptr<FlatUIListBox>& ProductListControl() const { return mProductListControl; }

    // The search: whether a row is shown.
    bool ProductListFilterFunction(FlatUIControl& item) const;
    void HandleFilterChanged();
    void HandleCurrencyChanged(const std::string& text);
    void MoveUp();
    void MoveDown();
    // Confirms the prices still being typed and stores what changed; true once done, false when a
    // typed price was refused (a failing store raises).
    bool Save();
    // Whether a price or the symbol was changed and not stored.
    bool HasUnsavedChanges() const;
    void SaveButtonPressed();
    void CancelButtonPressed();

protected:
    void HandleOpen() override;
    bool Event_KeyDown(const KeyEvent& e) override;

private:
    void PopulateCompanies();
    void HandleCompanyChanged(const std::shared_ptr<FlatUIControl>& row);
    void HandleProductTypeChanged(const std::shared_ptr<FlatUIControl>& row);
    void PopulateProductList(const ProductArray& products);
    void HandleProductBeginEdit(EditProductPricingDataTemplate& row);
    void ResetFilter();
    // Confirms every row's price fields; false when one was refused.
    bool CommitRows();
    // Moves to the next shown row from the focused one, by `step` (1 down, -1 up).
    void Move(int step);

    SettingsManager& mSettings;
    std::shared_ptr<Company> mLab;
    std::vector<std::shared_ptr<Company>> mCompanies;
    ProductArray mCanvasProducts;
    ProductArray mMetalProducts;
    ProductArray mWoodProducts;
    ProductArray mAcrylicProducts;
    ProductArray mActiveProductList;
    const ProductArray* mShownArray = nullptr;
    std::string mActiveProductParam;
    std::string mCurrencySymbol = "$";
    std::shared_ptr<EditProductPricingDataTemplate> mFocusedProduct;
    bool mPricingChanged = false;
    std::shared_ptr<FlatUILabel> mLabLabel;
    std::shared_ptr<FlatUILabel> mFilterLabel;
    std::shared_ptr<FlatUILabel> mCurrencyLabel;
    std::shared_ptr<FlatUIDropDownControl> mCompanyDropDown;
    std::shared_ptr<FlatUIDropDownControl> mProductTypeDropDown;
    std::shared_ptr<FlatUITextField> mFilterTextBox;
    std::shared_ptr<FlatUITextField> mCurrencySymbolTextBox;
    std::shared_ptr<FlatUIListBox> mProductListControl;
};
