#include "gallery/pricing/ProductPricingTotalsPanel.h"

#include "core/drawing/IGraphicsContext.h"
#include "core/extensions/TextExtensions.h"
#include "core/types/FException.h"
#include "gallery/data/FrameData.h"
#include "gallery/data/WallData.h"
#include "gallery/pricing/EditProductPricingPanel.h"
#include "gallery/pricing/PricingDialogs.h"
#include "gallery/pricing/ProductPricingDataTemplate.h"
#include "persistence/settings/SettingsManager.h"
#include "ui/controls/FlatUIButton.h"
#include "ui/lists/FlatUIListBox.h"
#include "ui/widgets/FlatUILabel.h"

ProductPricingTotalsPanel::ProductPricingTotalsPanel(std::shared_ptr<GD::Data::WallData> wall,
                                                     std::shared_ptr<Company> lab, SettingsManager& settings)
    : mWall(std::move(wall)), mLab(std::move(lab)), mSettings(settings) {
    if (!mWall)
        throw FException("The pricing totals need a wall");
    SetWidth(kWidth);
    SetHeight(kHeight);
    SetClosesOnEscape(true);
    mCurrencySymbol = mSettings.GetCurrencySymbol();

    mProductList = std::make_shared<FlatUIListBox>();
    const int listTop = kPadding + 60;
    mProductList->Reposition({kPadding, listTop, kWidth - 2 * kPadding, kHeight - listTop - 140});
    mProductList->SetSelectionType(FlatUIListBox::SelectionKind::SelectionNone);
    AddOkButton([this](v7Controls::Button&) { RaiseCloseRequest(); }, kOkButtonText);

    mSummaryLine = std::make_shared<FlatUILineControl>();
    mSummaryLine->SetBackColor(0x000000);
    mSummaryLine->Reposition({kPadding, kHeight - 140, kWidth - 2 * kPadding, 5});

    mTotalTextLabel = std::make_shared<FlatUILabel>(kTotalLabel, 12, "");
    mTotalTextLabel->SetBold(true);
    mTotalTextLabel->SetTextColor(0x000000);
    mTotalTextLabel->Reposition({kWidth - 170, mSummaryLine->Bottom() + 10, 100, 20});

    mTotalAmountLabel = std::make_shared<FlatUILabel>("$0.00", 12, "");
    mTotalAmountLabel->SetBold(true);
    mTotalAmountLabel->SetTextColor(0x000000);
    mTotalAmountLabel->Reposition({kWidth - 100, mSummaryLine->Bottom() + 10, 100, 20});

    mEditPricingButton = std::make_shared<FlatUIButton>(kEditPricingText);
    mEditPricingButton->Reposition({kPadding, kHeight - 60, 140, 20});
    mEditPricingButton->SetButtonStyle(FlatUIButton::Style::Link);
    mEditPricingButton->SetTextSize(12);
    mEditPricingButton->SetForeColor(0xE25F21);
    mEditPricingButton->SetDeriveLabelHoverColor(true);
    mEditPricingButton->Action().Add([this](FlatUIButton&) { EditPricingPressed(); });
    PopulateProductList();
}

void ProductPricingTotalsPanel::HandleOpen() {
    FlatUIDialogPanelBase::HandleOpen();
    SetHeader(AddHeader(kHeaderText, 15));
    AdoptChild(mProductList);
    AdoptChild(mSummaryLine);
    AdoptChild(mTotalTextLabel);
    AdoptChild(mTotalAmountLabel);
    AdoptChild(mEditPricingButton);
}

void ProductPricingTotalsPanel::PopulateProductList() {
    mProductList->Clear();
    for (const auto& frame : mWall->Children()) {
        if (!frame)
            continue;
        auto row = std::make_shared<ProductPricingDataTemplate>(frame, mCurrencySymbol, mSettings);
        row->PricingTierChanged().Add(
            [this](ProductPricingDataTemplate&, std::int32_t) { CalculateTotal(); });
        mProductList->Add(row);
    }
    CalculateTotal();
}

void ProductPricingTotalsPanel::CalculateTotal() {
    // Added in currency amounts, which are exact: a total of cents never drifts.
    Currency total;
    for (const auto& item : mProductList->Items())
        if (const auto* row = dynamic_cast<const ProductPricingDataTemplate*>(item.get()))
            total.tenThousandths += row->Price().tenThousandths;
    mTotal = total;
    mTotalAmountLabel->SetText(Extensions::FormatCurrency(mTotal, mCurrencySymbol));
    mTotalAmountLabel->Invalidate();
}

void ProductPricingTotalsPanel::EditPricingPressed() {
    const auto editor = std::make_shared<EditProductPricingPanel>(mLab, mSettings);
    if (!PricingDialogs::Show(editor))
        return;
    mCurrencySymbol = editor->CurrencySymbol();
    PopulateProductList();
    Invalidate();
}

void ProductPricingTotalsPanel::Event_PanelPaint(IGraphicsContext& g) {
    g.SetForeColor(0xFFFFFF);
    g.FillRect(kPadding, mProductList->Top(), mProductList->Width(),
               mEditPricingButton->Top() - mProductList->Top() - 5);
}
