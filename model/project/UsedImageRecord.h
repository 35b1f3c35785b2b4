#pragma once
// Which project images a sub-project's pages place: built afresh on the main thread and published
// whole, so that any thread reading it (the image-flags task, the counts of the summary bar) sees
// one complete record, never one being built.
#include "core/types/Guid.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

class Image;

class UsedImageRecord {
public:
    // The Id text of each placed image (UsedImageKey), with the image placed under it; nullptr
    // when the Id names no image of the project.
    using Map = std::map<std::string, std::shared_ptr<Image>>;

    // Any thread. Empty until the first Publish.
    std::shared_ptr<const Map> Current() const;
    bool Contains(const Guid& imageId) const;
    int Count() const;
    // Replaces the record by `map`.
    void Publish(std::shared_ptr<const Map> map);

private:
    mutable std::mutex mMutex;
    std::shared_ptr<const Map> mMap = std::make_shared<const Map>();
};
