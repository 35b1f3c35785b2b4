#include "app/mainwindow/MainMenuBar.h"

#include "app/App.h"
#include "core/types/FException.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace {

using platform::MenuItem;

std::shared_ptr<MainMenuBar>& TheBar() {
    static std::shared_ptr<MainMenuBar> bar;
    return bar;
}

// One row of a menu's table. Auto-enabled and shown unless the flags say otherwise.
struct Entry {
    enum Flags : unsigned { kPlain = 0, kHidden = 1u << 0, kManual = 1u << 1 };
    enum class Kind { Item, Separator, Submenu, Quit };

    const char* name;
    const char* caption;
    const char* shortcut = "";
    unsigned flags = kPlain;
    Kind kind = Kind::Item;
    // The submenu of the menu that holds the entry; nothing: the menu itself.
    const char* submenu = nullptr;
};

Entry Separator(const char* name) {
    return {name, "-", "", Entry::kPlain, Entry::Kind::Separator};
}

// The captions are written with "&&" for an ampersand and "&" before a mnemonic letter; menus
// show their captions as written, so the marks are resolved here: "&Quit" shows "Quit" with Q as
// its access letter, and "Add && Update Images" shows "Add & Update Images".
struct Caption {
    std::string shown;
    char accessKey = 0;
};

Caption ShownCaption(std::string_view caption) {
    Caption resolved;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size()) {
            ++i;
            if (caption[i] != '&' && resolved.accessKey == 0)
                resolved.accessKey = caption[i];
        }
        resolved.shown += caption[i];
    }
    return resolved;
}

// The properties in the order the tables give them; separators and submenu parents keep the
// platform's shortcut (none).
std::shared_ptr<MenuItem> MakeEntry(const Entry& entry) {
    auto item = std::make_shared<MenuItem>();
    item->SetName(entry.name);
    item->SetAutoEnable((entry.flags & Entry::kManual) == 0);
    const Caption caption = ShownCaption(entry.caption);
    item->SetText(caption.shown);
    item->SetAccessKey(caption.accessKey);
    item->SetVisible((entry.flags & Entry::kHidden) == 0);
    if (entry.kind != Entry::Kind::Separator && entry.kind != Entry::Kind::Submenu)
        item->SetShortcut(entry.shortcut);
    if (entry.kind == Entry::Kind::Quit)
        item->SetItemKind(MenuItem::Kind::Quit);
    return item;
}

// The direct child of that name; FException when there is none.
std::shared_ptr<MenuItem> ChildNamed(const std::vector<std::shared_ptr<MenuItem>>& children,
                                     const std::string& name) {
    for (const auto& child : children)
        if (platform::SameMenuName(child->Name(), name))
            return child;
    throw FException("The menu bar has no menu or submenu named " + name);
}

// Appends the menu to the bar, then each entry to the menu or to its submenu there, the parent
// looked up afresh for every entry.
void Build(platform::MenuBar& bar, const Entry& menu, std::initializer_list<Entry> entries) {
    bar.Append(MakeEntry(menu));
    for (const Entry& entry : entries) {
        auto parent = ChildNamed(bar.Menus(), menu.name);
        if (entry.submenu)
            parent = ChildNamed(parent->Children(), entry.submenu);
        parent->Append(MakeEntry(entry));
    }
}

constexpr auto kSubmenu = Entry::Kind::Submenu;

} // namespace

MainMenuBar::MainMenuBar() {
    // Not virtual here: the bar's own tables, whatever a subclass would add later.
    MainMenuBar::FileMenu();
    MainMenuBar::EditMenu();
    MainMenuBar::Images();
    MainMenuBar::ViewMenu();
    MainMenuBar::OrvixDirectMenu();
    MainMenuBar::HelpMenu();
    MainMenuBar::DebugMenu();
}

std::shared_ptr<MainMenuBar> MainMenuBar::Instance() {
    auto& bar = TheBar();
    if (!bar)
        bar = std::make_shared<MainMenuBar>();
    return bar;
}

void MainMenuBar::Reset() {
    TheBar().reset();
}

std::shared_ptr<platform::MenuItem> MainMenuBar::Item(const std::string& name) {
    const App* app = App::Instance();
    if (!app || !app->MenuBar())
        return nullptr;
    return app->MenuBar()->Find(name);
}

void MainMenuBar::FileMenu() {
    Build(
        *this, {"FileMenu", App::kFileMenu},
        {{"FileOpen", App::kFileOpen},
         {"FileNewProject", App::kFileNewProject, "Cmd+n"},
         {"FileNew", App::kFileNewSubProject, "", Entry::kHidden | Entry::kManual, kSubmenu},
         {"FileNewAlbumBuilder", App::kFileNewAlbumBuilder, "", Entry::kPlain, Entry::Kind::Item, "FileNew"},
         {"FileNewImageBrander", App::kFileNewImageBrander, "", Entry::kPlain, Entry::Kind::Item, "FileNew"},
         {"FileNewBlogCollage", App::kFileNewBlogCollage, "", Entry::kPlain, Entry::Kind::Item, "FileNew"},
         {"FileNewGalleryZudodadu", App::kFileNewGalleryZudodadu, "", Entry::kPlain, Entry::Kind::Item,
          "FileNew"},
         Separator("UntitledSeparator5"),
         {"FileSaveProject", App::kFileSaveProject, "Cmd+s"},
         Separator("UntitledSeparator"),
         {"FileQuit", App::kFileQuit, "Cmd+q", Entry::kPlain, Entry::Kind::Quit}});
}

