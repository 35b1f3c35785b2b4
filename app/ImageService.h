#pragma once
// The commands of the image browser's thumbnail menu: delete images from the project, open them
// in the photographer's editor, mark favourites, re-sync and update them from their files,
// replace one image's file, take images out of their groups, and read or write their rating and
// keywords as file metadata. The service keeps no state; it asks, writes and posts the events.
// Main thread only.
#include "images/grid/IImageActions.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Image;

namespace ApplicationServices {

class ImageService : public IImageActions {
public:
    // The service's own questions and messages; "{0}" is the number of images.
    inline static constexpr const char* kCouldNotDeleteImage =
        "Could not delete the following images because they are currently being used: ";
    inline static constexpr const char* kDeleteSelectedImages =
        "Delete {0} Selected Images?\n\nYour project will be saved before deleting the selected images.";
    inline static constexpr const char* kEditImagesPrompt = "Edit {0} Images in External Editor?";
    inline static constexpr const char* kReSynchImagesPrompt = "Re-Sync {0} Images?";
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
    // others, each with where it is used (the sub-projects, and an album's pages as its planner
    // calls them); posts ImagesChangedEvent. An image whose use cannot be counted is kept and
    // named.
    void Delete(const ImageList& images) override;
    // After confirmation opens each image in the photographer's editor.
    void Edit(const ImageList& images) override;
    void Favorite(const ImageList& images) override;
    virtual void Favorite(const std::shared_ptr<Image>& image);
    void UnFavorite(const ImageList& images) override;
    virtual void UnFavorite(const std::shared_ptr<Image>& image);
    // Sets and stores the rating as given; nothing for an absent image.
    virtual void SetRating(const ImageList& images, std::int32_t rating);
    virtual void SetRating(const std::shared_ptr<Image>& image, std::int32_t rating);
    void RemoveFromGroups(const ImageList& images) override;
    // Rebuilds the image from a JPEG the photographer picks and posts ImageEditedCompleteEvent;
    // false, posting nothing, when no file was picked or (the photographer is told) the file
    // cannot be read.
    bool ReplaceImage(const std::shared_ptr<Image>& image) override;
    // After confirmation re-imports the files of a chosen folder named as the listed images.
    void Resync(const ImageList& images) override;
    // After confirmation re-imports the listed images whose files changed on disk.
    void Update(const ImageList& images) override;
    void ReadMetaData(const ImageList& images) override;
    void WriteMetaData(const ImageList& images) override;
};

} // namespace ApplicationServices
