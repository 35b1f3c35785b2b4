#include "ui/styled/TextMenu.h"

#include "core/types/FException.h"
#include "core/types/TextCompare.h"

#include <algorithm>

namespace v7Controls::DropDown {

TextMenu::TextMenu(int buttonWidth) : mButtonWidth(buttonWidth) {
    SetBackColor(kBackColor);
    mItemsPanel->SetConstrainChildren(true);
    // Tab walks the entries one after the other before what lies beside them.
    mItemsPanel->SetTabGroup(true);
    mScrollbar->SetControlledObject(mItemsPanel);
    mInactiveButtonStyle->Width = buttonWidth;
    mSelectedButtonStyle = std::make_shared<TextMenuButtonStyle>(mInactiveButtonStyle->TextColor,
                                                                 mInactiveButtonStyle->BackColor);
}

std::shared_ptr<TextMenuButton> TextMenu::AddButton(const std::string& label, Button::ActionDelegate action,
                                                    std::any tag) {
    if (!action)
        throw FException("A text menu item needs an action");
    auto item = std::make_shared<TextMenuButton>(label);
    if (mInactiveButtonStyle) {
        item->SetBaseStyle(mInactiveButtonStyle);
        item->SetHeight(mInactiveButtonStyle->Height);
        item->SetWidth(mInactiveButtonStyle->Width);
    } else {
        item->SetBaseStyle(std::make_shared<TextMenuButtonStyle>());
        item->SetWidth(mButtonWidth);
    }
    if (mHoverButtonStyle)
        item->SetHoverStyle(mHoverButtonStyle);
    if (mSelectedButtonStyle)
        item->SetDownStyle(mSelectedButtonStyle);
    item->Action().Add(std::move(action));
    mButtons.push_back(item);
    // Stacked one pixel apart, every item taken to be as high as the new one.
    item->SetTop(static_cast<int>(mButtons.size() - 1) * (item->Height() + 1));
    item->SetTag(std::move(tag));
    mItemsPanel->AddChild(item);

    int widest = 0;
    int lowest = 0;
    for (const auto& button : mButtons) {
        widest = std::max(widest, button->Width());
        lowest = std::max(lowest, button->Bottom());
    }
    SetWidth(widest);
    SetHeight(std::min(lowest, mMaxHeight));
    if (mMinHeight > 0)
        SetHeight(std::max(Height(), mMinHeight));
    ConfigureScrollbar();
    return item;
}

void TextMenu::Clear() {
    mItemsPanel->ClearChildren();
    mButtons.clear();
}

void TextMenu::ConfigureScrollbar() {
    if (!mItemsPanel)
        return;
    mItemsPanel->SetHeight(Height());
    const auto placeScrollbar = [this] {
        mScrollbar->Reposition({0, mItemsPanel->Top(), kScrollbarWidth, mItemsPanel->Height()});
    };
    placeScrollbar();
    mScrollbar->Resync();
    const bool scrolls = mScrollbar->Maximum() > 0;
    mScrollbar->SetVisible(scrolls);
    const int left = scrolls ? kScrollbarWidth : 0;
    mItemsPanel->SetWidth(Width() - left);
    mItemsPanel->Reposition({left, 0, -1, -1});
    // Wherever the bar placed itself while following the panel, it ends on the menu's left edge.
    placeScrollbar();
    SizeMenuItems();
    mItemsPanel->Invalidate();
    mScrollbar->Invalidate();
    Invalidate();
}

void TextMenu::SizeMenuItems() {
    for (const auto& child : mItemsPanel->Children()) {
        child->SetWidth(mItemsPanel->Width());
        child->SetLeft(0);
    }
}

void TextMenu::HandleOpen() {
    ConfigureScrollbar();
}

void TextMenu::HandleResized() {
    ConfigureScrollbar();
}

void TextMenu::Event_Open() {
    Content::Event_Open();
    AdoptChild(mItemsPanel);
    AdoptChild(mScrollbar);
    HandleOpen();
}

void TextMenu::Event_ContentResized() {
    HandleResized();
}

void TextMenu::SetMaxHeight(int height) {
    mMaxHeight = height;
    if (Height() > height)
        SetHeight(height);
}

void TextMenu::StyleItemsLabelled(const std::string& label,
                                  const std::shared_ptr<TextMenuButtonStyle>& style) {
    for (const auto& button : mButtons)
        if (EqualsIgnoringCase(button->Label(), label))
            button->SetBaseStyle(style);
}

void TextMenu::SelectButton(const std::string& label) {
    StyleItemsLabelled(label, mSelectedButtonStyle);
}

void TextMenu::SelectButton(Button& button) {
    button.SetBaseStyle(mSelectedButtonStyle);
}

void TextMenu::DeselectButton(const std::string& label) {
    StyleItemsLabelled(label, mInactiveButtonStyle);
}

void TextMenu::DeselectButton(Button& button) {
    button.SetBaseStyle(mInactiveButtonStyle);
}

void TextMenu::DeselectAll() {
    for (const auto& button : mButtons)
        button->SetBaseStyle(mInactiveButtonStyle);
}

void TextMenu::IsolateButton(const std::string& label) {
    for (const auto& button : mButtons)
        button->SetBaseStyle(EqualsIgnoringCase(button->Label(), label) ? mSelectedButtonStyle
                                                                        : mInactiveButtonStyle);
}

void TextMenu::IsolateButton(Button& button) {
    for (const auto& item : mButtons)
        if (item.get() != &button)
            item->SetBaseStyle(mInactiveButtonStyle);
    button.SetBaseStyle(mSelectedButtonStyle);
}

} // namespace v7Controls::DropDown