void MainMenuBar::EditMenu() {
    Build(*this, {"EditMenu", App::kEditMenu},
          {{"EditUndo", App::kEditUndo},
           {"EditRedo", App::kEditRedo},
           Separator("UntitledSeparator3"),
           {"EditImageExternally", App::kEditImageExternally},
           {"EditChooseEditor", App::kEditChooseEditor},
           Separator("UntitledSeparator2"),
           {"EditDuplicateSpread", App::kEditDuplicateSpread},
           {"EditDuplicateDZ", App::kEditDuplicateDropZone},
           {"EditDeleteImage", App::kEditDeleteImage, "", Entry::kHidden},
           Separator("UntitledSeparator1"),
           {"EditAlbumSize", App::kEditAlbumSize},
           {"EditExportUserData", App::kEditExportUserData},
           {"EditImportUserData", App::kEditImportUserData}});
}

void MainMenuBar::Images() {
    Build(*this, {"Images", App::kImages},
          {{"ImagesAddImagesToProject", App::kImagesAddImagesToProject},
           {"ImagesAddAndUpdateImages", App::kImagesAddAndUpdateImages},
           {"ImagesReSyncImages", App::kImagesReSyncImages},
           {"ImagesRebuildProxyImages", App::kImagesRebuildProxyImages},
           Separator("UntitledSeparator4"),
           {"ImagesReadMetaData", App::kImagesReadMetaData},
           {"ImagesWriteMetaData", App::kImagesWriteMetaData},
           Separator("UntitledSeparator9"),
           {"ImagesExportImagesInAlbum", App::kImagesExportImagesInAlbum},
           {"ImagesExportListOfImagesInAlbum", App::kImagesExportListOfImagesInAlbum},
           {"ImagesDeleteUnusedImages", App::kImagesDeleteUnusedImages},
           {"ImagesCopyListForLightroom", App::kImagesCopyListForLightroom},
           {"ImagesFindImages", App::kImagesFindImages},
           {"ImagesNewProjectFromImages", App::kImagesNewProjectFromImages}});
}

void MainMenuBar::ViewMenu() {
    Build(*this, {"ViewMenu", App::kViewMenu},
          {{"ViewFileNames", App::kViewFileNames},
           {"ViewWarnings", App::kViewWarnings},
           {"ViewGuides", App::kViewGuides},
           {"ViewSizes", App::kViewSizes, "", Entry::kManual},
           Separator("UntitledSeparator10"),
           {"ViewShowDashboard", App::kViewShowDashboard}});
}

void MainMenuBar::OrvixDirectMenu() {
    Build(*this, {"OrvixDirectMenu", App::kMyOrders},
          {{"OrvixDirectOrderAlbum", App::kOrvixDirectOrderAlbumMenu},
           {"OrvixDirectOrderGallery", App::kOrvixDirectOrderGalleryMenu, "", Entry::kManual},
           {"OrvixDirectCheckOrdersMenu", App::kOrvixDirectCheckOrdersMenu},
           {"ViewUploadManager", App::kMyOrdersUploadManager},
           Separator("UntitledSeparator7"),
           {"MyOrdersClientInvoice", App::kMyOrdersClientInvoice},
           {"MyOrdersProductPricing", App::kMyOrdersProductPricing},
           Separator("UntitledSeparator8"),
           {"MyOrdersHelp", App::kMyOrdersHelp}});
}

void MainMenuBar::HelpMenu() {
    // The update entry's name differs in the case of one letter from the name its handler is
    // registered under; names match ignoring case, so the two are one. The Help menu's separator
    // names differ by one letter from two of the Edit and View menus' and name other entries.
    Build(*this, {"HelpMenu", App::kHelpMenu},
          {{"HelpTutorials", App::kHelpTutorials},
           {"HelpAbout", App::kHelpAbout},
           Separator("UntitledSeparator0"),
           {"HelpContactSupport", App::kHelpContactSupport},
           Separator("UntitledSeperator1"),
           {"HelpCheckforupdates", App::kHelpCheckForUpdates},
           {"HelpSyncPrintSizes", App::kHelpUpdatePrintSizeLibrary},
           Separator("UntitledSeperator10"),
           {"HelpLogOut", App::kHelpLogOut}});
}

void MainMenuBar::DebugMenu() {
    Build(*this, {"DebugMenu", "Debug"},
          {{"DirectMenu", "Orvix Direct", "", Entry::kHidden, kSubmenu},
           {"DebugDirectCreateOrder", "Create Order", "", Entry::kPlain, Entry::Kind::Item, "DirectMenu"}});
}
