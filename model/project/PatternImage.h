#pragma once
// A shipped background pattern taking part in the document model as an image, so that zones,
// frames and the dragged-image list can hold it like a photograph. It has no file and no row of
// a project: where an image would read its file it answers from its built-in picture, which is
// tiled, never stretched. Pattern images are short-lived (the settings hand out new ones at every
// request); compare them by Id.
//
// Main thread, and the page renders of background work: loading the picture on first use is the
// only change of state, so a render's copy of a page has its patterns loaded before it leaves
// the main thread.
#include "model/project/Image.h"

#include <memory>
#include <string>

class PatternImage : public Image {
public:
    inline static constexpr const char* kFileName = "Background Pattern";

    // The pattern of that fixed Id; `proxy` is the full pattern picture when at hand (its size
    // becomes the original size), else it is fetched when first needed and the size stays 0.
    PatternImage(PictureRef proxy, PictureRef thumb, const Guid& id);

    bool IsPattern() const override { return true; }
    // A pattern is never out of date and never a missing file.
    bool FileCurrent() const override { return true; }
    bool FileExists() const override { return true; }
    // The picture stays loaded for the object's life.
    void FlushProxy() override {}
    // Patterns are sRGB.
    const std::string& GetColorProfile() const override;
    const std::string& GetExifData() const override { return kNoData; }
    const std::string& GetXMPData() const override { return kNoData; }
    // A pattern cannot be opened in the photographer's editor.
    void OpenEdit() override {}
    // The built-in picture of this Id (SettingsManager::LoadPattern), loaded on first use and
    // kept; nullptr for an Id that is no built-in pattern, tried again at the next call.
    std::shared_ptr<platform::Picture> ProxyPicture() const override;
    // A new alpha picture of width x height with the pattern repeated from the top-left corner,
    // the last column and row cut to what fits; blank (and logged) without a pattern picture.
    std::shared_ptr<platform::Picture> Picture(int width, int height) const override;

private:
    inline static const std::string kNoData;
};
