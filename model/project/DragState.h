#pragma once
// What is being dragged: the images taken from an image grid, and the image frame taken from a
// drop zone with what becomes of its origin. The drag items themselves carry only a marker text;
// the drop targets read the dragged objects here.
#include <memory>
#include <string>
#include <utility>
#include <vector>

class Image;
class ImageFrame;

class DragState {
public:
    using ImageList = std::vector<std::shared_ptr<Image>>;
    // The frame and "KeepOriginal" or "DeleteOriginal".
    using DraggedFrame = std::pair<std::shared_ptr<ImageFrame>, std::string>;

    const ImageList& DraggedImages() const { return mImages; }
    void SetDraggedImages(ImageList images) { mImages = std::move(images); }
    void ClearDraggedImages() { mImages.clear(); }

    const DraggedFrame& DraggedImageFrame() const { return mFrame; }
    void SetDraggedImageFrame(DraggedFrame frame) { mFrame = std::move(frame); }

    // Nothing dragged any more.
    void Clear() {
        mImages.clear();
        mFrame = {};
    }

private:
    ImageList mImages;
    DraggedFrame mFrame;
};
