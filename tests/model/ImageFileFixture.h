#pragma once
// An open project file with the image record's file services standing in for the imaging
// layer's (decoding through the platform picture), and photographs written as JPEG files.
#include "support/FreshSingletons.h"
#include "support/ProjectFileFixture.h"

#include "model/project/ProjectManager.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/FolderItem.h"
#include "platform/Graphics.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace imagefixtures {

// A JPEG file of that size in one colour.
inline void WriteJpeg(const std::filesystem::path& path, int width, int height,
                      platform::Colour colour = 0x336699) {
    auto picture = platform::Picture::Create(width, height, 32);
    auto g = picture->Graphics();
    g->SetForeColor(colour);
    g->FillRect(0, 0, width, height);
    ASSERT_TRUE(picture->Save(platform::FolderItem(path), platform::Picture::FileFormat::JPEG));
}

// Moves the file's modification time by that many seconds, so that a rewrite within the same
// second still reads as a change.
inline void Touch(const std::filesystem::path& path, int seconds) {
    std::filesystem::last_write_time(path,
                                     std::filesystem::last_write_time(path) + std::chrono::seconds(seconds));
}

class ImageFileTest : public projectfixtures::ProjectFileTest {
protected:
    ImageFileTest() {
        ProjectManager::Instance().SetCurrentProject(NewProjectFile());
        Image::Services services;
        services.MakeImageFromFile = [this](const platform::FolderItem& file) -> std::shared_ptr<Image> {
            ++filesRead;
            auto picture = platform::Picture::Open(file);
            if (!picture)
                return nullptr;
            auto image = std::make_shared<Image>(PersistenceManager::Instance(), picture, file.Name(),
                                                 file.NativePathText(), std::nullopt);
            image->SetOriginalSize(picture->Width(), picture->Height());
            return image;
        };
        Image::SetServices(std::move(services));
    }
    ~ImageFileTest() override { Image::SetServices({}); }

    // A record imported from a new JPEG file and saved, holding no proxy.
    std::shared_ptr<Image> ImportedImage(const std::string& name, int width = 64, int height = 48) {
        const auto path = Folder() / name;
        WriteJpeg(path, width, height);
        auto image = std::make_shared<Image>(PersistenceManager::Instance(),
                                             platform::Picture::Open(platform::FolderItem(path)), name,
                                             path.string(), std::nullopt);
        image->Save(SaveFlags::None);
        image->FlushProxy();
        return image;
    }

    int filesRead = 0;
    testsupport::FreshSingletons singletons;
};

} // namespace imagefixtures
