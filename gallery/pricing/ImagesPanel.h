#pragma once
// A small floating panel listing the photographs on one frame of a wall, opened from the "..."
// button of a pricing row with the product's name as its title: one row per photograph with its
// file name, its size in pixels and a small preview, in the frame's order. The close button and
// Escape close it. Made with std::make_shared; main thread only.
#include "core/types/IComparer.h"
#include "ui/lists/FlatUIControl.h"

#include <memory>
#include <string>
#include <vector>

class FlatUIImageButton;
class FlatUILabel;
class FlatUIListBox;
class Image;

// One photograph of the list.
class ImageDataTemplate : public FlatUIControl, public GlobalDefs::IComparer {
public:
    inline static constexpr const char* kFileDetails = "File Details";
    static constexpr int kHeight = 90;
    static constexpr int kThumbnailSize = 70;
    static constexpr platform::Colour kLineColor = 0x555555;

    // `image` must not be null.
    explicit ImageDataTemplate(std::shared_ptr<Image> image);

    const std::shared_ptr<Image>& File() const { return mFile; }
    // Made by the first paint that finds a picture for it.
    const std::shared_ptr<platform::Picture>& Thumbnail() const { return mThumbnail; }
    // "640 x 480": the photograph's size in pixels, width first.
    std::string SizeText() const;
    // By file name, letter case ignored; the field is not used.
    std::int32_t Compare(const GlobalDefs::IComparer& a, const GlobalDefs::IComparer& b,
                         std::int32_t field) const override;

protected:
    void Event_Open() override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;

private:
    std::shared_ptr<Image> mFile;
    std::shared_ptr<platform::Picture> mThumbnail;
};

class ImagesPanel : public FlatUIObject {
public:
    static constexpr int kWidth = 360;
    static constexpr int kHeight = 250;
    static constexpr platform::Colour kBorderColor = 0xAEA1A0;
    static constexpr platform::Colour kBackColor = 0xF2F2F2;

    ImagesPanel(std::string title, std::vector<std::shared_ptr<Image>> images);

    const std::string& Title() const { return mTitle; }
    const std::vector<std::shared_ptr<Image>>& Images() const { return mImages; }
    // Nothing until the panel opens.
    const std::shared_ptr<FlatUIListBox>& FileList() const { return mFileList; }
    const std::shared_ptr<FlatUIImageButton>& CloseButton() const { return mCloseButton; }

protected:
    void Event_Open() override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;
    // Escape closes the panel; no key is ever taken from the others.
    bool Event_KeyDown(const KeyEvent& e) override;

private:
    std::string mTitle;
    std::vector<std::shared_ptr<Image>> mImages;
    std::shared_ptr<FlatUILabel> mTitleLabel;
    std::shared_ptr<FlatUIImageButton> mCloseButton;
    std::shared_ptr<FlatUIListBox> mFileList;
};
