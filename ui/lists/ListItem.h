#pragma once
// The row a list box wraps around each entry it shows: it sizes itself around the entry (its own
// padding inside, the entry's margins added below and to the right), keeps the selected state
// with its colours, records where a press went down and reports its gestures and selection
// changes to the list box through the handlers below.
//
// The row measures itself against the panel that holds the rows (LayoutParent), which it holds
// weakly; the entry becomes its only child when its owner adds it. Main thread only.
#include "ui/lists/FlatUIControl.h"
#include "ui/lists/UIConstants.h"

#include <memory>
#include <optional>

class ListItem : public FlatUIControl {
public:
    // Takes the list colours of GlobalDefs and sizes itself around the item, which it does not
    // add as a child. Raises FException without an item.
    ListItem(std::shared_ptr<FlatUIControl> item, const std::shared_ptr<FlatUIObject>& layoutParent,
             UIConstants::Orientation layoutMode);

    const std::shared_ptr<FlatUIControl>& Item() const { return mItem; }
    std::shared_ptr<FlatUIObject> LayoutParent() const { return mLayoutParent.lock(); }

    // Whether the row claims a press (and so can be selected by it).
    bool IsSelectable() const { return mIsSelectable; }
    void SetIsSelectable(bool selectable) { mIsSelectable = selectable; }
    bool IsSelected() const { return mIsSelected; }
    // A change takes the selected or unselected colour, repaints and raises SelectionChanged; the
    // same value does nothing. Selectable or not.
    void SetIsSelected(bool selected);
    platform::Colour SelectedColor() const { return mSelectedColor; }
    void SetSelectedColor(platform::Colour colour) { mSelectedColor = colour; }
    platform::Colour UnselectedColor() const { return mUnselectedColor; }
    void SetUnselectedColor(platform::Colour colour) { mUnselectedColor = colour; }
    platform::Colour MouseOverColor() const { return mMouseOverColor; }
    void SetMouseOverColor(platform::Colour colour) { mMouseOverColor = colour; }
    // Where the last press went down, in the row's coordinates, until the list box clears it.
    const std::optional<platform::Point>& ClickPoint() const { return mClickPoint; }
    void ClearClickPoint() { mClickPoint.reset(); }

    // Lays the row out again around its item.
    virtual void Draw();
    // Sizes the item (stretched across the list's axis) and the row around it, places the item at
    // (Padding, Padding) and repaints. Raises FException for a stretched item without a panel.
    virtual void SizeComponents();

    // The row's events, for the list box; positions in the row's coordinates.
    Delegates<ListItem&>& SelectionChanged() { return mSelectionChanged; }
    Delegates<ListItem&, platform::Point>& MouseUpHandlers() { return mMouseUp; }
    Delegates<ListItem&, platform::Point>& MouseDragHandlers() { return mMouseDrag; }
    Delegates<ListItem&, platform::Point>& MouseEnterHandlers() { return mMouseEnter; }
    Delegates<ListItem&>& MouseExitHandlers() { return mMouseExit; }

protected:
    // Records the press point; claims the press only when selectable.
    bool Event_MouseDown(const MouseEvent& e) override;
    void Event_MouseDrag(const MouseEvent& e) override;
    void Event_MouseUp(const MouseEvent& e) override;
    void Event_MouseEnter(const MouseEvent& e) override;
    void Event_MouseExit() override;

private:
    void SizeComponentsHorizontally();
    void SizeComponentsVeritcally();
    void SizeAround(bool stretchWidth);
    int ParentExtent(bool width) const;

    std::shared_ptr<FlatUIControl> mItem;
    std::weak_ptr<FlatUIObject> mLayoutParent;
    UIConstants::Orientation mLayoutMode = UIConstants::Orientation::Vertical;
    bool mIsSelectable = true;
    bool mIsSelected = false;
    platform::Colour mSelectedColor = 0;
    platform::Colour mUnselectedColor = 0;
    platform::Colour mMouseOverColor = 0x00000000;
    std::optional<platform::Point> mClickPoint;

    Delegates<ListItem&> mSelectionChanged;
    Delegates<ListItem&, platform::Point> mMouseUp;
    Delegates<ListItem&, platform::Point> mMouseDrag;
    Delegates<ListItem&, platform::Point> mMouseEnter;
    Delegates<ListItem&> mMouseExit;
};
