#include "modules/chrome/ModulePictures.h"

#include "ui/assets/ChromePictures.h"

namespace ModulePictures {

std::shared_ptr<platform::Picture> Of(GlobalDefs::EnumSubProjects kind, Shade shade) {
    const bool black = shade == Shade::Black;
    switch (kind) {
    case GlobalDefs::EnumSubProjects::Album:
        return black ? AssetLibrary::ABBlack() : AssetLibrary::ABGrey();
    case GlobalDefs::EnumSubProjects::BlogCollage:
        return black ? AssetLibrary::BCBlack() : AssetLibrary::BCGrey();
    case GlobalDefs::EnumSubProjects::ImageBrander:
        return black ? AssetLibrary::IBBlack() : AssetLibrary::IBGrey();
    case GlobalDefs::EnumSubProjects::Gallery:
        return black ? AssetLibrary::GDBlack() : AssetLibrary::GDGrey();
    }
    return nullptr;
}

} // namespace ModulePictures
