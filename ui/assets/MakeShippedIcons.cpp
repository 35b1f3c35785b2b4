// Draws the small pictures the flat widgets ship with into the folder given as the only argument.
#include "ui/assets/AssetWellPictures.h"
#include "ui/assets/BrandPictures.h"
#include "ui/assets/CanvasControlIcons.h"
#include "ui/assets/ChromePictures.h"
#include "ui/assets/DesignViewPictures.h"
#include "ui/assets/GalleryPictures.h"
#include "ui/assets/ImageFinderPictures.h"
#include "ui/assets/MainWindowPictures.h"
#include "ui/assets/OrderPictures.h"
#include "ui/assets/ShippedIcons.h"
#include "ui/assets/SlideshowPictures.h"
#include "ui/assets/StyledButtonPictures.h"
#include "ui/assets/StyledControlIcons.h"

#include "platform/FolderItem.h"
#include "platform/GuiSession.h"
#include "platform/Picture.h"

#include <cstdlib>
#include <iostream>
#include <string_view>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_shipped_icons <resources folder>\n";
        return 2;
    }
    // Some pictures carry words, and fonts need the GUI application; the build has no screen.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    platform::EnsureGuiApplication();
    platform::FolderItem folder(argv[1]);
    folder.CreateAsFolder();
    std::vector<std::pair<const char*, std::shared_ptr<platform::Picture>>> pictures = {
        {AssetLibrary::kDownArrowFile, AssetLibrary::DrawDownArrow()},
        {AssetLibrary::kMiniCheckIconFile, AssetLibrary::DrawMiniCheckIcon()},
        {AssetLibrary::kAddImagesIconFile, AssetLibrary::DrawAddImagesIcon()},
        {AssetLibrary::kArrowSLeftFile, AssetLibrary::DrawArrowSLeft()},
        {AssetLibrary::kArrowSRightFile, AssetLibrary::DrawArrowSRight()},
        {AssetLibrary::kArrowSUpFile, AssetLibrary::DrawArrowSUp()},
        {AssetLibrary::kArrowSDownFile, AssetLibrary::DrawArrowSDown()},
        {AssetLibrary::kTagOptionsTabFile, AssetLibrary::DrawTagOptionsTab()},
        {AssetLibrary::kTagOptionsTabRecolorFile, AssetLibrary::DrawTagOptionsTabRecolor()},
        {AssetLibrary::kPenSFile, AssetLibrary::DrawPenS()}};
    for (const auto& drawn : AssetLibrary::StyledButtonPictureFiles())
        pictures.emplace_back(drawn.file, drawn.draw());
    for (const auto& drawn : AssetLibrary::MainWindowPictureFiles())
        pictures.emplace_back(drawn.file, drawn.draw());
    for (const auto& drawn : AssetLibrary::CanvasControlPictureFiles())
        pictures.emplace_back(drawn.file, drawn.draw());
    for (const auto* drawings :
         {&AssetLibrary::AssetWellPictureFiles(), &AssetLibrary::OrderPictureFiles(),
          &AssetLibrary::SlideshowPictureFiles(), &AssetLibrary::GalleryPictureFiles(),
          &AssetLibrary::ImageFinderPictureFiles(), &AssetLibrary::DesignViewPictureFiles(),
          &AssetLibrary::BrandPictureFiles(), &AssetLibrary::ChromePictureFiles()})
        for (const auto& drawn : *drawings)
            pictures.emplace_back(drawn.file, drawn.draw());
    for (const auto& [name, picture] : pictures) {
        const auto file = folder.Child(name);
        // Every picture is a PNG but the one the slideshow's licensing footer shows as a JPEG.
        const bool jpeg = std::string_view(name).ends_with(".jpg");
        const auto format = jpeg ? platform::Picture::FileFormat::JPEG : platform::Picture::FileFormat::PNG;
        if (!file || !picture->Save(*file, format)) {
            std::cerr << "make_shipped_icons: cannot write " << name << '\n';
            return 1;
        }
    }
    return 0;
}
