#include "platform/MenuBar.h"

#include "platform/detail/MenuCaption.h"
#include "platform/detail/WindowAccess.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QShortcut>
#include <QWidget>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

namespace platform {
namespace {

// The items from the bar's root down to the item of that name; empty when there is none.
bool PathTo(const MenuItem& from, const std::string& name, std::vector<const MenuItem*>& path) {
    for (const auto& child : from.Children()) {
        path.push_back(child.get());
        if (SameMenuName(child->Name(), name) || PathTo(*child, name, path))
            return true;
        path.pop_back();
    }
    return false;
}

std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

// The keyboard on the shown bar. F10 opens its first menu, as Alt with a menu's letter opens that
// menu. A menu left with Escape leaves the bar waiting for a letter or an arrow with the keyboard's
// focus; a chord pressed then (Ctrl+Z) is the window's: the bar lets the focus go back where it was
// and the chord goes there.
class BarKeys final : public QObject {
public:
    explicit BarKeys(QMenuBar& bar) : QObject(&bar), mBar(bar) { bar.installEventFilter(this); }

    void OpenFirstMenu() {
        for (QAction* action : mBar.actions())
            if (action->isVisible() && action->isEnabled() && action->menu()) {
                mBar.setActiveAction(action);
                return;
            }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &mBar || event->type() != QEvent::KeyPress || !mBar.hasFocus())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!(key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
            return false;
        QKeyEvent leave(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&mBar, &leave);
        QWidget* back = QApplication::focusWidget();
        if (!back || back == &mBar)
            return false;
        QKeyEvent again(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(),
                        static_cast<ushort>(key->count()));
        QCoreApplication::sendEvent(back, &again);
        return true;
    }

private:
    QMenuBar& mBar;
};

struct MenuBar::Impl {
    QPointer<QMenuBar> bar;
    QPointer<BarKeys> keys;
    QPointer<QShortcut> f10;
    // The top-level menus in the order of the bar's menus.
    std::vector<QPointer<QMenu>> menus;
    // Shown actions by lowered item name, as the last fill made them.
    std::map<std::string, QPointer<QAction>> actions;

