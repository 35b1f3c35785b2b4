#pragma once
// The least of a project image that pages use: identity, pixel sizes, file, colour profile, and
// its pixels at a requested size. The project model replaces this with the stored image record;
// pages only rely on the members below.
#include "core/types/Guid.h"
#include "platform/Picture.h"

#include <memory>
#include <string>

class Texture;

class Image {
public:
    Image() = default;
    explicit Image(Guid id) : mId(std::move(id)) {}
    virtual ~Image() = default;

    const Guid& Id() const { return mId; }

    // The full-size pixel size of the file; 0 while unknown.
    int OriginalWidth() const { return mOriginalWidth; }
    int OriginalHeight() const { return mOriginalHeight; }
    void SetOriginalSize(int width, int height);
    // The best known pixel size: the original's when known, else the proxy's.
    int Width() const;
    int Height() const;

    const std::string& FileName() const { return mFileName; }
    // The full native path of the file.
    const std::string& FolderPath() const { return mFolderPath; }
    void SetFile(std::string folderPath);
    const std::string& GetColorProfile() const { return mColorProfile; }
    void SetColorProfile(std::string profile) { mColorProfile = std::move(profile); }

    // The screen-size stand-in for the file's pixels.
    void SetProxyPicture(std::shared_ptr<platform::Picture> picture) { mProxy = std::move(picture); }
    // The proxy; a 1 x 1 picture (and a log line) when there is none.
    virtual std::shared_ptr<platform::Picture> ProxyPicture() const;
    // During exports (ProjectManager::UseFullResolutionImages) the file's own pixels, enlarged
    // with their proportions kept to cover width x height when smaller; nothing when the file
    // cannot be read. Otherwise the proxy.
    virtual std::shared_ptr<platform::Picture> Picture(int width, int height) const;
    virtual std::shared_ptr<::Texture> Texture(int width, int height) const;

    // Background patterns are tiled, never cropped, and have no editor or warning.
    virtual bool IsPattern() const { return false; }

private:
    Guid mId;
    int mOriginalWidth = 0;
    int mOriginalHeight = 0;
    std::string mFileName;
    std::string mFolderPath;
    std::string mColorProfile;
    std::shared_ptr<platform::Picture> mProxy;
    mutable std::shared_ptr<::Texture> mProxyTexture;
};

// A shipped background pattern: its proxy picture is the tile.
class PatternImage : public Image {
public:
    using Image::Image;
    // A new alpha picture of width x height with the tile repeated from the top-left corner.
    std::shared_ptr<platform::Picture> Picture(int width, int height) const override;
    bool IsPattern() const override { return true; }
};
