#pragma once
// One selectable picture tile of a TileBox: a dark caption bar along its bottom edge with the
// caption centred in white, and a translucent blue wash over the whole tile while it is selected.
// Subclasses paint the tile's picture in their Paint hook; the caption bar, caption and wash are
// children and paint above it. The tile takes every press on it and reports the release to its
// box through MouseUpHandlers.
#include "ui/core/FlatUIObject.h"

#include <memory>
#include <string>

class FlatUILabel;

class TileBoxTile : public FlatUIObject {
public:
    static constexpr int kSize = 150;
    static constexpr int kCaptionBarHeight = 25;
    static constexpr platform::Colour kCaptionBarColor = 0x00262626;
    static constexpr platform::Colour kCaptionColor = 0x00FFFFFF;
    // Caption sizes, largest first, tried until the caption fits kCaptionFit pixels; the last
    // stays even when it does not fit.
    static constexpr double kCaptionSizes[] = {14, 12, 10};
    static constexpr int kCaptionFit = 140;

    // A kSize x kSize tile. Its children are made when it is first opened or asked for, at the
    // tile's size then (a tree cannot be built inside a constructor).
    explicit TileBoxTile(std::string caption);

    const std::string& Caption() const { return mCaption; }
    const std::shared_ptr<FlatUIObject>& CaptionBar();
    const std::shared_ptr<FlatUILabel>& CaptionLabel();
    const std::shared_ptr<FlatUIObject>& SelectionOverlay();
    bool Selected() const { return mSelected; }
    // A change repaints; a change to true raises Selected. The same value does nothing.
    void SetSelected(bool selected);

    Delegates<TileBoxTile&>& SelectedHandlers() { return mSelectedHandlers; }
    // The release of a press the tile took, in its coordinates, wherever the pointer is.
    Delegates<TileBoxTile&, platform::Point>& MouseUpHandlers() { return mMouseUp; }

protected:
    // Takes every press.
    bool Event_MouseDown(const MouseEvent& e) override;
    void Event_MouseUp(const MouseEvent& e) override;
    void Event_Open() override;

private:
    void BuildChildren();
    void PaintStroke(const FlatUIObject& sender, IGraphicsContext& g) const;

    std::string mCaption;
    bool mSelected = false;
    std::shared_ptr<FlatUIObject> mCaptionBar;
    std::shared_ptr<FlatUILabel> mCaptionLabel;
    std::shared_ptr<FlatUIObject> mSelectionOverlay;
    Delegates<TileBoxTile&> mSelectedHandlers;
    Delegates<TileBoxTile&, platform::Point> mMouseUp;
};
