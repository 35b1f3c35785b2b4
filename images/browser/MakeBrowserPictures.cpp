// Draws the image browser's shipped pictures into the folder given as the only argument.
#include "images/browser/BrowserPictures.h"

#include "platform/FolderItem.h"
#include "platform/GuiSession.h"
#include "platform/Picture.h"

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_browser_pictures <resources folder>\n";
        return 2;
    }
    // The empty well's pictures carry words, and fonts need the GUI application; the build has no
    // screen.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    platform::EnsureGuiApplication();
    platform::FolderItem folder(argv[1]);
    folder.CreateAsFolder();
    for (const auto& drawn : AssetLibrary::BrowserPictureFiles()) {
        const auto file = folder.Child(drawn.file);
        if (!file || !drawn.draw()->Save(*file, platform::Picture::FileFormat::PNG)) {
            std::cerr << "make_browser_pictures: cannot write " << drawn.file << '\n';
            return 1;
        }
    }
    return 0;
}
