#pragma once
// What the export panel's tests share: the event loop, scripted dialogs, a temporary home, a
// fresh project manager with the album model registered, and albums made of a cover (C), single
// pages (S) and spreads (D) open in the designer.
#include "album/model/Album.h"
#include "album/model/AlbumCover.h"
#include "album/model/AlbumModelRegistration.h"
#include "album/model/AlbumSinglePage.h"
#include "core/events/EventManager.h"
#include "export/album/ABExporterPanel.h"
#include "model/project/ModuleManager.h"
#include "model/project/ProjectManager.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/PrintSize.h"
#include "support/FreshSingletons.h"
#include "support/ScriptedDialogs.h"
#include "support/TempHome.h"
#include "support/TestApplication.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

namespace exportpanelfixtures {

// A print size of width x height inches at 300 dots per inch.
inline std::shared_ptr<PrintSize> Size(double width, double height, bool direct = false) {
    auto size = std::make_shared<PrintSize>(PersistenceManager::Instance());
    size->SetDpi(300);
    size->SetWidth(width);
    size->SetHeight(height);
    size->Direct = direct;
    return size;
}

class ExportPanelTest : public testing::Test {
protected:
    ExportPanelTest() {
        RegisterAlbumModel(ProjectManager::Instance());
        ProjectManager::Instance().SetPrintSizeLookup([](const Guid&) { return nullptr; });
    }

    // The current album, of that size (and that cover size), its pages of the kinds in `layout`.
    static std::shared_ptr<Album> OpenAlbum(std::string_view layout,
                                            std::shared_ptr<PrintSize> size = Size(12, 6),
                                            std::shared_ptr<PrintSize> cover = nullptr) {
        auto album = std::make_shared<Album>(PersistenceManager::Instance());
        album->SetPrintSize(size);
        if (cover)
            album->SetCoverSize(cover);
        album->Pages.clear();
        for (const char kind : layout) {
            if (kind == 'C')
                album->InsertPage(album->Pages.size(),
                                  std::make_shared<AlbumCover>(PersistenceManager::Instance(), album->Id()));
            else if (kind == 'S')
                album->InsertPage(album->Pages.size(), std::make_shared<AlbumSinglePage>(
                                                           PersistenceManager::Instance(), album->Id()));
            else
                album->InsertPage(album->Pages.size(),
                                  std::make_shared<AlbumPage>(PersistenceManager::Instance(), album->Id()));
        }
        album->SetPageIndexProperties();
        ProjectManager::Instance().SetCurrentAlbum(album);
        ModuleManager::Instance().SetActiveModule(GlobalDefs::EnumModuleView::AlbumZudodadu);
        return album;
    }

    // A panel opened in a tree of its own, as the designer opens it, handed panelServices.
    std::shared_ptr<ABExporterPanel> OpenPanel() {
        auto panel = std::make_shared<ABExporterPanel>(ProjectManager::Instance(), panelServices);
        top->AddChild(panel);
        return panel;
    }

    bool Shown(const std::string& message) {
        for (const auto& shown : dialogs->ShownDialogs())
            if (shown.message == message)
                return true;
        return false;
    }

    testsupport::TestApplication application;
    testsupport::ScopedDialogs dialogs;
    testsupport::TempHome home;
    // The application database holds the preferences.
    testsupport::FreshAppDatabase database;
    EventManager bus;
    std::shared_ptr<FlatUIObject> top = std::make_shared<FlatUIObject>();
    // What the panels the test opens are handed: none of the program's services.
    ABExporterPanel::Services panelServices;
    testsupport::FreshSingletons singletons;
};

} // namespace exportpanelfixtures
