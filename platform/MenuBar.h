#pragma once
// The application's menu bar: a tree of named items (MenuItem) shown as the desktop's menu bar,
// with handlers registered under item names. Before the menus are shown, and before a chosen
// item is acted on, the bar refreshes its items: every auto-enabled item is enabled, then the
// application's enabling event decides the rest. Choosing an item runs the handler registered
// under its name (letter case does not count) when the item is enabled and shown; an item
// without a handler does nothing. Main thread only.
//
// Without a desktop application (no QApplication) the tree, the handlers and Choose work all
// the same; only nothing is shown.
#include "platform/MenuItem.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Window;

class MenuBar {
public:
    using Handler = std::function<bool()>;

    // What the desktop shows for an item, for checks of the shown bar.
    struct NativeItem {
        std::string text;
        bool enabled = false;
        bool visible = false;
        std::string keys; // the key sequence in portable form ("Ctrl+N"); empty for none
        bool quitCommand = false;
    };

    MenuBar();
    ~MenuBar();
    MenuBar(const MenuBar&) = delete;
    MenuBar& operator=(const MenuBar&) = delete;

    // Adds a menu at the right end of the bar.
    void Append(std::shared_ptr<MenuItem> menu);
    const std::vector<std::shared_ptr<MenuItem>>& Menus() const { return mRoot.Children(); }
    // The item of that name anywhere in the bar (menus and submenus included), or nothing.
    std::shared_ptr<MenuItem> Find(const std::string& name) const { return mRoot.FindNamed(name); }

    // Registers the handler of the items of that name, replacing one registered before under
    // the same name in any letter case.
    void AddHandler(const std::string& name, Handler handler);
    bool HasHandler(const std::string& name) const;
    std::size_t HandlerCount() const { return mHandlers.size(); }

    // The application's enabling event, raised by every Refresh after the auto-enabling.
    void SetEnableMenuItems(std::function<void()> event) { mEnableMenuItems = std::move(event); }
    // Enables the auto-enabled items, raises the enabling event and brings the shown bar in line
    // with the items (captions, states, inserted and removed items).
    void Refresh();
    // The user's choice of the item of that name: refreshes, then runs its handler when the item
    // exists, is enabled and shown (with every menu above it) and has one. Returns the handler's
    // answer; false when nothing ran.
    bool Choose(const std::string& name);

    // Shows the bar at the top of the window; its shortcuts then act in that window.
    void AttachTo(Window& window);
    // The height the bar takes at the top of the window it is attached to: what lies under it
    // starts this far down. 0 while it is attached nowhere or there is no desktop application.
    int AttachedHeight() const;
    // The shown action of the item of that name, as the last Refresh left it; nothing without a
    // desktop application, for a separator or a menu title, or for an unknown name.
    std::optional<NativeItem> Native(const std::string& name) const;

    // The desktop key sequence of a shortcut written as "Cmd+n", in portable form ("Ctrl+N").
    static std::string KeySequenceText(const std::string& shortcut);

private:
    struct Impl;

    void AutoEnable(MenuItem& item);
    bool ShownAndEnabled(const std::string& name) const;
    void RunHandlerLater(std::string name);

    MenuItem mRoot;
    std::vector<std::pair<std::string, Handler>> mHandlers;
    std::function<void()> mEnableMenuItems;
    std::unique_ptr<Impl> mImpl;
};

} // namespace platform
