#pragma once
// The image well along the bottom of a module view: the strip of the project's images. Least form
// until the image browser views are built: it keeps the list it is given and clears its filter on
// request; it draws nothing. Main thread only.
#include "ui/core/FlatUIObject.h"

#include <memory>
#include <vector>

class Image;

class FilmStrip : public FlatUIObject {
public:
    using ImageList = std::vector<std::shared_ptr<Image>>;

    const ImageList& Images() const { return mImages; }
    // Gives the strip a new image list.
    virtual void SetImages(ImageList images) { mImages = std::move(images); }
    // Shows every image of the list again.
    virtual void ClearFilter() {}

private:
    ImageList mImages;
};
