#pragma once
// The drop-down that opens beside a canvas item's mini menu: rows (SubMenuItem) stacked one under
// the other from the top, one pixel apart, on a white ground with a soft shadow; the grey
// separator lines show through the gaps. Its owner (a selection control) tags it with IdString,
// sets its Width (or lets SetWidth size it to its captions), places it, fills it with AddButton
// choices or property items, and closes it; the panel never closes itself. An owner that gives
// it a dismiss handler is asked to close it by Escape (one that no focused object takes). A
// number or text still being typed in one of its fields when it closes, however it is closed
// (Escape, a click elsewhere that closes it), is kept, as Tab or Return would keep it.
//
// The keys: opened by the pointer, the panel takes the focus; opened by a key, its first row
// does. Up and Down step through its rows (wrapping), Space and Return push the focused choice,
// and Tab walks its rows together before going on.
//
// The stack always matches its rows: adding a row, or a row changing its height after it was
// added (a property item that grows), stacks the rows again and sets the panel's Height to the
// rows' heights plus one pixel between rows. Main thread only.
#include "ui/minimenu/SubMenuButton.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class SubMenuPanel : public FlatUIObject {
public:
    static constexpr platform::Colour kGroundColor = 0xFFFFFF;
    static constexpr platform::Colour kSeparatorColor = 0xD6D6D6;
    static constexpr int kButtonHeight = 32;
    static constexpr int kButtonTextSize = 12;

    // With sizeDynamically every AddButton sizes the panel to its captions.
    explicit SubMenuPanel(bool sizeDynamically = false);

    // The buttons AddButton made, in creation order; the panel owns them as children.
    const std::vector<std::shared_ptr<SubMenuButton>>& Buttons() const { return mButtons; }
    const std::string& IdString() const { return mIdString; }
    void SetIdString(std::string id) { mIdString = std::move(id); }
    // The smallest width SetWidth gives.
    int MinWidth() const { return mMinWidth; }
    void SetMinWidth(int width) { mMinWidth = width; }
    bool SizeDynamically() const { return mSizeDynamically; }
    void SetSizeDynamically(bool dynamic) { mSizeDynamically = dynamic; }

    // Adds a text choice 32 high in text size 12, stretching with the panel, that calls
    // `callback` when pressed; as wide as the panel, or sizing the panel when SizeDynamically.
    virtual std::shared_ptr<SubMenuButton>
    AddButton(const std::string& text, SubMenuButton::SMBDelegate callback, const std::string& toolTip);
    // Adds any child; a row (SubMenuItem) is opened first, so it has chosen its height, and then
    // the rows are stacked again. Other children keep their place and take no room.
    void AddChild(const std::shared_ptr<FlatUIObject>& child) override;
    // Every row at left 0, from the top, one pixel apart, made white; the Height follows.
    virtual void ArrangeChildren();
    // The owner's closing of the panel, which Escape then asks for; none leaves Escape to others.
    void SetDismissHandler(std::function<void()> handler);
    void Dismiss() override;
    // The widest caption of Buttons (in its font when installed, else the default font, at its
    // size) + 26, or MinWidth when that caption + 20 is narrower; every button takes the width.
    virtual void SetWidth();
    using FlatUIObject::SetWidth;

protected:
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;
    // A subclass that builds its rows here calls this afterwards.
    void Event_Open() override;
    bool Event_KeyDown(const KeyEvent& e) override;
    // Takes the focus from the rows first, so that a field still being typed in reports its edit.
    void Event_Close() override;
    // For the subclasses that make rows of their own.
    void AppendButton(std::shared_ptr<SubMenuButton> button) { mButtons.push_back(std::move(button)); }
    // For a subclass that builds its rows again when opened again (opening again closes the
    // former rows).
    void ClearButtons() { mButtons.clear(); }

private:
    // Re-stacks when the row's height changes later; attached once per row.
    void WatchRowHeight(const std::shared_ptr<SubMenuItem>& row);

    std::vector<std::shared_ptr<SubMenuButton>> mButtons;
    std::vector<std::weak_ptr<SubMenuItem>> mWatchedRows;
    std::function<void()> mDismiss;
    std::string mIdString;
    int mMinWidth = 40;
    bool mSizeDynamically = false;
    bool mArranging = false;
};
