#pragma once
// What the export tests share: a temporary home with a fresh project manager, an export folder,
// pages of a kind and size, and a picture writer that records every write and can be told to
// leave a file out or to fail.
#include "core/drawing/RenderSettings.h"
#include "core/types/FException.h"
#include "export/pages/ExportTimer.h"
#include "imaging/helpers/IExporter.h"
#include "imaging/helpers/LargePictureObject.h"
#include "model/page/CanvasContent.h"
#include "model/page/PageWrite.h"
#include "model/project/Image.h"
#include "model/project/ProjectManager.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/GuiSession.h"
#include "support/ExportWrite.h"
#include "support/FileImageServices.h"
#include "support/FreshSingletons.h"
#include "support/ScriptedDialogs.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace exportfixtures {

// Writes a small stand-in file per picture and records what it was given.
class RecordingExporter : public IExporter {
public:
    struct Write {
        std::string name;
        int width = 0;
        int height = 0;
        int dpi = 0;
        std::string profileDuringWrite;
        bool fullResolutionDuringWrite = false;
    };

    bool Encrypt = false;
    std::string Profile = "export-profile";
    // Names that are "written" without a file appearing, and names whose write raises.
    std::set<std::string> Missing;
    std::set<std::string> Raising;
    std::vector<Write> Writes;

    bool Encrypted() const override { return Encrypt; }
    std::string GetProfile() const override { return Profile; }
    void SaveFile(const platform::FolderItem& file,
                  const std::shared_ptr<ImageHelper::LargePictureObject>& picture, int resolution) override {
        const std::string name = file.Name();
        Writes.push_back({name, picture ? picture->Width() : 0, picture ? picture->Height() : 0, resolution,
                          ProjectManager::Instance().ExportProfile(),
                          RenderSettings::UseFullResolutionImages()});
        if (Raising.contains(name))
            throw FException("disk full");
        if (!Missing.contains(name))
            std::ofstream(file.NativePath()) << "picture";
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& write : Writes)
            names.push_back(write.name);
        return names;
    }
};

class ExportTest : public testing::Test {
protected:
    ExportTest() {
        platform::EnsureGuiApplication();
        std::filesystem::create_directories(folderPath);
    }

    // What every export of these tests is handed to open its folder with: it records the folder
    // in openedFolders instead of opening the desktop's file browser.
    ExportTimer::FolderOpener RecordingOpener() {
        return
            [this](const platform::FolderItem& folder) { openedFolders.push_back(folder.NativePathText()); };
    }

    // A page of the kind ("AlbumDouble", "AlbumSingle", "AlbumCover"...) at its album position.
    static std::shared_ptr<CanvasContent> Page(const std::string& type, int index, int width = 120,
                                               int height = 60) {
        auto page = std::make_shared<CanvasContent>(PersistenceManager::Instance());
        page->SetPageType(type);
        page->SetPageIndex(index);
        page->SetWidth(width);
        page->SetHeight(height);
        page->SetBackgroundColor(Color(0x00336699), {});
        return page;
    }

    platform::FolderItem Folder() const { return platform::FolderItem(folderPath); }
    bool Written(const std::string& name) const { return std::filesystem::exists(folderPath / name); }

    testsupport::TempHome home;
    testsupport::ScopedDialogs dialogs;
    std::filesystem::path folderPath = home.Root() / "export";
    std::shared_ptr<RecordingExporter> exporter = std::make_shared<RecordingExporter>();
    std::vector<std::string> openedFolders;
    testsupport::FreshSingletons singletons;
    // The export run's write the progress windows the tests drive by hand do.
    testsupport::ExportWrite write{folderPath};
};

} // namespace exportfixtures
