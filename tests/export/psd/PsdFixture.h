#pragma once
// What the Photoshop export's tests share: a temporary home with the application database (the
// export's choices are preferences), a fresh project manager with the album model, scripted
// dialogs, the script opener recorded instead of the desktop's, and a wedding album: a cover with
// its template picture, two spreads of photographs in zones with a fill, a shadow and a key line,
// and a caption in the shipped test font.
#include "album/model/Album.h"
#include "album/model/AlbumCover.h"
#include "album/model/AlbumModelRegistration.h"
#include "export/psd/PSDExportOptions.h"
#include "export/psd/PsdAlbumExporter.h"
#include "model/dropzones/DropZone.h"
#include "model/page/CanvasText.h"
#include "model/page/PageWrite.h"
#include "model/project/Image.h"
#include "model/project/ProjectManager.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/PrintSize.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/GuiSession.h"
#include "platform/Picture.h"
#include "support/FreshSingletons.h"
#include "support/ScriptedDialogs.h"
#include "support/TempHome.h"
#include "support/TestFont.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace psdfixtures {

inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class PsdExportTest : public testing::Test {
protected:
    PsdExportTest() {
        platform::EnsureGuiApplication();
        RegisterAlbumModel(ProjectManager::Instance());
        ProjectManager::Instance().SetPrintSizeLookup([](const Guid&) { return nullptr; });
        std::filesystem::create_directories(exportPath);
    }

    // The opener an export is handed: it records the script instead of opening it and answers
    // openerAnswer.
    PsdAlbumExporter::ScriptOpener Opener() {
        return [this](const std::string& path) {
            opened.push_back(path);
            return openerAnswer;
        };
    }

    // A photograph of the shoot in the folder; its file is made when the folder exists.
    static std::shared_ptr<Image> Photo(const std::filesystem::path& folder, const std::string& name,
                                        int width, int height) {
        auto image = std::make_shared<Image>(PersistenceManager::Instance(), Guid());
        image->SetOriginalSize(width, height);
        image->SetProxyPicture(platform::Picture::Create(width / 10, height / 10));
        image->SetFile((folder / name).string());
        if (std::filesystem::is_directory(folder))
            std::ofstream(folder / name) << "photograph";
        ProjectManager::Instance().ImageRecords().AddImage(image);
        return image;
    }

    // 10 x 5 inch spreads at 100 dots per inch, open in the designer: the cover (with a template
    // picture), a spread of two photographs in a zone with a fill, a shadow and a key line beside
    // a portrait in a plain zone, and a spread with a caption. The photographs lie in `photos`; by
    // default a fixed place that is not on disk, so the manifest names the same files on every
    // machine.
    std::shared_ptr<Album> WeddingAlbum(const std::filesystem::path& photos = "/photos/Smith wedding") {
        auto size = std::make_shared<PrintSize>(PersistenceManager::Instance());
        size->SetDpi(100);
        size->SetWidth(10);
        size->SetHeight(5);
        auto album = std::make_shared<Album>(PersistenceManager::Instance());
        album->Name = "Smith / Jones \u2014 Wedding";
        album->SetPrintSize(size);
        album->Pages.clear();
        auto cover = std::make_shared<AlbumCover>(PersistenceManager::Instance(), album->Id());
        auto first = std::make_shared<AlbumPage>(PersistenceManager::Instance(), album->Id());
        auto second = std::make_shared<AlbumPage>(PersistenceManager::Instance(), album->Id());
        album->Pages = {cover, first, second};
        album->AdoptPages();
        album->SetPageIndexProperties();
        album->SetCoverImage(platform::Picture::Create(100, 50));
        album->SetCoverFileName("/covers/linen.jpg");
        ProjectManager::Instance().SetCurrentAlbum(album);

        auto coverZone = DropZone::Create(cover->Engine(), 0.55, 0.1, 0.4, 0.8, cover->Id());
        coverZone->AddImage(Photo(photos, "IMG_0001.jpg", 3000, 2000), {});
        cover->AddChild(coverZone, {});

        auto pair = DropZone::Create(first->Engine(), 0.05, 0.1, 0.5, 0.8, first->Id());
        pair->SetBackgroundColor(Color(0x40FFFFFF), {});
        pair->SetKeylineThickness(0.004, {});
        pair->SetKeylineColor(Color(0x00222222), {});
        pair->SetDropShadowAmount(0.5, {});
        pair->SetDropShadowColor(Color(0x00000000), {});
        pair->SetDropShadowDistance(0.01, {});
        pair->SetDropShadowBlur(0.02, {});
        pair->AddImage(Photo(photos, "IMG_0002.jpg", 3000, 2000), {});
        pair->AddImage(Photo(photos, "DSC_0002.jpg", 6000, 4000), {});
        first->AddChild(pair, {});
        auto portrait = DropZone::Create(first->Engine(), 0.6, 0.1, 0.35, 0.8, first->Id());
        portrait->AddImage(Photo(photos, "IMG_0003.jpg", 2000, 3000), {});
        first->AddChild(portrait, {});

        auto wide = DropZone::Create(second->Engine(), 0.05, 0.05, 0.9, 0.7, second->Id());
        wide->AddImage(Photo(photos, "IMG_0004.jpg", 4000, 2000), {});
        second->AddChild(wide, {});
        auto caption = std::make_shared<CanvasText>(PersistenceManager::Instance(), second->Id());
        caption->SetText("Anna & Ben\u2028June 14", {});
        caption->SetTextFont(testsupport::TestFontFamily(), {});
        caption->SetTextColor(Color(0x00402010), {});
        caption->SetWidthPercent(0.5, {});
        caption->SetCentre(0.5, 0.88, {});
        second->AddChild(caption, {});
        return album;
    }

    std::shared_ptr<PSDExportOptions> Options(const std::shared_ptr<Album>& album) {
        auto options = std::make_shared<PSDExportOptions>(album, SettingsManager::Instance());
        options->SetExportFolder(platform::FolderItem(exportPath));
        return options;
    }

    testsupport::TempHome home;
    testsupport::ScopedDialogs dialogs;
    testsupport::FreshAppDatabase database;
    testsupport::FreshSingletons singletons;
    std::filesystem::path exportPath = home.Root() / "Exports" / "Smith wedding";
    std::vector<std::string> opened;
    int openerAnswer = 0;
};

} // namespace psdfixtures
