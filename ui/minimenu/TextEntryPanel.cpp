#include "ui/minimenu/TextEntryPanel.h"

void TextEntryPanel::Event_Open() {
    mTextField = std::make_shared<FlatUIMultiLineTextField>();
    mTextField->SetLeft(kBorder);
    mTextField->SetTop(kBorder);
    mTextField->SetWidth(Width() - 2 * kBorder);
    mTextField->SetHeight(Height() - 2 * kBorder);
    // Every keystroke reaches the item, not only the text left when the field loses the focus.
    mTextField->SetLiveUpdate(true);
    AddChild(mTextField);
    const std::weak_ptr<FlatUIObject> weakSelf = shared_from_this();
    mTextField->TextChanged().Add([weakSelf](FlatUIMultiLineTextField& field, const std::string& text) {
        if (const auto self = std::static_pointer_cast<TextEntryPanel>(weakSelf.lock()))
            self->TextChanged(field, text);
    });
    SubMenuPanel::Event_Open();
}

void TextEntryPanel::TextChanged(FlatUIMultiLineTextField&, const std::string& text) {
    mTextChanged.Raise(text);
}
