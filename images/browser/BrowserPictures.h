#pragma once
// The shipped pictures of the image browser's panels: the favourite hearts in three sizes, the
// filled and outline stars of the rating control, the out-of-date mark of a thumbnail, the grip of
// an image well's bar, the design-keyword marks, the magnifier of the review view, the two pictures
// of an empty image well and the image browser's view and slideshow buttons. Each accessor opens
// its file from the program's resources on first use and keeps it for the run; a failed open is
// tried again at the next call. The files are drawn by the build (make_browser_pictures) with the
// Draw functions below.
// Main thread only.
#include <functional>
#include <memory>
#include <vector>

class Texture;
namespace platform {
class Picture;
}

namespace AssetLibrary {

inline constexpr const char* kFavoriteSLineFile = "Favorite_S (Line).png";
inline constexpr const char* kFavoriteSFillFile = "Favorite_S (Fill).png";
inline constexpr const char* kFavoriteMLineFile = "Favorite_M (Line).png";
inline constexpr const char* kFavoriteMFillFile = "Favorite_M (Fill).png";
inline constexpr const char* kFavoriteLLineFile = "Favorite_L (Line).png";
inline constexpr const char* kFavoriteLFillFile = "Favorite_L (Fill).png";
inline constexpr const char* kStarRatingSLineFile = "Star Rating_S (Line).png";
inline constexpr const char* kStarRatingMLineFile = "Star Rating_M (Line).png";
inline constexpr const char* kStarRatingLLineFile = "Star Rating_L (Line).png";
inline constexpr const char* kFileModifiedFile = "FileModified.png";
inline constexpr const char* kCollapseButtonFile = "Collapse Button.png";
inline constexpr const char* kStarRatingSFillFile = "Star Rating_S (Fill).png";
inline constexpr const char* kStarRatingMFillFile = "Star Rating_M (Fill).png";
inline constexpr const char* kStarRatingLFillFile = "Star Rating_L (Fill).png";
inline constexpr const char* kCoverImageSFile = "Cover Image (S).png";
inline constexpr const char* kMainImageSFile = "Main Image (S).png";
inline constexpr const char* kPanoramaImageSFile = "Panorama Image (S).png";
inline constexpr const char* kCoverImageLFile = "Cover Image (L).png";
inline constexpr const char* kMainImageLFile = "Main Image (L).png";
inline constexpr const char* kPanoramaImageLFile = "Panorama Image (L).png";
inline constexpr const char* kMagnifyingGlass57File = "Magnifying-Glass_57.png";
inline constexpr const char* kClickToAddPhotosFile = "Click to Add Photos.png";
inline constexpr const char* kStartNewProjectFile = "Start New Project.png";
inline constexpr const char* kScreenViewGridLineFile = "Screen View_Grid (Line).png";
inline constexpr const char* kScreenViewGridFillFile = "Screen View_Grid (Fill).png";
inline constexpr const char* kScreenViewFilmLineFile = "Screen View_Film (Line).png";
inline constexpr const char* kScreenViewFilmFillFile = "Screen View_Film (Fill).png";
inline constexpr const char* kScreenViewABLineFile = "Screen View_AB (Line).png";
inline constexpr const char* kScreenViewABFillFile = "Screen View_AB (Fill).png";
inline constexpr const char* kSlideshowIconFile = "Slideshow.png";
// The side of the image browser's view and slideshow buttons.
inline constexpr int kScreenViewIconSize = 29;

std::shared_ptr<platform::Picture> FavoriteSLine();
std::shared_ptr<platform::Picture> FavoriteSFill();
std::shared_ptr<platform::Picture> FavoriteMLine();
std::shared_ptr<platform::Picture> FavoriteMFill();
std::shared_ptr<platform::Picture> FavoriteLLine();
std::shared_ptr<platform::Picture> FavoriteLFill();
std::shared_ptr<platform::Picture> StarRatingSLine();
std::shared_ptr<platform::Picture> StarRatingMLine();
std::shared_ptr<platform::Picture> StarRatingLLine();
std::shared_ptr<platform::Picture> FileModified();
std::shared_ptr<platform::Picture> CollapseButton();
std::shared_ptr<platform::Picture> StarRatingSFill();
std::shared_ptr<platform::Picture> StarRatingMFill();
std::shared_ptr<platform::Picture> StarRatingLFill();
std::shared_ptr<platform::Picture> CoverImageS();
std::shared_ptr<platform::Picture> MainImageS();
std::shared_ptr<platform::Picture> PanoramaImageS();
std::shared_ptr<platform::Picture> CoverImageL();
std::shared_ptr<platform::Picture> MainImageL();
std::shared_ptr<platform::Picture> PanoramaImageL();
std::shared_ptr<platform::Picture> MagnifyingGlass57();
std::shared_ptr<platform::Picture> ClickToAddPhotos();
std::shared_ptr<platform::Picture> StartNewProject();
// The image browser's view buttons: outlined while their view is hidden, filled while it shows.
std::shared_ptr<platform::Picture> ScreenViewGridLine();
std::shared_ptr<platform::Picture> ScreenViewGridFill();
std::shared_ptr<platform::Picture> ScreenViewFilmLine();
std::shared_ptr<platform::Picture> ScreenViewFilmFill();
std::shared_ptr<platform::Picture> ScreenViewABLine();
std::shared_ptr<platform::Picture> ScreenViewABFill();
std::shared_ptr<platform::Picture> SlideshowIcon();

// The picture's texture from the shared cache in its own colours, at its own size; nothing for a
// picture missing from the resources.
std::shared_ptr<Texture> ShippedTexture(const std::shared_ptr<platform::Picture>& picture);

// Every picture above with its file name, for the build's drawing tool.
struct BrowserPicture {
    const char* file;
    std::function<std::shared_ptr<platform::Picture>()> draw;
};
std::vector<BrowserPicture> BrowserPictureFiles();

} // namespace AssetLibrary
