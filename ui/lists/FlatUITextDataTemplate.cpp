#include "ui/lists/FlatUITextDataTemplate.h"

#include "core/reflection/Variant.h"
#include "core/types/FException.h"
#include "ui/widgets/FlatUILabel.h"

#include <any>
#include <cstdint>

namespace {

const FlatUITextDataTemplate& AsTextRow(const GlobalDefs::IComparer& object) {
    const auto* row = dynamic_cast<const FlatUITextDataTemplate*>(&object);
    if (!row)
        throw FException("Only text rows compare with text rows");
    return *row;
}

std::string TagText(const std::any& tag) {
    if (const auto* variant = std::any_cast<Variant>(&tag))
        return variant->ToText();
    if (const auto* text = std::any_cast<std::string>(&tag))
        return *text;
    if (const auto* text = std::any_cast<const char*>(&tag))
        return *text;
    if (const auto* number = std::any_cast<int>(&tag))
        return Variant(static_cast<std::int32_t>(*number)).ToText();
    if (const auto* number = std::any_cast<std::int64_t>(&tag))
        return Variant(*number).ToText();
    if (const auto* number = std::any_cast<double>(&tag))
        return Variant(*number).ToText();
    throw FException("A text row's tag holds no text");
}

} // namespace

FlatUITextDataTemplate::FlatUITextDataTemplate(std::string text) : mValue(std::move(text)) {
    SetHeight(kDefaultHeight);
}

void FlatUITextDataTemplate::SetValue(std::string value) {
    mValue = std::move(value);
    Update();
}

void FlatUITextDataTemplate::SetTextColor(platform::Colour colour) {
    mTextColor = colour;
    Update();
}

void FlatUITextDataTemplate::SetTextFont(std::string font) {
    mTextFont = std::move(font);
    Update();
}

void FlatUITextDataTemplate::SetTextSize(int size) {
    mTextSize = size;
    Update();
}

void FlatUITextDataTemplate::SetBold(bool bold) {
    mBold = bold;
    Update();
}

void FlatUITextDataTemplate::SetItalic(bool italic) {
    mItalic = italic;
    Update();
}

void FlatUITextDataTemplate::Update() {
    if (!mLabel)
        return;
    mLabel->SetText(mValue);
    mLabel->SetTextColor(mTextColor);
    mLabel->SetFontSize(mTextSize);
    mLabel->SetFont(mTextFont);
    mLabel->SetItalic(mItalic);
    mLabel->SetBold(mBold);
    mLabel->Invalidate();
    SetHeight(mLabel->Height() + 2 * kTextInset);
}

void FlatUITextDataTemplate::Event_Open() {
    if (mLabel)
        mLabel->Close();
    mLabel = std::make_shared<FlatUILabel>("", kDefaultTextSize, "");
    mLabel->Reposition({mIndentation, kTextInset, Width() - mIndentation - 2, -1});
    AddChild(mLabel);
    Update();
}

std::int32_t FlatUITextDataTemplate::Compare(const GlobalDefs::IComparer& a, const GlobalDefs::IComparer& b,
                                             std::int32_t) const {
    const auto& tagA = AsTextRow(a).Tag();
    const auto& tagB = AsTextRow(b).Tag();
    // Two untagged rows are equal, so a stable sort keeps them in their order.
    if (!tagA.has_value())
        return tagB.has_value() ? -1 : 0;
    if (!tagB.has_value())
        return 1;
    const int order = TagText(tagA).compare(TagText(tagB));
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}
