#pragma once
// The star rating control: five star places, the first Rating of them filled, the others drawn as
// empty outlines unless PaintEmptyStars is off; a click on a star sets the rating to that star's
// number. Three star sizes: 0 small, 1 medium, any other value large. The control is as high as
// the filled star picture + 4 and, as made, five times that wide.
// Least form until the image browser's views and metadata are built: what the review view and the
// image filter panel use of it. Main thread only.
#include "ui/core/FlatUIObject.h"

#include <cstdint>
#include <functional>
#include <memory>

class RatingControl : public FlatUIObject {
public:
    using RatingChangedDelegate = std::function<void(RatingControl&, std::int32_t rating)>;

    RatingControl(std::int32_t rating, std::int32_t size);

    std::int32_t Rating() const { return mRating; }
    // A different rating is stored, repainted and announced; the same rating does nothing.
    void SetRating(std::int32_t rating);
    // The rating 0, through SetRating.
    void ClearValue() { SetRating(0); }
    std::int32_t Size() const { return mSize; }
    // A different size picks its stars and runs UpdateUI.
    void SetSize(std::int32_t size);
    bool PaintEmptyStars() const { return mPaintEmptyStars; }
    void SetPaintEmptyStars(bool paint) { mPaintEmptyStars = paint; }
    // The height from the filled star (the width is left as it is).
    virtual void UpdateUI();
    void SetRatingChanged(RatingChangedDelegate handler) { mRatingChanged = std::move(handler); }

protected:
    bool Event_MouseDown(const MouseEvent& e) override;
    void Event_MouseUp(const MouseEvent& e) override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;

private:
    std::shared_ptr<platform::Picture> FilledStar() const;
    int StarPitch() const { return Width() / 5; }

    std::int32_t mRating = 0;
    std::int32_t mSize = 0;
    bool mPaintEmptyStars = true;
    RatingChangedDelegate mRatingChanged;
};
