#include "platform/Picture.h"
#include "ui/assets/AssetWellPictures.h"
#include "ui/assets/BrandPictures.h"
#include "ui/assets/CanvasControlIcons.h"
#include "ui/assets/DesignViewPictures.h"
#include "ui/assets/GalleryPictures.h"
#include "ui/assets/ImageFinderPictures.h"
#include "ui/assets/MainWindowPictures.h"
#include "ui/assets/OrderPictures.h"
#include "ui/assets/ShippedIcons.h"
#include "ui/assets/SlideshowPictures.h"
#include "ui/assets/StyledButtonPictures.h"
#include "ui/assets/StyledControlIcons.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Accessor = std::shared_ptr<platform::Picture> (*)();

// Every interface picture the build draws is found by its accessor under the name it opens.
TEST(ShippedInterfacePictures, EveryAccessorFindsTheFileTheBuildDrew) {
    using namespace AssetLibrary;
    const std::vector<std::pair<const char*, Accessor>> accessors = {
        {"CapsuleSLeftEdgeFill", CapsuleSLeftEdgeFill},
        {"CapsuleSCenterFill", CapsuleSCenterFill},
        {"CapsuleSRightEdgeFill", CapsuleSRightEdgeFill},
        {"CapsuleMLeftEdgeFill", CapsuleMLeftEdgeFill},
        {"CapsuleMCenterFill", CapsuleMCenterFill},
        {"CapsuleMRightEdgeFill", CapsuleMRightEdgeFill},
        {"CapsuleMLeftEdgeLine", CapsuleMLeftEdgeLine},
        {"CapsuleMCenterLine", CapsuleMCenterLine},
        {"CapsuleMRightEdgeLine", CapsuleMRightEdgeLine},
        {"CapsuleLLeftEdgeFill", CapsuleLLeftEdgeFill},
        {"CapsuleLCenterFill", CapsuleLCenterFill},
        {"CapsuleLRightEdgeFill", CapsuleLRightEdgeFill},
        {"CapsuleLLeftEdgeLine", CapsuleLLeftEdgeLine},
        {"CapsuleLCenterLine", CapsuleLCenterLine},
        {"CapsuleLRightEdgeLine", CapsuleLRightEdgeLine},
        {"ArrowBackgroundDeselected", ArrowBackgroundDeselected},
        {"ArrowBackgroundDeselectedOutline", ArrowBackgroundDeselectedOutline},
        {"ArrowLRightDeselected", ArrowLRightDeselected},
        {"ArrowLLeftDeselected", ArrowLLeftDeselected},
        {"InfoBlack", InfoBlack},
        {"InfoWhite", InfoWhite},
        {"MainCloseWindow", MainCloseWindow},
        {"TextClose", TextClose},
        {"OrvixZudodadu65Icon", OrvixZudodadu65Icon},
        {"LockClosed", LockClosed},
        {"LockOpen", LockOpen},
        {"EditImageIcon", EditImageIcon},
        {"LayersIcon", LayersIcon},
        {"ShuffleIcon", ShuffleIcon},
        {"Center2Icon", Center2Icon},
        {"BackgroundColorIcon", BackgroundColorIcon},
        {"ImagezoneBlackandwhite", ImagezoneBlackandwhite},
        {"ToolsIcon", ToolsIcon},
        {"ColumnsIcon3", ColumnsIcon3},
        {"RowsIcon3", RowsIcon3},
        {"RotateIcon", RotateIcon},
        {"HelpIcon", HelpIcon},
        {"FlipDesignIcon", FlipDesignIcon},
        {"DropzoneBring2front", DropzoneBring2front},
        {"ImagezoneZoom", ImagezoneZoom},
        {"ImageRotation", ImageRotation},
        {"CenterIcon", CenterIcon},
        {"CenterHorizIcon", CenterHorizIcon},
        {"CenterVerticalIcon", CenterVerticalIcon},
        {"LeftIcon", LeftIcon},
        {"RightIcon", RightIcon},
        {"BottomIcon", BottomIcon},
        {"TopIcon", TopIcon},
        {"TextBold", TextBold},
        {"TextItalic", TextItalic},
        {"TextSizeIcon", TextSizeIcon},
        {"ImagesCenterIcon", ImagesCenterIcon},
        {"ImagesLeftIcon", ImagesLeftIcon},
        {"ImagesRightIcon", ImagesRightIcon},
        {"ImagesBottomIcon", ImagesBottomIcon},
        {"ImagesTopIcon", ImagesTopIcon},
        {"ArrowSLeft", ArrowSLeft},
        {"ArrowSRight", ArrowSRight},
        {"ArrowSUp", ArrowSUp},
        {"ArrowSDown", ArrowSDown},
        {"TagOptionsTab", TagOptionsTab},
        {"TagOptionsTabRecolor", TagOptionsTabRecolor},
        {"PenS", PenS},
        {"OrvixVuzedidoF", OrvixVuzedidoF},
        {"ExportS", ExportS},
        {"ShopingCartS", ShopingCartS},
        {"SettingsS", SettingsS},
        {"PatternIcon", PatternIcon},
        {"DoubleArrowL", DoubleArrowL},
        {"DownArrow", DownArrow},
        {"MiniCheckIcon", MiniCheckIcon},
        {"AddImagesIcon", AddImagesIcon},
        {"ImagesIcon", ImagesIcon},
        {"PatternsIcon", PatternsIcon},
        {"RoomsIcon", RoomsIcon},
        {"AddClientRoom", AddClientRoom},
        {"CheckIcon", CheckIcon},
        {"CheckOutline", CheckOutline},
        {"BadLinkIcon", BadLinkIcon},
        {"LinkIcon", LinkIcon},
        {"StartIcon", StartIcon},
        {"StartHoverIcon", StartHoverIcon},
        {"PauseIcon", PauseIcon},
        {"PauseHoverIcon", PauseHoverIcon},
        {"RetryIcon", RetryIcon},
        {"RetryHoverIcon", RetryHoverIcon},
        {"RemoveIcon", RemoveIcon},
        {"RemoveHoverIcon", RemoveHoverIcon},
        {"LoupeIcon", LoupeIcon},
        {"NavigationLeftArrow", NavigationLeftArrow},
        {"NavigationRightArrow", NavigationRightArrow},
        {"PsdExportIcon", PsdExportIcon},
        {"SandglassIcon", SandglassIcon},
        {"CheckmarkIcon", CheckmarkIcon},
        {"XMarkIcon", XMarkIcon},
        {"WarnmarkIcon", WarnmarkIcon},
        {"ImportIcon", ImportIcon},
        {"MP3Icon", MP3Icon},
        {"MusicLicensingIcon", MusicLicensingIcon},
        {"PlaybackIcon", PlaybackIcon},
        {"PlaybackHoverIcon", PlaybackHoverIcon},
        {"StopPlaybackIcon", StopPlaybackIcon},
        {"StopPlaybackHoverIcon", StopPlaybackHoverIcon},
        {"Settings65", Settings65},
        {"ProdcutTiers1", ProdcutTiers1},
        {"ProdcutTiers2", ProdcutTiers2},
        {"ProdcutTiers3", ProdcutTiers3},
        {"GDProoferCover", GDProoferCover},
        {"GDProoferBackCover", GDProoferBackCover},
        {"GDProoferBackdrop", GDProoferBackdrop},
        {"ShrugIcon", ShrugIcon},
        {"SuccessIcon", SuccessIcon},
        {"Check64Icon", Check64Icon},
        {"BlankFileIcon2", BlankFileIcon2},
        {"BlankImageIcon2", BlankImageIcon2},
        {"EyeIcon", EyeIcon},
        {"TextIcon", TextIcon},
        {"ZoomIcon", ZoomIcon},
        {"PinDesignIcon", PinDesignIcon},
        {"PlannerDesignView", PlannerDesignView},
        {"NavigationAdd", NavigationAdd},
        {"CanvasLayoutIcon", CanvasLayoutIcon},
        {"CanvasTextIcon", CanvasTextIcon},
        {"ColorBarIcon", ColorBarIcon},
        {"HashIcon", HashIcon},
        {"PinIcon", PinIcon},
        {"ArrowheadIcon", ArrowheadIcon},
        {"StylesIcon", StylesIcon},
        {"LogoIcon", LogoIcon},
        {"ActualSizeIcon", ActualSizeIcon},
        {"CalculatorIconWhite", CalculatorIconWhite},
        {"WarningIcon", WarningIcon},
        {"ZudodaduLogoWhite", ZudodaduLogoWhite},
        {"ZudodaduLogoBlack", ZudodaduLogoBlack},
        {"InstagramIcon", InstagramIcon},
        {"FBFLogoBlue144", FBFLogoBlue144},
        {"FBFLogoBlueMouseover144", FBFLogoBlueMouseover144},
    };
    for (const auto& [name, accessor] : accessors) {
        const auto picture = accessor();
        ASSERT_TRUE(picture) << name;
        EXPECT_GT(picture->Width(), 0) << name;
        EXPECT_EQ(accessor(), picture) << name << ": the same picture on every call";
    }
}

} // namespace
