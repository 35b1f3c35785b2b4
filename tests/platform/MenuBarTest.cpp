// The menu bar: items found and handlers bound by name without regard to letter case, the
// refresh before an item is acted on, and the desktop's menu bar that follows the items.
#include "platform/MenuBar.h"
#include "platform/GuiSession.h"
#include "platform/Window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using platform::MenuBar;
using platform::MenuItem;

std::shared_ptr<MenuItem> Item(const std::string& name, const std::string& caption) {
    return std::make_shared<MenuItem>(name, caption);
}

// A Help menu whose update item is named with a small "u", and a hidden Debug menu.
struct SmallBar {
    SmallBar() {
        help->Append(Item("HelpAbout", "About"));
        help->Append(Item("", "-"));
        help->Append(update);
        bar.Append(help);
        debug->SetVisible(false);
        debug->Append(Item("DebugCreate", "Create"));
        bar.Append(debug);
    }
    MenuBar bar;
    std::shared_ptr<MenuItem> help = Item("HelpMenu", "Help");
    std::shared_ptr<MenuItem> update = Item("HelpCheckforupdates", "Check for Updates");
    std::shared_ptr<MenuItem> debug = Item("DebugMenu", "Debug");
};

TEST(MenuBar, ItemsAreFoundAnywhereByNameIgnoringCase) {
    SmallBar small;
    EXPECT_EQ(small.bar.Find("helpcheckforUPDATES"), small.update);
    EXPECT_EQ(small.bar.Find("DEBUGCREATE"), small.debug->Children().front());
    EXPECT_EQ(small.bar.Find("HelpMissing"), nullptr);
    EXPECT_EQ(small.bar.Find(""), nullptr); // separators have no name
}

TEST(MenuBar, AHandlerRunsForTheItemWhoseNameDiffersOnlyInCase) {
    SmallBar small;
    int runs = 0;
    small.bar.AddHandler("HelpCheckforUpdates", [&runs] {
        ++runs;
        return true;
    });
    EXPECT_TRUE(small.bar.HasHandler("HELPCHECKFORUPDATES"));
    EXPECT_TRUE(small.bar.Choose("HelpCheckforupdates"));
    EXPECT_EQ(runs, 1);
    // A second registration under the same name in other letters replaces the first.
    small.bar.AddHandler("helpcheckforupdates", [] { return false; });
    EXPECT_EQ(small.bar.HandlerCount(), 1u);
    EXPECT_FALSE(small.bar.Choose("HelpCheckforupdates"));
    EXPECT_EQ(runs, 1);
}

TEST(MenuBar, ChoosingRefreshesFirstAndRunsOnlyEnabledShownItemsWithAHandler) {
    SmallBar small;
    int runs = 0;
    const auto count = [&runs] {
        ++runs;
        return true;
    };
    small.bar.AddHandler("HelpAbout", count);
    small.bar.AddHandler("DebugCreate", count);
    bool aboutEnabled = true;
    small.bar.SetEnableMenuItems([&] { small.bar.Find("HelpAbout")->SetEnabled(aboutEnabled); });

    // Disabled by hand, but auto-enabled and left enabled by the rules at the refresh.
    small.bar.Find("HelpAbout")->SetEnabled(false);
    EXPECT_TRUE(small.bar.Choose("HelpAbout"));
    aboutEnabled = false;
    EXPECT_FALSE(small.bar.Choose("HelpAbout"));
    // In a hidden menu, and without a handler.
    EXPECT_FALSE(small.bar.Choose("DebugCreate"));
    EXPECT_FALSE(small.bar.Choose("HelpCheckforupdates"));
    EXPECT_FALSE(small.bar.Choose("NoSuchItem"));
    EXPECT_EQ(runs, 1);
}

TEST(MenuBar, AnItemThatIsNotAutoEnabledKeepsItsStateThroughARefresh) {
    SmallBar small;
    small.update->SetAutoEnable(false);
    small.update->SetEnabled(false);
    small.bar.Refresh();
    EXPECT_FALSE(small.update->Enabled());
    small.update->SetEnabled(true);
    small.bar.Refresh();
    EXPECT_TRUE(small.update->Enabled());
}

