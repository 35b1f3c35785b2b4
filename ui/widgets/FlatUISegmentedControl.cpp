#include "ui/widgets/FlatUISegmentedControl.h"

#include "ui/widgets/FlatUIPushButton.h"

void FlatUISegmentedControl::AddItem(const std::string& text) {
    auto button = std::make_shared<FlatUIPushButton>(text);
    std::weak_ptr<FlatUIObject> weakSelf = weak_from_this();
    button->Action().Add([weakSelf](FlatUIPushButton& clicked) {
        if (const auto self = std::static_pointer_cast<FlatUISegmentedControl>(weakSelf.lock()))
            self->ButtonAction(clicked);
    });
    mItems.push_back(button);
    AddChild(button);
    SizeToFit();
}

void FlatUISegmentedControl::Event_Resized() {
    SizeToFit();
}

void FlatUISegmentedControl::ButtonAction(FlatUIPushButton& button) {
    if (mSelectionType != Selection::None) {
        button.SetDepressed(true);
        if (mSelectionType == Selection::One)
            for (const auto& item : mItems)
                if (item.get() != &button)
                    item->SetDepressed(false);
    }
    mAction.Raise(*this, button.Text());
    Invalidate();
}

void FlatUISegmentedControl::SizeToFit() {
    if (mItems.empty())
        return;
    const int count = static_cast<int>(mItems.size());
    const int base = Width() / count;
    int extra = Width() % count;
    int x = 0;
    for (const auto& item : mItems) {
        item->SetWidth(extra > 0 ? base + 1 : base);
        if (extra > 0)
            --extra;
        item->SetLeft(x);
        item->SetHeight(Height());
        x += item->Width();
    }
}
