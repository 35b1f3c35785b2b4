#include "app/MainMenuBar.h"

#include "app/App.h"

#include <initializer_list>

namespace {

using platform::MenuItem;

std::shared_ptr<platform::MenuBar>& TheBar() {
    static std::shared_ptr<platform::MenuBar> bar;
    return bar;
}

enum Flags : unsigned { kPlain = 0, kHidden = 1u << 0, kManual = 1u << 1 };

struct Row {
    const char* name; // empty: a separator
    const char* caption;
    const char* shortcut = "";
    unsigned flags = kPlain;
};

std::shared_ptr<MenuItem> MakeItem(const Row& row) {
    auto item = std::make_shared<MenuItem>(row.name, row.caption);
    item->SetShortcut(row.shortcut);
    item->SetVisible((row.flags & kHidden) == 0);
    // An item left to the enabling rules alone starts disabled.
    item->SetAutoEnable((row.flags & kManual) == 0);
    item->SetEnabled(item->AutoEnable());
    return item;
}

std::shared_ptr<MenuItem> MakeMenu(const Row& title, std::initializer_list<Row> rows) {
    auto menu = MakeItem(title);
    for (const Row& row : rows)
        menu->Append(MakeItem(row));
    return menu;
}

const Row kSeparator{"", "-"};

} // namespace

std::shared_ptr<platform::MenuBar> MainMenuBar::Instance() {
    auto& bar = TheBar();
    if (!bar)
        bar = Build();
    return bar;
}

void MainMenuBar::Reset() {
    TheBar().reset();
}

std::shared_ptr<platform::MenuItem> MainMenuBar::Item(const std::string& name) {
    const App* app = App::Instance();
    if (!app || !app->MenuBar)
        return nullptr;
    return app->MenuBar->Find(name);
}

std::shared_ptr<platform::MenuBar> MainMenuBar::Build() {
    auto bar = std::make_shared<platform::MenuBar>();

    auto file = MakeMenu({"FileMenu", App::kFileMenu},
                         {{"FileOpen", App::kFileOpen}, {"FileNewProject", App::kFileNewProject, "Cmd+n"}});
    auto newSubProject = MakeMenu({"FileNew", App::kFileNewSubProject, "", kHidden | kManual},
                                  {{"FileNewAlbumBuilder", App::kFileNewAlbumBuilder},
                                   {"FileNewImageBrander", App::kFileNewImageBrander},
                                   {"FileNewBlogCollage", App::kFileNewBlogCollage},
                                   {"FileNewGalleryZudodadu", App::kFileNewGalleryZudodadu}});
    file->Append(newSubProject);
    for (const Row& row : {kSeparator, Row{"FileSaveProject", App::kFileSaveProject, "Cmd+s"}, kSeparator})
        file->Append(MakeItem(row));
    auto quit = MakeItem({"FileQuit", App::kFileQuit, "Cmd+q"});
    quit->SetItemKind(MenuItem::Kind::Quit);
    file->Append(quit);
    bar->Append(file);

    bar->Append(
        MakeMenu({"EditMenu", App::kEditMenu}, {{"EditUndo", App::kEditUndo},
                                                {"EditRedo", App::kEditRedo},
                                                kSeparator,
                                                {"EditImageExternally", App::kEditImageExternally},
                                                {"EditChooseEditor", App::kEditChooseEditor},
                                                kSeparator,
                                                {"EditDuplicateSpread", App::kEditDuplicateSpread},
                                                {"EditDuplicateDZ", App::kEditDuplicateDropZone},
                                                {"EditDeleteImage", App::kEditDeleteImage, "", kHidden},
                                                kSeparator,
                                                {"EditAlbumSize", App::kEditAlbumSize},
                                                {"EditExportUserData", App::kEditExportUserData},
                                                {"EditImportUserData", App::kEditImportUserData}}));

    bar->Append(MakeMenu({"Images", App::kImages},
                         {{"ImagesAddImagesToProject", App::kImagesAddImagesToProject},
                          {"ImagesAddAndUpdateImages", App::kImagesAddAndUpdateImages},
                          {"ImagesReSyncImages", App::kImagesReSyncImages},
                          {"ImagesRebuildProxyImages", App::kImagesRebuildProxyImages},
                          kSeparator,
                          {"ImagesReadMetaData", App::kImagesReadMetaData},
                          {"ImagesWriteMetaData", App::kImagesWriteMetaData},
                          kSeparator,
                          {"ImagesExportImagesInAlbum", App::kImagesExportImagesInAlbum},
                          {"ImagesExportListOfImagesInAlbum", App::kImagesExportListOfImagesInAlbum},
                          {"ImagesDeleteUnusedImages", App::kImagesDeleteUnusedImages},
                          {"ImagesCopyListForLightroom", App::kImagesCopyListForLightroom},
                          {"ImagesFindImages", App::kImagesFindImages}}));

    bar->Append(MakeMenu({"ViewMenu", App::kViewMenu}, {{"ViewFileNames", App::kViewFileNames},
                                                        {"ViewWarnings", App::kViewWarnings},
                                                        {"ViewGuides", App::kViewGuides},
                                                        {"ViewSizes", App::kViewSizes, "", kManual},
                                                        kSeparator,
                                                        {"ViewShowDashboard", App::kViewShowDashboard}}));

    bar->Append(MakeMenu({"OrvixDirectMenu", App::kMyOrders},
                         {{"OrvixDirectOrderAlbum", App::kOrvixDirectOrderAlbumMenu},
                          {"OrvixDirectOrderGallery", App::kOrvixDirectOrderGalleryMenu, "", kManual},
                          {"OrvixDirectCheckOrdersMenu", App::kOrvixDirectCheckOrdersMenu},
                          {"ViewUploadManager", App::kMyOrdersUploadManager},
                          kSeparator,
                          {"MyOrdersClientInvoice", App::kMyOrdersClientInvoice},
                          {"MyOrdersProductPricing", App::kMyOrdersProductPricing},
                          kSeparator,
                          {"MyOrdersHelp", App::kMyOrdersHelp}}));

    // The update item's name differs in the case of one letter from the name its handler is
    // registered under; names match ignoring case, so the two are one.
    bar->Append(
        MakeMenu({"HelpMenu", App::kHelpMenu}, {{"HelpTutorials", App::kHelpTutorials},
                                                {"HelpAbout", App::kHelpAbout},
                                                kSeparator,
                                                {"HelpContactSupport", App::kHelpContactSupport},
                                                kSeparator,
                                                {"HelpCheckforupdates", App::kHelpCheckForUpdates},
                                                {"HelpSyncPrintSizes", App::kHelpUpdatePrintSizeLibrary}}));

#if ORVIX_DEBUG_OUTPUT
    auto debug = MakeItem({"DebugMenu", "Debug"});
    debug->Append(
        MakeMenu({"DirectMenu", "Orvix Direct", "", kHidden}, {{"DebugDirectCreateOrder", "Create Order"}}));
    bar->Append(debug);
#endif
    return bar;
}