TEST(MenuBar, ItemsAreInsertedAtAPositionAndRemoved) {
    MenuItem file("FileMenu", "File");
    file.Append(Item("FileOpen", "Open"));
    file.Append(Item("FileQuit", "Quit"));
    const auto recent = Item("", "Open Recent");
    file.Insert(1, recent);
    file.Insert(99, Item("Last", "Last"));
    ASSERT_EQ(file.Count(), 4u);
    EXPECT_EQ(file.Children()[1], recent);
    EXPECT_EQ(file.Children()[3]->Name(), "Last");
    EXPECT_TRUE(file.Remove(recent));
    EXPECT_FALSE(file.Remove(recent));
    EXPECT_EQ(file.Children()[1]->Name(), "FileQuit");
}

TEST(MenuBar, ShortcutsWrittenForTheOriginalKeysMapToThisDesktopsKeys) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Cmd+n", "Ctrl+N"},   {"Cmd+s", "Ctrl+S"},     {"Cmd+q", "Ctrl+Q"},
        {"Option+x", "Alt+X"}, {"Control+a", "Meta+A"}, {"Cmd+Shift+z", "Ctrl+Shift+Z"}};
    for (const auto& [written, keys] : cases)
        EXPECT_EQ(MenuBar::KeySequenceText(written), keys) << written;
}

QMenuBar* ShownBar() {
    for (auto* widget : QApplication::allWidgets())
        if (auto* bar = qobject_cast<QMenuBar*>(widget))
            return bar;
    return nullptr;
}

// The caption as the desktop shows it: without the mark of its access letter.
QString Shown(QString text) {
    return text.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
        .remove(QLatin1Char('&'))
        .replace(QStringLiteral("\x01"), QStringLiteral("&"));
}

QAction* ShownAction(QMenuBar& bar, const QString& text) {
    for (auto* menu : bar.findChildren<QMenu*>())
        for (auto* action : menu->actions())
            if (Shown(action->text()) == text)
                return action;
    return nullptr;
}

TEST(MenuBar, TheDesktopsMenuBarFollowsTheItemsAndRunsTheirHandlers) {
    platform::EnsureGuiApplication();
    SmallBar small;
    // Captions are shown as written: "&" marks no keyboard mnemonic; the bar marks the letter.
    auto quit = Item("FileQuit", "Smith & Jones");
    quit->SetShortcut("Cmd+q");
    quit->SetItemKind(MenuItem::Kind::Quit);
    small.help->Append(quit);
    small.bar.Refresh();

    const auto shownQuit = small.bar.Native("filequit");
    ASSERT_TRUE(shownQuit);
    EXPECT_EQ(shownQuit->text, "&Smith && Jones");
    EXPECT_EQ(shownQuit->keys, "Ctrl+Q");
    EXPECT_TRUE(shownQuit->quitCommand);
    EXPECT_FALSE(small.bar.Native("DebugMenu")->visible);

    small.bar.SetEnableMenuItems([&] { small.update->SetVisible(false); });
    small.help->Insert(0, Item("HelpNew", "New Item"));
    small.bar.Refresh();
    EXPECT_FALSE(small.bar.Native("HelpCheckforupdates")->visible);
    ASSERT_TRUE(small.bar.Native("HelpNew"));

    int runs = 0;
    small.bar.AddHandler("HelpAbout", [&runs] {
        ++runs;
        return true;
    });
    QMenuBar* bar = ShownBar();
    ASSERT_NE(bar, nullptr);
    QAction* about = ShownAction(*bar, "About");
    ASSERT_NE(about, nullptr);
    about->trigger();
    EXPECT_EQ(runs, 0); // the handler runs once the menu has closed
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);
}

} // namespace

// What the window shows under its menu bar has to start below it, or it covers the bar.
TEST(MenuBar, AnAttachedBarTellsHowFarDownItReaches) {
    platform::EnsureGuiApplication();
    SmallBar small;
    EXPECT_EQ(small.bar.AttachedHeight(), 0);
    platform::Window window;
    small.bar.AttachTo(window);
    EXPECT_GT(small.bar.AttachedHeight(), 0);
}

