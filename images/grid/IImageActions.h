#pragma once
// The image commands a thumbnail's context menu runs on the grid's selected images. They need the
// open project, the import window and the application's dialogs, which sit above the image
// browser: a grid's maker hands it the application's image service, and a grid given none does
// nothing for any command. Main thread only.
#include <memory>
#include <vector>

class Image;

class IImageActions {
public:
    using ImageList = std::vector<std::shared_ptr<Image>>;

    virtual ~IImageActions() = default;

    virtual void Delete(const ImageList& images) = 0;
    virtual void Edit(const ImageList& images) = 0;
    // Update reloads the listed images from their own files; Resync from files of their names in
    // a folder the photographer chooses. Each file goes to the image it was found for.
    virtual void Update(const ImageList& images) = 0;
    virtual void Resync(const ImageList& images) = 0;
    virtual void Favorite(const ImageList& images) = 0;
    virtual void UnFavorite(const ImageList& images) = 0;
    // True when the image now shows the file the photographer picked.
    virtual bool ReplaceImage(const std::shared_ptr<Image>& image) = 0;
    virtual void RemoveFromGroups(const ImageList& images) = 0;
    // The rating and keywords of each image written into, or read from, its file.
    virtual void WriteMetaData(const ImageList& images) = 0;
    virtual void ReadMetaData(const ImageList& images) = 0;
};
