#pragma once
// A built-in background pattern as the settings manager hands it out: its fixed id, a thumbnail at
// hand and the full-size picture fetched from the settings manager when first needed. The project
// model makes its image records of patterns (PatternImage) from these.
#include "core/types/Guid.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class Picture;
}

class PatternRecord {
public:
    inline static constexpr const char* kFileName = "Background Pattern";

    PatternRecord(std::shared_ptr<platform::Picture> fullSize, std::shared_ptr<platform::Picture> thumbnail,
                  const std::string& id);

    const Guid& Id() const { return mId; }
    const std::shared_ptr<platform::Picture>& Thumbnail() const { return mThumbnail; }
    // The full-size picture, asked of the settings manager when none is held yet.
    std::shared_ptr<platform::Picture> ProxyPicture();
    // The full-size picture held now, without asking for one.
    const std::shared_ptr<platform::Picture>& HeldProxyPicture() const { return mProxy; }
    std::int32_t OriginalWidth() const { return mOriginalWidth; }
    std::int32_t OriginalHeight() const { return mOriginalHeight; }
    const std::string& FileName() const { return mFileName; }

private:
    Guid mId;
    std::shared_ptr<platform::Picture> mThumbnail;
    std::shared_ptr<platform::Picture> mProxy;
    std::int32_t mOriginalWidth = 0;
    std::int32_t mOriginalHeight = 0;
    std::string mFileName = kFileName;
};
