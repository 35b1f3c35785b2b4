#pragma once
// The pictures of the designer chrome: the module pictures of the four design modules (a grey one
// for a module button at rest, a black one for the selected module and the open sub-project's
// icon), the module pointer's rim and arrow, the sub-module panel's new, duplicate and delete
// pictures and the summary bar's grid picture, the about box's module tiles and the get-started
// view's invitation. The pointer's two pictures are shapes that the texture cache tints; the
// others are shown in their own colours. The accessors open the files
// the build drew (MakeShippedIcons, with the Draw functions below) on first use and keep them for
// the run; a missing file gives nothing. Main thread only.
#include "ui/assets/StyledButtonPictures.h"

#include <memory>
#include <vector>

namespace platform {
class Picture;
}

namespace AssetLibrary {

// 40 x 40: album, blog collage, image brander and gallery, each in grey and in black.
std::shared_ptr<platform::Picture> ABBlack();
std::shared_ptr<platform::Picture> ABGrey();
std::shared_ptr<platform::Picture> BCBlack();
std::shared_ptr<platform::Picture> BCGrey();
std::shared_ptr<platform::Picture> GDBlack();
std::shared_ptr<platform::Picture> GDGrey();
std::shared_ptr<platform::Picture> IBBlack();
std::shared_ptr<platform::Picture> IBGrey();
// 24 x 13 and 20 x 11: the pointer's rim and the arrow inside it.
std::shared_ptr<platform::Picture> ModuleArrowShadow();
std::shared_ptr<platform::Picture> ModuleArrowBase();
// 40 x 40 new picture; 20 x 20 duplicate and delete pictures.
std::shared_ptr<platform::Picture> NewAlbumIcon();
std::shared_ptr<platform::Picture> DuplicateAlbumIcon();
std::shared_ptr<platform::Picture> DeleteAlbumIcon();
// 65 x 65 tiles of album, blog collage, gallery and image brander for the about box.
std::shared_ptr<platform::Picture> AB65();
std::shared_ptr<platform::Picture> BC65();
std::shared_ptr<platform::Picture> GD65();
std::shared_ptr<platform::Picture> IB65();
// 600 x 200: the invitation to choose a module, words included (drawn with a GUI application).
std::shared_ptr<platform::Picture> SelectAModule();

// The file name of each picture above with its drawing, for the build's drawing program.
const std::vector<DrawnPicture>& ChromePictureFiles();

} // namespace AssetLibrary
