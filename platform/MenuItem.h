#pragma once
// An item of a menu: its caption and, for a menu or submenu, the items under it in order. A
// caption of "-" is a separator. Menus built from items pop up through Dialogs().PopUpMenu,
// which answers the item chosen. Main thread only.
#include <any>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class MenuItem {
public:
    explicit MenuItem(std::string text = {}) : mText(std::move(text)) {}

    const std::string& Text() const { return mText; }
    void SetText(std::string text) { mText = std::move(text); }
    // What the builder of the menu wants back with the chosen item.
    const std::any& Tag() const { return mTag; }
    void SetTag(std::any tag) { mTag = std::move(tag); }

    // Adds an item at the end; a missing item is ignored.
    void Append(std::shared_ptr<MenuItem> item);
    const std::vector<std::shared_ptr<MenuItem>>& Children() const { return mChildren; }
    std::size_t Count() const { return mChildren.size(); }
    // The first item at any depth below this one with that caption, or nothing.
    std::shared_ptr<MenuItem> Find(const std::string& text) const;

private:
    std::string mText;
    std::any mTag;
    std::vector<std::shared_ptr<MenuItem>> mChildren;
};

} // namespace platform
