#pragma once
// An item of a menu: its caption and, for a menu or submenu, the items under it in order. A
// caption of "-" is a separator. Menus built from items pop up through Dialogs().PopUpMenu,
// which answers the item chosen; items of the menu bar (MenuBar) also carry a name, by which
// code finds them and the bar finds their handler, their enabled, visible and auto-enable flags,
// a keyboard shortcut and a kind. Main thread only.
#include <any>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class MenuItem {
public:
    // The quit command is placed where the desktop expects it.
    enum class Kind { Normal, Quit };

    explicit MenuItem(std::string text = {}) : mText(std::move(text)) {}
    MenuItem(std::string name, std::string text) : mName(std::move(name)), mText(std::move(text)) {}

    // The key for lookup and handler binding; letter case does not count.
    const std::string& Name() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }
    const std::string& Text() const { return mText; }
    void SetText(std::string text) { mText = std::move(text); }
    bool IsSeparator() const { return mText == "-"; }
    // What the builder of the menu wants back with the chosen item.
    const std::any& Tag() const { return mTag; }
    void SetTag(std::any tag) { mTag = std::move(tag); }

    bool Enabled() const { return mEnabled; }
    void SetEnabled(bool enabled) { mEnabled = enabled; }
    bool Visible() const { return mVisible; }
    void SetVisible(bool visible) { mVisible = visible; }
    // An auto-enabled item is enabled each time the menu bar refreshes its items, before the
    // application's enabling rules run.
    bool AutoEnable() const { return mAutoEnable; }
    void SetAutoEnable(bool autoEnable) { mAutoEnable = autoEnable; }
    // The shortcut as the program writes it: "Cmd+n" (Cmd is Ctrl here, Option is Alt, Control
    // is Meta); empty for none.
    const std::string& Shortcut() const { return mShortcut; }
    void SetShortcut(std::string shortcut) { mShortcut = std::move(shortcut); }
    Kind ItemKind() const { return mKind; }
    void SetItemKind(Kind kind) { mKind = kind; }
    // The letter of the caption that picks the item from the keyboard while its menu shows (for a
    // menu of the bar, with Alt: Alt+F opens File); 0 lets the menu bar give it the first letter
    // of its caption that no other item of its menu has.
    char AccessKey() const { return mAccessKey; }
    void SetAccessKey(char key) { mAccessKey = key; }

    // Adds an item at the end; a missing item is ignored.
    void Append(std::shared_ptr<MenuItem> item);
    // Inserts an item before the one at `index` (0-based), at the end when the index is past
    // it; a missing item is ignored.
    void Insert(std::size_t index, std::shared_ptr<MenuItem> item);
    // Removes that item (the same object) from this item's children; false when it is not one.
    bool Remove(const std::shared_ptr<MenuItem>& item);
    const std::vector<std::shared_ptr<MenuItem>>& Children() const { return mChildren; }
    std::size_t Count() const { return mChildren.size(); }
    // The first item at any depth below this one with that caption, or nothing.
    std::shared_ptr<MenuItem> Find(const std::string& text) const;
    // The first item at any depth below this one whose name equals `name` ignoring letter case,
    // or nothing. An empty name finds nothing.
    std::shared_ptr<MenuItem> FindNamed(const std::string& name) const;

private:
    std::string mName;
    std::string mText;
    std::any mTag;
    bool mEnabled = true;
    bool mVisible = true;
    bool mAutoEnable = true;
    std::string mShortcut;
    Kind mKind = Kind::Normal;
    char mAccessKey = 0;
    std::vector<std::shared_ptr<MenuItem>> mChildren;
};

// Whether two item names are one: ASCII letters compare without regard to case.
bool SameMenuName(const std::string& a, const std::string& b);

} // namespace platform
