#include "gallery/pricing/EditProductPricingPanel.h"

#include "core/log/AppLog.h"
#include "core/reflection/Variant.h"
#include "core/types/TextCompare.h"
#include "gallery/pricing/EditProductPricingDataTemplate.h"
#include "persistence/gallery/CanvasProductSummary.h"
#include "persistence/gallery/ProductPricing.h"
#include "persistence/settings/CatalogueRecords.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Dialogs.h"
#include "ui/core/FlatUIEvents.h"
#include "ui/lists/FlatUIDropDownControl.h"
#include "ui/lists/FlatUIListBox.h"
#include "ui/lists/FlatUITextDataTemplate.h"
#include "ui/styled/CapsuleButton.h"
#include "ui/widgets/FlatUILabel.h"
#include "ui/widgets/FlatUITextField.h"

namespace {

std::shared_ptr<FlatUILabel> PanelLabel(const std::string& text, const platform::Rect& at) {
    auto label = std::make_shared<FlatUILabel>(text, 12, "");
    label->SetTextColor(0x000000);
    label->Reposition(at);
    return label;
}

std::shared_ptr<FlatUITextDataTemplate> ChoiceRow(const std::string& text, std::any tag) {
    auto row = std::make_shared<FlatUITextDataTemplate>(text);
    row->SetIndentation(5);
    row->SetTag(std::move(tag));
    return row;
}

} // namespace

EditProductPricingPanel::EditProductPricingPanel(std::shared_ptr<Company> lab, SettingsManager& settings)
    : mSettings(settings), mLab(std::move(lab)) {
    SetHeight(kHeight);
    SetWidth(kWidth);
    mCompanies = mSettings.GetCanvasPrintCompanies(false);
    SetBackColor(0x40000000);
    mCurrencySymbol = mSettings.GetCurrencySymbol();
    AddOkButton([this](v7Controls::Button&) { SaveButtonPressed(); }, SaveButtonText)->SetWidth(100);
    AddCancelButton([this](v7Controls::Button&) { CancelButtonPressed(); }, CancelButtonText)->SetWidth(100);

    mFilterLabel = PanelLabel(kFilter, {20, 110, 50, 20});
    mFilterTextBox = std::make_shared<FlatUITextField>(false);
    mFilterTextBox->Reposition({mFilterLabel->Right() + 5, 110, 260, 20});
    mFilterTextBox->SetLiveUpdate(true);
    mFilterTextBox->TextChanged().Add(
        [this](FlatUITextField&, const std::string&) { HandleFilterChanged(); });

    mCurrencyLabel = PanelLabel(kCurrencySymbolLabel, {kWidth - 220, 110, 110, 20});
    mCurrencySymbolTextBox = std::make_shared<FlatUITextField>(false);
    mCurrencySymbolTextBox->Reposition({mCurrencyLabel->Right() + 10, mCurrencyLabel->Top(), 80, 20});
    mCurrencySymbolTextBox->SetText(mCurrencySymbol);
    mCurrencySymbolTextBox->SetTextSize(14);
    mCurrencySymbolTextBox->TextChanged().Add(
        [this](FlatUITextField&, const std::string& text) { HandleCurrencyChanged(text); });

    mProductListControl = std::make_shared<FlatUIListBox>();
    const int listTop = mCurrencyLabel->Bottom() + 10;
    mProductListControl->Reposition({20, listTop, kWidth - 40, kHeight - listTop - 60});
    mProductListControl->SetSelectionType(FlatUIListBox::SelectionKind::SelectionNone);
    mProductListControl->SetFilter([this](FlatUIControl& item) { return ProductListFilterFunction(item); });
    mProductListControl->SetBackColor(0xFFFFFF);

    mProductTypeDropDown = std::make_shared<FlatUIDropDownControl>();
    mProductTypeDropDown->Reposition({kWidth - 220, 80, 200, 20});
    mProductTypeDropDown->Change().Add(
        [this](FlatUIDropDownControl&, const std::shared_ptr<FlatUIControl>& row) {
            HandleProductTypeChanged(row);
        });

    mLabLabel = PanelLabel(kLab, {20, 80, 50, 20});
    mCompanyDropDown = std::make_shared<FlatUIDropDownControl>();
    mCompanyDropDown->Reposition({mLabLabel->Right() + 5, 80, 260, 20});
    mCompanyDropDown->Change().Add([this](FlatUIDropDownControl&, const std::shared_ptr<FlatUIControl>& row) {
        HandleCompanyChanged(row);
    });

    PopulateCompanies();
}

