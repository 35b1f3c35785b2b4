#pragma once
// One cell of the order review's film strip: the thumbnail of one order file (made once, at the
// first paint that finds the file's reduced picture) centred on a white square, tinted blue while
// selected, with the file's name in a dark band along the thumbnail's foot while the
// "ViewFileNames" preference is on (event 7 announces every change). A file whose picture could
// not be made shows the bare cell. The list sets and reads the selection through ISelectable.
// Main thread only.
#include "core/events/EventObject.h"
#include "ui/lists/FlatUIControl.h"
#include "ui/lists/ISelectable.h"

#include <memory>

class RoFile;
class SettingsManager;
namespace platform {
class Picture;
}

class OrderFileDataTemplate : public FlatUIControl, public ISelectable {
public:
    inline static constexpr const char* kViewFileNames = "ViewFileNames";
    static constexpr platform::Colour kNameBandColor = 0x80000000;

    // A cell of `size` x `size` for the file; `square` crops the thumbnail to a square.
    OrderFileDataTemplate(std::shared_ptr<RoFile> file, int size, bool square, SettingsManager& settings);

    const std::shared_ptr<RoFile>& Image() const { return mImage; }
    bool ShowFileNames() const { return mShowFileNames; }
    bool Square() const { return mSquare; }
    int ThumbnailSize() const { return mThumbnailSize; }
    // Nothing until the first paint with a picture.
    const std::shared_ptr<platform::Picture>& Thumb() const { return mThumb; }

    void SelectItem() override { mSelected = true; }
    void DeselectItem() override { mSelected = false; }
    bool IsItemSelected() const override { return mSelected; }
    void RefreshUI() { Invalidate(); }

    void OnDisplayChange(const std::shared_ptr<EventObject>& event);

protected:
    void Event_Open() override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;

private:
    bool ReadShowFileNames() const;

    std::shared_ptr<RoFile> mImage;
    SettingsManager& mSettings;
    bool mSelected = false;
    bool mShowFileNames = false;
    bool mSquare = false;
    std::shared_ptr<platform::Picture> mThumb;
    int mThumbnailSize = 120;
    bool mListening = false;
};