    ~Impl() {
        // Also when shown in a window: queued choices hold the menu bar object.
        if (bar)
            delete bar.data();
    }
};

MenuBar::MenuBar() : mImpl(std::make_unique<Impl>()) {
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        mImpl->bar = new QMenuBar();
        mImpl->keys = new BarKeys(*mImpl->bar);
    }
}

MenuBar::~MenuBar() = default;

void MenuBar::Append(std::shared_ptr<MenuItem> menu) {
    if (!menu)
        return;
    mRoot.Append(menu);
    if (!mImpl->bar)
        return;
    QMenu* shown = mImpl->bar->addMenu(QString::fromStdString(menu->Text()));
    mImpl->menus.emplace_back(shown);
    // The menu is refreshed (and so rebuilt from its items) each time it opens.
    QObject::connect(shown, &QMenu::aboutToShow, shown, [this] { Refresh(); });
    Refresh();
}

void MenuBar::AddHandler(const std::string& name, Handler handler) {
    const auto same = [&name](const auto& entry) { return SameMenuName(entry.first, name); };
    if (const auto found = std::find_if(mHandlers.begin(), mHandlers.end(), same); found != mHandlers.end())
        found->second = std::move(handler);
    else
        mHandlers.emplace_back(name, std::move(handler));
}

bool MenuBar::HasHandler(const std::string& name) const {
    return std::any_of(mHandlers.begin(), mHandlers.end(), [&name](const auto& entry) {
        return SameMenuName(entry.first, name) && entry.second;
    });
}

void MenuBar::AutoEnable(MenuItem& item) {
    for (const auto& child : item.Children()) {
        if (child->AutoEnable())
            child->SetEnabled(true);
        AutoEnable(*child);
    }
}

namespace {

void FillMenu(QMenu& shown, const MenuItem& menu, std::map<std::string, QPointer<QAction>>& actions,
              const std::function<void(std::string)>& choose) {
    for (QMenu* submenu : shown.findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
        delete submenu;
    shown.clear();
    // Each item of the menu gets a letter of its own, those marked in the captions first.
    std::set<char> taken;
    for (const auto& item : menu.Children())
        if (item->AccessKey() != 0 && !item->IsSeparator() && item->Visible())
            taken.insert(static_cast<char>(std::tolower(static_cast<unsigned char>(item->AccessKey()))));
    const auto caption = [&taken](const MenuItem& item) {
        if (item.AccessKey() != 0)
            taken.erase(static_cast<char>(std::tolower(static_cast<unsigned char>(item.AccessKey()))));
        return item.Visible() ? detail::AccessCaption(item.Text(), item.AccessKey(), taken)
                              : detail::MenuCaption(item.Text());
    };
    for (const auto& item : menu.Children()) {
        QAction* action = nullptr;
        if (item->IsSeparator()) {
            action = shown.addSeparator();
        } else if (item->Count() > 0) {
            QMenu* submenu = shown.addMenu(caption(*item));
            FillMenu(*submenu, *item, actions, choose);
            action = submenu->menuAction();
        } else {
            action = shown.addAction(caption(*item));
            if (!item->Shortcut().empty())
                action->setShortcut(QKeySequence::fromString(
                    QString::fromStdString(MenuBar::KeySequenceText(item->Shortcut()))));
            if (item->ItemKind() == MenuItem::Kind::Quit)
                action->setMenuRole(QAction::QuitRole);
            const std::string name = item->Name();
            // The handler runs once the menu has closed, never inside the signal of an action
            // that a refresh may delete.
            QObject::connect(action, &QAction::triggered, &shown, [choose, name] { choose(name); });
        }
        action->setEnabled(item->Enabled());
        action->setVisible(item->Visible());
        if (!item->Name().empty())
            actions[Lowered(item->Name())] = action;
    }
}

} // namespace

void MenuBar::Refresh() {
    AutoEnable(mRoot);
    if (mEnableMenuItems)
        mEnableMenuItems();
    if (!mImpl->bar)
        return;
    mImpl->actions.clear();
    const auto choose = [this](std::string name) { RunHandlerLater(std::move(name)); };
    const auto& items = mRoot.Children();
    // Alt and its letter open a menu of the bar: each takes the first letter no menu before it has.
    std::set<char> taken;
    for (std::size_t i = 0; i < items.size() && i < mImpl->menus.size(); ++i) {
        QMenu* shown = mImpl->menus[i];
        if (!shown)
            continue;
        const auto& menu = *items[i];
        shown->setTitle(menu.Visible() ? detail::AccessCaption(menu.Text(), menu.AccessKey(), taken)
                                       : detail::MenuCaption(menu.Text()));
        shown->menuAction()->setEnabled(menu.Enabled());
        shown->menuAction()->setVisible(menu.Visible());
        FillMenu(*shown, menu, mImpl->actions, choose);
        if (!menu.Name().empty())
            mImpl->actions[Lowered(menu.Name())] = shown->menuAction();
    }
}

void MenuBar::RunHandlerLater(std::string name) {
    QMetaObject::invokeMethod(
        mImpl->bar.data(), [this, name = std::move(name)] { Choose(name); }, Qt::QueuedConnection);
}

bool MenuBar::ShownAndEnabled(const std::string& name) const {
    std::vector<const MenuItem*> path;
    if (!PathTo(mRoot, name, path))
        return false;
    return std::all_of(path.begin(), path.end(),
                       [](const MenuItem* item) { return item->Enabled() && item->Visible(); });
}

bool MenuBar::Choose(const std::string& name) {
    Refresh();
    if (!ShownAndEnabled(name))
        return false;
    const auto same = [&name](const auto& entry) { return SameMenuName(entry.first, name); };
    const auto found = std::find_if(mHandlers.begin(), mHandlers.end(), same);
    if (found == mHandlers.end() || !found->second)
        return false;
    // A copy: the handler may register handlers itself.
    const Handler handler = found->second;
    return handler();
}

void MenuBar::AttachTo(Window& window) {
    if (!mImpl->bar)
        return;
    QWidget* host = WindowAccess::Host(window);
    mImpl->bar->setParent(host);
    mImpl->bar->setGeometry(0, 0, host->width(), mImpl->bar->sizeHint().height());
    mImpl->bar->show();
    if (!mImpl->f10) {
        mImpl->f10 = new QShortcut(QKeySequence(Qt::Key_F10), mImpl->bar);
        mImpl->f10->setContext(Qt::WindowShortcut);
        QObject::connect(mImpl->f10, &QShortcut::activated, mImpl->keys.data(), [keys = mImpl->keys] {
            if (keys)
                keys->OpenFirstMenu();
        });
    }
}

int MenuBar::AttachedHeight() const {
    return mImpl->bar && mImpl->bar->parentWidget() ? mImpl->bar->height() : 0;
}

std::optional<MenuBar::NativeItem> MenuBar::Native(const std::string& name) const {
    const auto found = mImpl->actions.find(Lowered(name));
    if (found == mImpl->actions.end() || !found->second)
        return std::nullopt;
    const QAction& action = *found->second;
    return NativeItem{action.text().toStdString(), action.isEnabled(), action.isVisible(),
                      action.shortcut().toString(QKeySequence::PortableText).toStdString(),
                      action.menuRole() == QAction::QuitRole};
}

std::string MenuBar::KeySequenceText(const std::string& shortcut) {
    static const std::pair<const char*, const char*> kModifiers[] = {
        {"cmd", "Ctrl"}, {"option", "Alt"}, {"control", "Meta"}, {"shift", "Shift"}};
    std::string result;
    std::size_t start = 0;
    while (start <= shortcut.size()) {
        const auto end = std::min(shortcut.find('+', start), shortcut.size());
        std::string part = shortcut.substr(start, end - start);
        start = end + 1;
        if (!result.empty())
            result += '+';
        const auto modifier =
            std::find_if(std::begin(kModifiers), std::end(kModifiers),
                         [&part](const auto& entry) { return SameMenuName(part, entry.first); });
        if (end < shortcut.size() && modifier != std::end(kModifiers)) {
            result += modifier->second;
        } else {
            std::transform(part.begin(), part.end(), part.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
            result += part;
        }
        if (end == shortcut.size())
            break;
    }
    return result;
}

} // namespace platform
