#include "model/dropzones/ImageBucket.h"

#include "core/types/FException.h"
#include "model/dropzones/DropZone.h"
#include "model/page/ImageFrame.h"
#include "model/page/PageWrite.h"
#include "model/project/Image.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace {

const DropZone& Required(const std::shared_ptr<DropZone>& zone, const char* operation) {
    if (!zone)
        throw FException(std::string("ImageBucket::") + operation + " was given a missing drop zone");
    return *zone;
}

} // namespace

void ImageBucket::LoadBucket(const std::vector<std::shared_ptr<DropZone>>& zones) {
    for (const auto& zone : zones) {
        Required(zone, "LoadBucket");
        for (const auto& frame : zone->ImageFrames()) {
            if (!frame)
                throw FException("ImageBucket::LoadBucket met a drop zone listing a missing frame");
            auto image = frame->GetImage();
            if (!image)
                continue;
            if (zone->BackgroundDZ())
                BackgroundDZ = zone;
            else
                Bucket.push_back(std::move(image));
        }
    }
}

std::shared_ptr<Image> ImageBucket::TakeFirst(bool landscape) {
    if (Bucket.empty())
        return nullptr;
    auto it = std::find_if(Bucket.begin(), Bucket.end(), [&](const auto& image) {
        return image && (landscape ? image->Height() < image->Width() : image->Width() < image->Height());
    });
    if (it == Bucket.end())
        it = Bucket.end() - 1;
    auto image = *it;
    Bucket.erase(it);
    return image;
}

std::shared_ptr<Image> ImageBucket::GetHorizontal() {
    return TakeFirst(true);
}

std::shared_ptr<Image> ImageBucket::GetVertical() {
    return TakeFirst(false);
}

void ImageBucket::AddMainImage(const std::shared_ptr<DropZone>& zone, const std::shared_ptr<Image>& image,
                               int pageWidth, int pageHeight, const PageWrite& write) {
    if (image) {
        // The given image is the page's main image: it goes into the zone also when the pool is
        // empty (it may never have been poured in), so it is not lost.
        Required(zone, "AddMainImage");
        const auto it = std::find(Bucket.begin(), Bucket.end(), image);
        if (it != Bucket.end())
            Bucket.erase(it);
        zone->AddImage(image, write);
        return;
    }
    if (Bucket.empty())
        return;
    const auto& target = Required(zone, "AddMainImage");
    using Ratio = GlobalDefs::EnumAspectRatio;
    const auto ratio = target.AspectRatio();
    std::shared_ptr<Image> chosen;
    if (!target.Fill() && (ratio == Ratio::Landscape || ratio == Ratio::Square))
        chosen = GetHorizontal();
    else if (!target.Fill() && ratio == Ratio::Portrait)
        chosen = GetVertical();
    else // frames that follow the images: by the zone's own shape on the page, a square zone taking
         // landscape
        chosen = target.WidthPercent() * pageWidth < target.HeightPercent() * pageHeight ? GetVertical()
                                                                                         : GetHorizontal();
    zone->AddImage(chosen, write);
}

void ImageBucket::FillDropZones(const std::vector<std::shared_ptr<DropZone>>& zones, const PageWrite& write) {
    if (zones.empty())
        return;
    // Each image goes to the zone whose (frames + images so far) / capacity is lowest; ties go to
    // the earlier zone.
    std::vector<double> step(zones.size()), level(zones.size());
    for (std::size_t z = 0; z < zones.size(); ++z) {
        const auto& zone = Required(zones[z], "FillDropZones");
        double capacity = 0;
        for (const auto size : zone.RowSizes())
            capacity += size;
        if (capacity < 1)
            capacity = 1;
        step[z] = 1 / capacity;
        level[z] = step[z] * (static_cast<double>(zone.ImageFrames().size()) - 1);
    }
    std::vector<std::vector<std::shared_ptr<Image>>> shares(zones.size());
    for (const auto& image : Bucket) {
        std::size_t best = 0;
        for (std::size_t z = 1; z < zones.size(); ++z)
            if (level[z] + step[z] < level[best] + step[best])
                best = z;
        level[best] += step[best];
        shares[best].push_back(image);
    }
    for (std::size_t z = 0; z < zones.size(); ++z)
        zones[z]->BulkAddImages(std::move(shares[z]), write);
    Empty();
}

void ImageBucket::Empty() {
    Bucket.clear();
}
