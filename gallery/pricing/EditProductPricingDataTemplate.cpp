#include "gallery/pricing/EditProductPricingDataTemplate.h"

#include "core/extensions/TextExtensions.h"
#include "core/types/FException.h"
#include "core/types/TextCompare.h"
#include "persistence/gallery/CanvasProductSummary.h"
#include "persistence/gallery/ProductPricing.h"
#include "platform/Dialogs.h"
#include "ui/widgets/FlatUILabel.h"
#include "ui/widgets/FlatUITextField.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace {

std::shared_ptr<FlatUILabel> Caption(const std::string& text, int left, int width) {
    auto label = std::make_shared<FlatUILabel>(text, 12, "");
    label->SetTextColor(0x000000);
    label->Reposition({left, 5, width, 20});
    return label;
}

} // namespace

EditProductPricingDataTemplate::EditProductPricingDataTemplate(
    std::shared_ptr<GD::Data::CanvasProductSummary> product)
    : mProduct(std::move(product)) {
    if (!mProduct || !mProduct->Pricing)
        throw FException("A price row needs its product and its prices");
    SetHeight(kHeight);
}

std::optional<Currency> EditProductPricingDataTemplate::ParsePrice(const std::string& text) {
    std::size_t at = 0;
    std::size_t end = text.size();
    while (at < end && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
    while (end > at && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    if (at == end)
        return Currency{};
    std::int64_t whole = 0;
    std::int64_t fraction = 0;
    int decimals = 0;
    bool digits = false;
    bool mark = false;
    constexpr std::int64_t kLimit = std::numeric_limits<std::int64_t>::max() / 100000;
    for (; at < end; ++at) {
        const char c = text[at];
        if (c == '.' || c == ',') {
            if (mark)
                return std::nullopt;
            mark = true;
            continue;
        }
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
        digits = true;
        const int digit = c - '0';
        if (!mark) {
            if (whole > kLimit)
                return std::nullopt;
            whole = whole * 10 + digit;
        } else if (++decimals > kPriceDecimals) {
            return std::nullopt;
        } else {
            fraction = fraction * 10 + digit;
        }
    }
    if (!digits)
        return std::nullopt;
    for (int d = decimals; d < 4; ++d)
        fraction *= 10;
    return Currency{whole * 10000 + fraction};
}

bool EditProductPricingDataTemplate::IsPriceKey(const std::string& key) {
    return !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == ',' || c == '-';
    });
}

std::shared_ptr<FlatUITextField> EditProductPricingDataTemplate::TierTextInput(std::int32_t tier) const {
    return tier == 3 ? mTier3TextInput : tier == 2 ? mTier2TextInput : mTier1TextInput;
}

std::int32_t EditProductPricingDataTemplate::TierOf(const FlatUITextField& field) const {
    if (&field == mTier1TextInput.get())
        return 1;
    return &field == mTier2TextInput.get() ? 2 : 3;
}

Currency& EditProductPricingDataTemplate::TierPrice(std::int32_t tier) const {
    auto& pricing = *mProduct->Pricing;
    return tier == 1 ? pricing.Tier1 : tier == 2 ? pricing.Tier2 : pricing.Tier3;
}

void EditProductPricingDataTemplate::Event_Open() {
    AddChild(Caption(mProduct->Name(), 10, 200));
    AddChild(Caption(kTier, 220, 40));
    const char* captions[] = {kTier1, kTier2, kTier3};
    std::shared_ptr<FlatUITextField>* fields[] = {&mTier1TextInput, &mTier2TextInput, &mTier3TextInput};
    for (std::int32_t tier = 1; tier <= 3; ++tier) {
        const int left = 265 + (tier - 1) * 90;
        auto caption = Caption(captions[tier - 1], left, 10);
        AddChild(caption);
        auto field = std::make_shared<FlatUITextField>(false);
        field->Reposition({caption->Right() + 5, 5, 60, 20});
        field->SetText(TierPrice(tier).ToText());
        // A key that no price is typed with stays out of the field.
        field->KeyDownHandlers().Add(
            [](FlatUITextField&, const std::string& key) { return !IsPriceKey(key); });
        field->FocusGainedHandlers().Add([this](FlatUITextField& f) { OnEditFieldFocused(f); });
        field->TextChanged().Add(
            [this](FlatUITextField& f, const std::string& text) { HandlePriceUpdate(f, text); });
        AddChild(field);
        *fields[tier - 1] = std::move(field);
    }
}

bool EditProductPricingDataTemplate::HandlePriceUpdate(FlatUITextField& field, const std::string& text) {
    const auto tier = TierOf(field);
    const auto price = ParsePrice(text);
    if (!price) {
        // The field's own text may be what is handed in: the refusal quotes it before the field
        // shows the price it had again.
        const std::string refused = Extensions::ReplaceFirst(kNotAPrice, "{0}", text);
        field.SetText(TierPrice(tier).ToText());
        field.Invalidate();
        platform::Dialogs().ShowMessage(refused);
        return false;
    }
    TierPrice(tier) = *price;
    mProduct->Pricing->Changed = true;
    return true;
}

bool EditProductPricingDataTemplate::CommitEdits() {
    bool accepted = true;
    for (std::int32_t tier = 1; tier <= 3; ++tier) {
        const auto field = TierTextInput(tier);
        // "219.50" typed over 219.5 is the price the record holds: nothing to take.
        if (!field || ParsePrice(field->Text()) == TierPrice(tier))
            continue;
        accepted = HandlePriceUpdate(*field, field->Text()) && accepted;
    }
    return accepted;
}

void EditProductPricingDataTemplate::OnEditFieldFocused(FlatUITextField& field) {
    field.SelectAll();
    mFocusedField = TierOf(field);
    mBeginEdit.Raise(*this);
}

void EditProductPricingDataTemplate::Edit(std::int32_t tier) {
    if (const auto field = TierTextInput(tier))
        field->SetHasFocus(true);
}

std::int32_t EditProductPricingDataTemplate::Compare(const GlobalDefs::IComparer& a,
                                                     const GlobalDefs::IComparer& b, std::int32_t) const {
    const auto& left = dynamic_cast<const EditProductPricingDataTemplate&>(a).mProduct->Name();
    const auto& right = dynamic_cast<const EditProductPricingDataTemplate&>(b).mProduct->Name();
    return CompareInNaturalOrder(left, right);
}