void EditProductPricingPanel::HandleOpen() {
    FlatUIDialogPanelBase::HandleOpen();
    SetHeader(AddHeader(kHeaderText, 15));
    for (const auto& child : std::initializer_list<std::shared_ptr<FlatUIObject>>{
             mFilterLabel, mFilterTextBox, mCurrencyLabel, mCurrencySymbolTextBox, mProductListControl,
             mProductTypeDropDown, mLabLabel, mCompanyDropDown})
        AdoptChild(child);
    mProductTypeDropDown->SetSelection(0);
}

std::vector<std::shared_ptr<EditProductPricingDataTemplate>> EditProductPricingPanel::Rows() const {
    std::vector<std::shared_ptr<EditProductPricingDataTemplate>> rows;
    for (const auto& item : mProductListControl->Items())
        if (auto row = std::dynamic_pointer_cast<EditProductPricingDataTemplate>(item))
            rows.push_back(std::move(row));
    return rows;
}

// --- Labs and types -----------------------------------------------------------------------------

void EditProductPricingPanel::PopulateCompanies() {
    for (const auto& company : mCompanies) {
        auto row = ChoiceRow(company->Name, company);
        mCompanyDropDown->AddRow(row);
        if (mLab && mLab->Id() == company->Id()) {
            mLab = company;
            mCompanyDropDown->SetSelection(row);
        }
    }
    if (mCompanyDropDown->ListIndex() < 0 && mCompanyDropDown->Count() > 0)
        mCompanyDropDown->SetSelection(0);
}

void EditProductPricingPanel::HandleCompanyChanged(const std::shared_ptr<FlatUIControl>& row) {
    ResetFilter();
    const auto* company = row ? std::any_cast<std::shared_ptr<Company>>(&row->Tag()) : nullptr;
    if (!company || !*company)
        return;
    mLab = *company;
    // The unsaved prices of the previous lab go with its arrays.
    mCanvasProducts = mSettings.GetProductPricing(mLab->Id(), CanvasPrintParam);
    mMetalProducts = mSettings.GetProductPricing(mLab->Id(), MetalPrintParam);
    mWoodProducts = mSettings.GetProductPricing(mLab->Id(), WoodPrintParam);
    mAcrylicProducts = mSettings.GetProductPricing(mLab->Id(), AcrylicPrintParam);
    mShownArray = nullptr;
    mProductTypeDropDown->Clear();
    const std::pair<const char*, const ProductArray*> types[] = {{kCanvas, &mCanvasProducts},
                                                                 {kMetalPrint, &mMetalProducts},
                                                                 {kWoodPrint, &mWoodProducts},
                                                                 {kAcrylicPrint, &mAcrylicProducts}};
    const char* params[] = {CanvasPrintParam, MetalPrintParam, WoodPrintParam, AcrylicPrintParam};
    bool selected = false;
    for (std::size_t i = 0; i < std::size(types); ++i) {
        if (types[i].second->empty())
            continue;
        auto typeRow = ChoiceRow(types[i].first, std::string(params[i]));
        mProductTypeDropDown->AddRow(typeRow);
        if (!selected && mActiveProductParam == params[i]) {
            mProductTypeDropDown->SetSelection(typeRow);
            selected = true;
        }
    }
    if (!selected && mProductTypeDropDown->Count() > 0)
        mProductTypeDropDown->SetSelection(0);
    if (mProductTypeDropDown->Count() == 0) {
        mProductListControl->Clear();
        mActiveProductList.clear();
    }
    Invalidate();
}

void EditProductPricingPanel::HandleProductTypeChanged(const std::shared_ptr<FlatUIControl>& row) {
    ResetFilter();
    const auto* param = row ? std::any_cast<std::string>(&row->Tag()) : nullptr;
    mActiveProductParam = param ? *param : std::string();
    if (mActiveProductParam == WoodPrintParam)
        PopulateProductList(mWoodProducts);
    else if (mActiveProductParam == MetalPrintParam)
        PopulateProductList(mMetalProducts);
    else if (mActiveProductParam == AcrylicPrintParam)
        PopulateProductList(mAcrylicProducts);
    else
        PopulateProductList(mCanvasProducts);
    Invalidate();
}

void EditProductPricingPanel::PopulateProductList(const ProductArray& products) {
    if (mShownArray == &products)
        return;
    mShownArray = &products;
    mActiveProductList = products;
    mProductListControl->Clear();
    for (const auto& product : products) {
        if (!product || !product->Pricing)
            continue;
        auto row = std::make_shared<EditProductPricingDataTemplate>(product);
        row->BeginEdit().Add(
            [this](EditProductPricingDataTemplate& edited) { HandleProductBeginEdit(edited); });
        mProductListControl->Add(row);
    }
    mProductListControl->Sort(-1);
}

