#pragma once
// The combo box of the styled controls: a dark bar showing the label of the chosen entry with a
// chevron at its right end (pointing right while closed, down while open). A click on it opens a
// text menu right below it; choosing an entry there makes it the chosen entry, closes the menu
// and tells the owner. A press that an object outside the menu takes closes the menu without a
// choice, and so does closing the drop-down, which also takes the menu out of the tree.
//
// The menu floats: on its first opening it joins the top-most object of the tree, and stays there
// hidden while closed. An owner that wants the menu inside itself (so a press on the menu stays
// within the owner) adds Menu() as its own last child before the first opening. The three entry styles are
// the menu's own objects, so changing a field of one changes every entry that uses it. Add entries once the
// drop-down is made (they hold it weakly). Main thread only.
#include "ui/lists/FlatUIControl.h"
#include "ui/styled/TextMenu.h"

#include <any>
#include <memory>
#include <string>

class Texture;

namespace v7Controls::DropDown {

class TextMenuDropDown : public FlatUIControl {
public:
    static constexpr int kDefaultWidth = 210;
    static constexpr int kDefaultHeight = 40;
    static constexpr int kChevronInset = 4;
    static constexpr int kLabelInset = 10;

    // 210 x 40, filled 0x31312F, no entry chosen, menu closed.
    TextMenuDropDown();

    // Adds an entry to the menu; the first entry after a start or a Clear becomes the choice.
    virtual void AddButton(const std::string& label, std::any tag);
    // Empties the menu and forgets the choice: the next entry added becomes the choice.
    virtual void Clear();
    virtual void OpenMenuPanel();
    // Hides the menu (it stays in the tree) and raises DropDownClosed.
    virtual void CloseMenuPanel();
    // Places the menu with its top-left corner at the drop-down's bottom-left corner.
    virtual void PositionControls();
    // The action of every entry: chooses it, then closes the menu.
    virtual void HandleMenuSelected(Button& button);

    const std::shared_ptr<TextMenu>& Menu() const { return mMenu; }
    bool IsOpen() const { return mIsOpen; }
    const std::shared_ptr<TextMenuButtonStyle>& InactiveButtonStyle() const {
        return mMenu->InactiveButtonStyle();
    }
    const std::shared_ptr<TextMenuButtonStyle>& HoverButtonStyle() const { return mMenu->HoverButtonStyle(); }
    const std::shared_ptr<TextMenuButtonStyle>& SelectedButtonStyle() const {
        return mMenu->SelectedButtonStyle();
    }
    // A different entry raises SelectionChanged; nothing repaints until the next paint.
    const std::shared_ptr<TextMenuButton>& SelectedItem() const { return mSelectedItem; }
    void SetSelectedItem(std::shared_ptr<TextMenuButton> item);
    // 1 centres the shown label, any other value starts it 10 pixels from the left; the entries'
    // labels line up with it. Repaints nothing.
    int TextAlignment() const { return mTextAlignment; }
    void SetTextAlignment(int alignment);
    // The shown label's colour and the chevron's tint; the entries keep their styles' colours.
    platform::Colour TextColor() const { return mTextColor; }
    void SetTextColor(platform::Colour colour);

    Delegates<TextMenuDropDown&>& DropDownOpened() { return mDropDownOpened; }
    Delegates<TextMenuDropDown&>& DropDownClosed() { return mDropDownClosed; }
    Delegates<TextMenuDropDown&, const std::shared_ptr<TextMenuButton>&>& SelectionChanged() {
        return mSelectionChanged;
    }

protected:
    // The chevron of the current state, tinted TextColor; made on first need.
    std::shared_ptr<Texture> Chevron();
    // Adds the menu to the top-most object of the tree, placed below the drop-down.
    virtual void InitMenu();
    virtual bool HandleMouseDown(platform::Point at);
    // A release inside toggles the menu; outside, the press is cancelled.
    virtual void HandleMouseUp(platform::Point at);
    virtual void HandleOpen();
    virtual void HandlePaint(IGraphicsContext& g);
    virtual void ToggleDropDown();
    virtual void RaiseDropDownClosed() { mDropDownClosed.Raise(*this); }
    virtual void RaiseDropDownOpened() { mDropDownOpened.Raise(*this); }
    virtual void RaiseSelectionChanged(const std::shared_ptr<TextMenuButton>& item) {
        mSelectionChanged.Raise(*this, item);
    }

    bool Event_MouseDown(const MouseEvent& e) final { return HandleMouseDown(e.Position); }
    void Event_MouseUp(const MouseEvent& e) final { HandleMouseUp(e.Position); }
    void Event_Moved() override { PositionControls(); }
    void Event_Open() override { HandleOpen(); }
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) override { HandlePaint(g); }
    void Event_Resized() override;
    void Event_Close() override;

private:
    // A press outside the open menu closes it, unless the press is on the drop-down itself,
    // whose release then toggles it.
    void OnMenuClickedElsewhere();

    std::shared_ptr<TextMenu> mMenu = std::make_shared<TextMenu>(kDefaultWidth);
    bool mIsOpen = false;
    bool mPressed = false;
    bool mMenuLinked = false;
    std::shared_ptr<TextMenuButton> mSelectedItem;
    int mTextAlignment = 1;
    platform::Colour mTextColor = 0xFFFFFF;
    std::shared_ptr<Texture> mClosedChevron;
    std::shared_ptr<Texture> mOpenChevron;
    Delegates<TextMenuDropDown&> mDropDownOpened;
    Delegates<TextMenuDropDown&> mDropDownClosed;
    Delegates<TextMenuDropDown&, const std::shared_ptr<TextMenuButton>&> mSelectionChanged;
};

} // namespace v7Controls::DropDown
