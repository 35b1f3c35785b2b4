#pragma once
// The pool of images a page's automatic layout refills its drop zones from: the images of the old
// zones are poured in, the main zone takes one chosen for its frame shape, and the rest are shared
// out in proportion to how many images each zone is laid out to hold.
#include <memory>
#include <vector>

class DropZone;
class Image;

class PageWrite;

class ImageBucket {
public:
    virtual ~ImageBucket() = default;

    // The last background zone with an image seen by LoadBucket; the bucket never clears it.
    std::shared_ptr<DropZone> BackgroundDZ;
    // The pool in load order; an image may appear more than once.
    std::vector<std::shared_ptr<Image>> Bucket;

    // Gives the zone the image (taken out of the pool when it is there), or without an image the
    // pooled image that suits the zone's frame shape, the zone's own shape on a page of
    // pageWidth x pageHeight pixels for frames that follow their images. Without an image and with
    // an empty pool nothing happens.
    virtual void AddMainImage(const std::shared_ptr<DropZone>& zone, const std::shared_ptr<Image>& image,
                              int pageWidth, int pageHeight, const PageWrite& write);
    // Empties the pool; BackgroundDZ stays.
    virtual void Empty();
    // Shares the whole pool among the zones in proportion to their line sizes, then empties it.
    // With no zones the pool stays as it is.
    virtual void FillDropZones(const std::vector<std::shared_ptr<DropZone>>& zones, const PageWrite& write);
    // The first landscape (portrait) image, else the last image, taken out of the pool; nothing
    // from an empty pool.
    virtual std::shared_ptr<Image> GetHorizontal();
    virtual std::shared_ptr<Image> GetVertical();
    // Appends the images of the zones' frames, zone by zone; a background zone's image is not
    // pooled but makes that zone BackgroundDZ.
    virtual void LoadBucket(const std::vector<std::shared_ptr<DropZone>>& zones);

private:
    std::shared_ptr<Image> TakeFirst(bool landscape);
};