// --- Search and moving --------------------------------------------------------------------------

bool EditProductPricingPanel::ProductListFilterFunction(FlatUIControl& item) const {
    const auto& search = mFilterTextBox->Text();
    if (search.empty())
        return true;
    const auto* row = dynamic_cast<EditProductPricingDataTemplate*>(&item);
    return row && FindIgnoringCase(row->Product()->Name(), search) != std::string::npos;
}

void EditProductPricingPanel::HandleFilterChanged() {
    // Filtering lays the rows out anew: a price typed into one of them is taken first.
    CommitRows();
    mProductListControl->Refilter();
}

bool EditProductPricingPanel::CommitRows() {
    bool accepted = true;
    for (const auto& row : Rows())
        accepted = row->CommitEdits() && accepted;
    return accepted;
}

void EditProductPricingPanel::ResetFilter() {
    mFilterTextBox->SetText("");
}

void EditProductPricingPanel::HandleProductBeginEdit(EditProductPricingDataTemplate& row) {
    for (const auto& listed : Rows())
        if (listed.get() == &row) {
            mFocusedProduct = listed;
            mProductListControl->ScrollToItem(listed);
        }
}

void EditProductPricingPanel::Move(int step) {
    const auto rows = Rows();
    if (rows.size() < 2)
        return;
    int index = step > 0 ? 0 : static_cast<int>(rows.size()) - 1;
    std::int32_t field = 1;
    if (mFocusedProduct) {
        const auto found = std::find(rows.begin(), rows.end(), mFocusedProduct);
        index = found == rows.end() ? -1 : static_cast<int>(found - rows.begin());
        field = mFocusedProduct->FocusedField();
        // A focused row no longer listed: Down starts from the top, Up finds nothing above.
        if (index < 0 && step < 0)
            return;
    }
    for (int i = index + step; i >= 0 && i < static_cast<int>(rows.size()); i += step) {
        if (!ProductListFilterFunction(*rows[static_cast<std::size_t>(i)]))
            continue;
        mFocusedProduct = rows[static_cast<std::size_t>(i)];
        mProductListControl->ScrollToItem(mFocusedProduct);
        mFocusedProduct->Edit(field);
        return;
    }
}

void EditProductPricingPanel::MoveDown() {
    Move(1);
}

void EditProductPricingPanel::MoveUp() {
    Move(-1);
}

bool EditProductPricingPanel::Event_KeyDown(const KeyEvent& e) {
    AppLog::Info(this, e.Described());
    if (e.Named() == 30) {
        MoveUp();
        return true;
    }
    if (e.Named() == 31) {
        MoveDown();
        return true;
    }
    return false;
}

// --- Storing ------------------------------------------------------------------------------------

void EditProductPricingPanel::HandleCurrencyChanged(const std::string& text) {
    mCurrencySymbol = text;
}

bool EditProductPricingPanel::HasUnsavedChanges() const {
    if (!EqualsIgnoringCase(mSettings.GetCurrencySymbol(), mCurrencySymbol))
        return true;
    for (const auto* products : {&mCanvasProducts, &mMetalProducts, &mWoodProducts, &mAcrylicProducts})
        for (const auto& product : *products)
            if (product && product->Pricing && product->Pricing->Changed)
                return true;
    return false;
}

bool EditProductPricingPanel::Save() {
    if (!CommitRows())
        return false;
    mPricingChanged = false;
    if (!EqualsIgnoringCase(mSettings.GetCurrencySymbol(), mCurrencySymbol)) {
        mSettings.SetPreference(kCurrencySymbolPreference, Variant(mCurrencySymbol));
        mPricingChanged = true;
    }
    for (const auto* products : {&mCanvasProducts, &mMetalProducts, &mWoodProducts, &mAcrylicProducts})
        for (const auto& product : *products)
            if (product && product->Pricing && product->Pricing->Changed) {
                product->Pricing->Save(SaveFlags::None);
                product->Pricing->Changed = false;
                mPricingChanged = true;
            }
    return true;
}

void EditProductPricingPanel::SaveButtonPressed() {
    if (!Save())
        return;
    SetResult(mPricingChanged);
    RaiseCloseRequest();
}

void EditProductPricingPanel::CancelButtonPressed() {
    CommitRows();
    if (HasUnsavedChanges()) {
        const int answer =
            platform::Dialogs().Ask(kUnsavedPrices, {}, {kSaveChanges, kDiscardChanges, kKeepEditing});
        if (answer == 0) {
            SaveButtonPressed();
            return;
        }
        if (answer != 1)
            return;
    }
    RaiseCloseRequest();
}
