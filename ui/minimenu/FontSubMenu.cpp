#include "ui/minimenu/FontSubMenu.h"

#include "core/types/FontChoice.h"

#include <algorithm>

void FontSubMenu::Event_Open() {
    // Opening again has closed the former rows and bar: the list is built afresh.
    ClearButtons();
    mFontScrollBar.reset();
    auto names = GlobalDefs::InstalledFontNames();
    std::sort(names.begin(), names.end());
    const std::weak_ptr<FlatUIObject> weakSelf = shared_from_this();
    const SubMenuButton::SMBDelegate picked = [weakSelf](SubMenuButton& button) {
        if (const auto self = std::static_pointer_cast<FontSubMenu>(weakSelf.lock()))
            self->FontPicked(button);
    };
    for (const auto& name : names)
        AddButton(name, picked);
    ArrangeChildren();
    if (Height() > kVisibleHeight)
        AddScrollBar();
    SubMenuPanel::Event_Open();
}

void FontSubMenu::AddScrollBar() {
    mFontScrollBar = std::make_shared<FlatUIScrollbar>();
    mFontScrollBar->SetTop(0);
    mFontScrollBar->SetWidth(kScrollBarWidth);
    mFontScrollBar->SetLeft(Width() - kScrollBarWidth);
    mFontScrollBar->SetHeight(kVisibleHeight);
    mFontScrollBar->SetMaximum(Height() - kVisibleHeight);
    mFontScrollBar->SetPageSize(kVisibleHeight);
    mFontScrollBar->SetScrollBarColor(kScrollBarColor);
    const std::weak_ptr<FlatUIObject> weakSelf = shared_from_this();
    mFontScrollBar->ValueChanged().Add([weakSelf](FlatUIScrollbar& bar, int value) {
        if (const auto self = std::static_pointer_cast<FontSubMenu>(weakSelf.lock()))
            self->ScrollValueChanged(bar, value);
    });
    SubMenuPanel::AddChild(mFontScrollBar);
    SetHeight(kVisibleHeight);
    SetConstrainChildren(true);
    // No row runs under the bar.
    for (const auto& button : Buttons())
        button->SetWidth(button->Width() - kScrollBarWidth);
    ArrangeChildren();
}

std::shared_ptr<SubMenuButton> FontSubMenu::AddButton(const std::string& text,
                                                      SubMenuButton::SMBDelegate callback) {
    auto button = std::make_shared<SubMenuButton>(text, std::move(callback), kRowTextSize);
    button->SetTextFont(text);
    button->SetWidth(Width());
    button->SetHeight(kRowHeight);
    button->SetLocks(Anchors::Left | Anchors::Top | Anchors::Right);
    button->SetCenterText(false);
    button->SetNeverBlockScrollWheel(true);
    AppendButton(button);
    SubMenuPanel::AddChild(button);
    return button;
}

void FontSubMenu::ArrangeChildren() {
    SubMenuPanel::ArrangeChildren();
    if (!mFontScrollBar)
        return;
    SetHeight(kVisibleHeight);
    // Scrolling moves the rows' tops; the panel clips what falls outside it.
    for (const auto& button : Buttons())
        button->SetTop(button->Top() - mFontScrollBar->Value());
}

bool FontSubMenu::Event_MouseWheel(const WheelEvent& e) {
    if (e.DeltaY != 0 && mFontScrollBar)
        mFontScrollBar->SetValue(mFontScrollBar->Value() + e.DeltaY * kWheelStep);
    return false;
}

void FontSubMenu::FontPicked(SubMenuButton& button) {
    mFontPicked.Raise(button.Text());
}

void FontSubMenu::ScrollValueChanged(FlatUIScrollbar&, int) {
    ArrangeChildren();
    Invalidate();
}