// Alt and a menu's letter open that menu, F10 the first; in an open menu each item has a letter
// of its own, the one its caption marks where it has one, else the first free letter of a word.
TEST(MenuBar, EveryMenuAndItemHasAnAccessLetterOfItsOwn) {
    platform::EnsureGuiApplication();
    MenuBar bar;
    const auto file = Item("FileMenu", "File");
    const auto edit = Item("EditMenu", "Edit");
    const auto fourth = Item("ExtrasMenu", "Empty & Full");
    for (const auto& [name, caption] :
         std::vector<std::pair<std::string, std::string>>{{"FileOpen", "Open"},
                                                          {"FileOther", "Open Other"},
                                                          {"FileQuit", "Quit"},
                                                          {"FileQuiet", "Quiet Mode"}})
        file->Append(Item(name, caption));
    file->Children()[2]->SetAccessKey('Q');
    edit->Append(Item("EditUndo", "Undo"));
    bar.Append(file);
    bar.Append(edit);
    bar.Append(fourth);
    bar.Refresh();
    EXPECT_EQ(bar.Native("FileMenu")->text, "&File");
    EXPECT_EQ(bar.Native("EditMenu")->text, "&Edit");
    EXPECT_EQ(bar.Native("ExtrasMenu")->text, "E&mpty && Full") << "E is Edit's, F File's";
    EXPECT_EQ(bar.Native("FileOpen")->text, "&Open");
    EXPECT_EQ(bar.Native("FileOther")->text, "O&pen Other") << "O is Open's";
    EXPECT_EQ(bar.Native("FileQuit")->text, "&Quit") << "its own letter, though Quiet Mode comes first";
    EXPECT_EQ(bar.Native("FileQuiet")->text, "Quiet &Mode");
    EXPECT_EQ(bar.Native("EditUndo")->text, "&Undo") << "each menu's letters are its own";

    platform::Window window;
    bar.AttachTo(window);
    window.Show();
    QMenuBar* shown = ShownBar();
    ASSERT_NE(shown, nullptr);
    // The window's F10: the desktop delivers it to the shortcut wherever the focus is.
    QShortcut* f10 = nullptr;
    for (auto* shortcut : shown->findChildren<QShortcut*>())
        if (shortcut->key() == QKeySequence(Qt::Key_F10))
            f10 = shortcut;
    ASSERT_NE(f10, nullptr);
    EXPECT_EQ(f10->context(), Qt::WindowShortcut);
    emit f10->activated();
    QCoreApplication::processEvents();
    ASSERT_NE(shown->activeAction(), nullptr) << "F10 opened no menu";
    EXPECT_EQ(Shown(shown->activeAction()->text()), "File");
}

namespace {

// Counts the chords that reach it.
class ChordCount : public QObject {
public:
    int chords = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->modifiers().testFlag(Qt::ControlModifier))
            ++chords;
        return false;
    }
};

} // namespace

// A menu left with Escape leaves the desktop's bar waiting for a menu's letter, with the keyboard's
// focus: a chord pressed then (Ctrl+Z) goes back to what had the focus, as it would have without
// the menu, and the bar lets the focus go.
TEST(MenuBar, AChordAfterAMenuLeftWithEscapeGoesBackToTheWindow) {
    platform::EnsureGuiApplication();
    SmallBar small;
    platform::Window window;
    small.bar.AttachTo(window);
    window.Show();
    QMenuBar* shown = ShownBar();
    ASSERT_NE(shown, nullptr);
    QWidget* host = shown->window();
    auto* surface = new QLineEdit(host);
    surface->show();
    host->activateWindow();
    surface->setFocus();
    QCoreApplication::processEvents();
    ChordCount count;
    surface->installEventFilter(&count);

    QAction* help = shown->actions().front();
    shown->setActiveAction(help);
    QCoreApplication::processEvents();
    ASSERT_TRUE(help->menu() && help->menu()->isVisible());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(help->menu(), &escape);
    QCoreApplication::processEvents();
    if (!shown->hasFocus())
        GTEST_SKIP() << "the desktop gives the bar no keyboard focus here";
    QKeyEvent undo(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier, QStringLiteral("\x1a"));
    QApplication::sendEvent(shown, &undo);
    EXPECT_EQ(count.chords, 1) << "the chord stayed with the bar";
    EXPECT_FALSE(shown->hasFocus());
    EXPECT_TRUE(surface->hasFocus());
}
