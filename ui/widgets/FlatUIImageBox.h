#pragma once
// A plain picture view: the picture drawn whole at the box's drawing size from its top-left
// corner, stretched to it whatever its proportions, except that a square drawing size fits the
// picture inside the square with its proportions kept and centres it there.
//
// The drawing size is the box's own setting, apart from the object's frame (which the owner sets
// with Reposition); changing the picture or the size does not repaint: the owner invalidates.
// A box without a picture draws nothing.
#include "ui/core/FlatUIObject.h"

#include <memory>

namespace platform {
class Picture;
}

class FlatUIImageBox : public FlatUIObject {
public:
    static constexpr int kDefaultSide = 240;

    FlatUIImageBox() = default;
    FlatUIImageBox(std::shared_ptr<platform::Picture> image, int width, int height);

    const std::shared_ptr<platform::Picture>& Image() const { return mImage; }
    void SetImage(std::shared_ptr<platform::Picture> image) { mImage = std::move(image); }
    // The size in pixels the picture is drawn at.
    int DrawWidth() const { return mDrawWidth; }
    void SetDrawWidth(int width) { mDrawWidth = width; }
    int DrawHeight() const { return mDrawHeight; }
    void SetDrawHeight(int height) { mDrawHeight = height; }

    // Where the picture goes in the box's own coordinates, for a picture of iw x ih pixels.
    platform::Rect PictureBounds(int iw, int ih) const;

protected:
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;

private:
    std::shared_ptr<platform::Picture> mImage;
    int mDrawWidth = kDefaultSide;
    int mDrawHeight = kDefaultSide;
};
