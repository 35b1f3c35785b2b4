#pragma once
// One product of the price editor: the product's name and its three client prices, each in a
// field of its own (Tab runs through them in tier order). A confirmed edit of a field (Return,
// leaving it changed, or the editor committing the rows) stores the price into the product's
// pricing record and marks the record changed; the row never saves it. The fields take only the
// keys a price is typed with (digits and a decimal mark) and the minus sign, so that a negative
// price typed reaches the refusal instead of losing its sign; a text that is no price (pasted,
// negative, more decimals than the currency has) is refused with a message that quotes it and
// says what a price is: the field shows the price it had again and nothing changes. An empty
// field is a price of 0.
//
// Made with std::make_shared; main thread only.
#include "core/types/Currency.h"
#include "core/types/IComparer.h"
#include "ui/lists/FlatUIControl.h"

#include <memory>
#include <optional>
#include <string>

class FlatUILabel;
class FlatUITextField;
namespace GD::Data {
class CanvasProductSummary;
}

class EditProductPricingDataTemplate : public FlatUIControl, public GlobalDefs::IComparer {
public:
    inline static constexpr const char* kTier = "Tier ";
    inline static constexpr const char* kTier1 = "1:";
    inline static constexpr const char* kTier2 = "2:";
    inline static constexpr const char* kTier3 = "3:";
    // {0}: the text refused.
    inline static constexpr const char* kNotAPrice = "\"{0}\" is not a price. Please enter an amount of 0 or "
                                                     "more, with at most two decimals, such as 219.50.";
    // The decimals a client price has.
    static constexpr int kPriceDecimals = 2;
    static constexpr int kHeight = 30;

    // `product` must not be null, and must carry its pricing.
    explicit EditProductPricingDataTemplate(std::shared_ptr<GD::Data::CanvasProductSummary> product);

    const std::shared_ptr<GD::Data::CanvasProductSummary>& Product() const { return mProduct; }
    // The tier of the price field that last took the focus; 1 before any did.
    std::int32_t FocusedField() const { return mFocusedField; }

    // Gives the focus to the field of that tier (1 for anything but 2 and 3).
    void Edit(std::int32_t tier);
    // A confirmed edit of the field's text; false when it was refused.
    bool HandlePriceUpdate(FlatUITextField& field, const std::string& text);
    // Confirms every field whose text is not the price its record holds (a field still being typed
    // in); false when one was refused.
    bool CommitEdits();
    // By product name as a file manager orders names (numbers by value, "12x8" before "12x18");
    // the field is not used.
    std::int32_t Compare(const GlobalDefs::IComparer& a, const GlobalDefs::IComparer& b,
                         std::int32_t field) const override;

    // A typed price: digits with at most one decimal mark (a point or a comma) and at most
    // kPriceDecimals decimals, blanks around. Empty text is 0; anything else (a minus sign
    // included) is no price.
    static std::optional<Currency> ParsePrice(const std::string& text);

    // Whether the typed key may go into a price field: digits, decimal marks and the minus sign.
    static bool IsPriceKey(const std::string& key);

    // Raised when a price field takes the focus.
    Delegates<EditProductPricingDataTemplate&>& BeginEdit() { return mBeginEdit; }

    // Nothing until the row opens.
    std::shared_ptr<FlatUITextField> TierTextInput(std::int32_t tier) const;

protected:
    void Event_Open() override;

private:
    std::int32_t TierOf(const FlatUITextField& field) const;
    Currency& TierPrice(std::int32_t tier) const;
    void OnEditFieldFocused(FlatUITextField& field);

    std::shared_ptr<GD::Data::CanvasProductSummary> mProduct;
    std::int32_t mFocusedField = 1;
    std::shared_ptr<FlatUITextField> mTier1TextInput;
    std::shared_ptr<FlatUITextField> mTier2TextInput;
    std::shared_ptr<FlatUITextField> mTier3TextInput;
    Delegates<EditProductPricingDataTemplate&> mBeginEdit;
};
