#pragma once
// The commands of the image browser's thumbnail menu: delete images from the project, open them
// in the photographer's editor, mark favourites, re-sync and update them from their files,
// replace one image's file, take images out of their groups, and read or write their rating and
// keywords as file metadata. The service keeps no state; it asks, writes and posts the events.
// Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class Image;

namespace ApplicationServices {

class ImageService {
public:
    using ImageList = std::vector<std::shared_ptr<Image>>;
    // File name to image; a repeated file name keeps the later image.
    using ImagesMap = std::map<std::string, std::shared_ptr<Image>>;

    inline static constexpr const char* kCouldNotDeleteImage =
        "Could not delete the following images because they are currently being used: ";
    inline static constexpr const char* kDeleteImage = "Delete Image";
    inline static constexpr const char* kDeleteImages = "Delete Images";
    inline static constexpr const char* kDeleteRoom = "Forget this room";
    inline static constexpr const char* kDeleteRoomPrompt =
        "Would you would like to permanently remove this room from the project? This action cannot be "
        "undone.";
    inline static constexpr const char* kDeleteSelectedImages =
        "Delete {0} Selected Images?\n\nYour project will be saved before deleting the selected images.";
    inline static constexpr const char* kEditImage = "Edit Image";
    inline static constexpr const char* kEditImages = "Edit Images";
    inline static constexpr const char* kEditImagesPrompt = "Edit {0} Images in External Editor?";
    inline static constexpr const char* kFileOutOfDateTooltip =
        "Cached image is out of date, right click and choose update or re-sync to refresh the image. ";
    inline static constexpr const char* kMakeFavorite = "Make Favorite";
    inline static constexpr const char* kMissingFileTooltip =
        "Cannot find full resolution image on disk, right click to re-sync or replace the image. ";
    inline static constexpr const char* kModifyRoom = "Edit this room";
    inline static constexpr const char* kModifyRoomInUsePrompt =
        "This room is currently in use by at least one Zivurad Adaverov session within the current project. "
        "Modifying it will apply any changes you make to these designs. Would you like to continue?";
    inline static constexpr const char* kOutOfDateTooltip =
        "{0} is out of date or cannot be located on disk.";
    inline static constexpr const char* kPrimaryToolTipAB = "Drag images to spreads to add to album.";
    inline static constexpr const char* kPrimaryToolTipBC =
        "Drag images to the adjacent design surface to create a collage.";
    inline static constexpr const char* kPrimaryToolTipGD = "Drag images to a wall to add to a room.";
    inline static constexpr const char* kPrimaryToolTipIB =
        "Drag images to the adjacent branding collection to apply your brand.";
    inline static constexpr const char* KReadMetadata = "Read Rating and Keywords from File";
    inline static constexpr const char* kRemoveFavorite = "Remove Favorite";
    inline static constexpr const char* kRemoveFromFavorites = "Remove From Favorites";
    inline static constexpr const char* kRemoveFromGroup = "Remove Image from Group";
    inline static constexpr const char* kRemovePatterns = "Remove patterns from all pages";
    inline static constexpr const char* kReplaceImage = "Replace Image";
    inline static constexpr const char* kReplaceImages = "Replace Images";
    inline static constexpr const char* kReSynchImage = "Re-Sync Image";
    inline static constexpr const char* kReSynchImages = "Re-Sync Images";
    inline static constexpr const char* kReSynchImagesPrompt = "Re-Sync {0} Images?";
    inline static constexpr const char* kReviewSelected = "Review Selected Images";
    inline static constexpr const char* kUpdateImage = "Update Image";
    inline static constexpr const char* kUpdateImages = "Update Images";
    inline static constexpr const char* kUpdateImagesMsg = "Update {0} Images?";
    // Shown when the file chosen to replace an image cannot be read as a photograph.
    inline static constexpr const char* kCouldNotReplaceImage =
        "{0} could not be read as a photograph. The image was not replaced.";

    ImageService() = default;
    virtual ~ImageService() = default;
    ImageService(const ImageService&) = delete;
    ImageService& operator=(const ImageService&) = delete;

    static ImageService& Instance();

    // After confirmation saves the project, deletes the listed images no page uses and names the
    // others; posts ImagesChangedEvent. An image whose use cannot be counted is kept and named.
    virtual void Delete(const ImageList& images);
    // After confirmation opens each image in the photographer's editor.
    virtual void Edit(const ImageList& images);
    virtual void Favorite(const ImageList& images);
    virtual void Favorite(const std::shared_ptr<Image>& image);
    virtual void UnFavorite(const ImageList& images);
    virtual void UnFavorite(const std::shared_ptr<Image>& image);
    // Sets and stores the rating as given; nothing for an absent image.
    virtual void SetRating(const ImageList& images, std::int32_t rating);
    virtual void SetRating(const std::shared_ptr<Image>& image, std::int32_t rating);
    virtual ImagesMap GetImagesMap(const ImageList& images);
    virtual void RemoveFromGroups(const ImageList& images);
    // Rebuilds the image from a JPEG the photographer picks; posts ImageEditedCompleteEvent, or
    // tells the photographer and posts nothing when the file cannot be read.
    virtual void ReplaceImage(const std::shared_ptr<Image>& image);
    // After confirmation re-imports the files of a chosen folder named as the listed images.
    virtual void Resync(const ImageList& images);
    // After confirmation re-imports the listed images whose files changed on disk.
    virtual void Update(const ImageList& images);
    virtual void ReadMetaData(const ImageList& images);
    virtual void WriteMetaData(const ImageList& images);
};

} // namespace ApplicationServices
