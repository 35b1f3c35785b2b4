#pragma once
// A floating drop-down content that lists choices as a column of text items, one pixel apart on
// a light grey ground (the gaps show as separator lines). Each item runs its own action when
// clicked; the menu itself neither closes nor changes a selection on a click, its owner's action
// does what the choice means. Selection is a look only: the selected items paint with
// SelectedButtonStyle. A list taller than MaxHeight scrolls with a thin bar on the menu's left
// edge.
//
// The menu is as wide as its widest item and as tall as its items (within MinHeight and
// MaxHeight); it takes that size from AddButton. The menu hands its style objects to each item
// as it is added: changing a field of a style shows in every item that shares it, replacing a
// style affects only items added afterwards. Selection changes repaint nothing by themselves.
// Main thread only.
#include "ui/styled/Button.h"
#include "ui/styled/DropDownContent.h"
#include "ui/styled/TextMenuButton.h"
#include "ui/styled/TextMenuButtonStyle.h"
#include "ui/widgets/FlatUIScrollbar.h"

#include <any>
#include <memory>
#include <string>
#include <vector>

namespace v7Controls::DropDown {

class TextMenu : public Content {
public:
    using ButtonList = std::vector<std::shared_ptr<TextMenuButton>>;
    static constexpr platform::Colour kBackColor = 0xE6E6E6;
    static constexpr int kDefaultMaxHeight = 800;
    static constexpr int kScrollbarWidth = 10;

    // Items buttonWidth wide, white with dark grey text; selected ones the other way round.
    explicit TextMenu(int buttonWidth);

    // Makes an item below the others, runs `action` with it on every click, and sizes the menu to
    // its items. Raises FException for a missing action, adding nothing.
    virtual std::shared_ptr<TextMenuButton> AddButton(const std::string& label, Button::ActionDelegate action,
                                                      std::any tag);
    // Drops every item (they are not closed); the menu keeps its size and nothing repaints.
    virtual void Clear();

    // Labels compare ignoring letter case; a label no item has changes nothing. The operations on
    // one button do not check that it is an item of this menu.
    virtual void SelectButton(const std::string& label);
    virtual void SelectButton(Button& button);
    virtual void DeselectButton(const std::string& label);
    virtual void DeselectButton(Button& button);
    virtual void DeselectAll();
    // Selects the items of that label (all of them when several share it) and deselects the rest.
    virtual void IsolateButton(const std::string& label);
    virtual void IsolateButton(Button& button);

    // The items in the order added.
    const ButtonList& Buttons() const { return mButtons; }
    int ButtonWidth() const { return mButtonWidth; }
    void SetButtonWidth(int width) { mButtonWidth = width; }
    const std::shared_ptr<TextMenuButtonStyle>& InactiveButtonStyle() const { return mInactiveButtonStyle; }
    void SetInactiveButtonStyle(std::shared_ptr<TextMenuButtonStyle> style) {
        mInactiveButtonStyle = std::move(style);
    }
    // Selected items, and any item while pressed.
    const std::shared_ptr<TextMenuButtonStyle>& SelectedButtonStyle() const { return mSelectedButtonStyle; }
    void SetSelectedButtonStyle(std::shared_ptr<TextMenuButtonStyle> style) {
        mSelectedButtonStyle = std::move(style);
    }
    // Nothing keeps the item's base look under the pointer.
    const std::shared_ptr<TextMenuButtonStyle>& HoverButtonStyle() const { return mHoverButtonStyle; }
    void SetHoverButtonStyle(std::shared_ptr<TextMenuButtonStyle> style) {
        mHoverButtonStyle = std::move(style);
    }
    // 0: no minimum.
    int MinHeight() const { return mMinHeight; }
    void SetMinHeight(int height) { mMinHeight = height; }
    int MaxHeight() const { return mMaxHeight; }
    // A menu taller than the new maximum shrinks at once; a higher one grows only at the next
    // AddButton.
    void SetMaxHeight(int height);
    // The panel that holds the items and scrolls them, and its scroll bar.
    const std::shared_ptr<FlatUIObject>& ItemsPanel() const { return mItemsPanel; }
    const std::shared_ptr<FlatUIScrollbar>& Scrollbar() const { return mScrollbar; }

protected:
    // Lays the items panel and the scroll bar out over the menu, then sizes the items.
    virtual void ConfigureScrollbar();
    // Every item as wide as the visible panel, at its left edge.
    virtual void SizeMenuItems();
    virtual void HandleOpen();
    virtual void HandleResized();

    ButtonList& MutableButtons() { return mButtons; }
    // The items' parts (panel, bar) become children again: the menu may have been closed.
    void Event_Open() override;
    void Event_ContentResized() override;

private:
    void StyleItemsLabelled(const std::string& label, const std::shared_ptr<TextMenuButtonStyle>& style);

    ButtonList mButtons;
    int mButtonWidth = 0;
    std::shared_ptr<TextMenuButtonStyle> mInactiveButtonStyle = std::make_shared<TextMenuButtonStyle>();
    std::shared_ptr<TextMenuButtonStyle> mSelectedButtonStyle;
    std::shared_ptr<TextMenuButtonStyle> mHoverButtonStyle;
    std::shared_ptr<FlatUIObject> mItemsPanel = std::make_shared<FlatUIObject>();
    std::shared_ptr<FlatUIScrollbar> mScrollbar = std::make_shared<FlatUIScrollbar>();
    int mMinHeight = 0;
    int mMaxHeight = kDefaultMaxHeight;
};

} // namespace v7Controls::DropDown
