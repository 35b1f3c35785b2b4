#pragma once
// The row of five stars with which the photographer sees and sets an image's rating (0 to 5).
// The control holds no image: it shows a number, turns a press on a star into a new number and
// raises RatingChanged; its owner stores the rating wherever it belongs.
//
// The stars are d x d squares (d the filled star picture's height of the size class: 0 small,
// 1 medium, any other value large) with 2-pixel gaps, centred across the control's width and 2
// pixels from its top. A press on star n sets the rating n, or 0 when n was the rating. No range
// is enforced: above 5 draws five filled stars, 0 and below none. As made, the control is d + 4
// high and five times that wide. Main thread only.
#include "ui/core/FlatUIObject.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class Texture;

class RatingControl : public FlatUIObject {
public:
    using RatingChangedDelegate = std::function<void(RatingControl&, std::int32_t rating)>;

    inline static constexpr int kStarGap = 2;
    inline static constexpr int kStarTop = 2;

    // Stores the values without repainting or announcing them.
    RatingControl(std::int32_t rating, std::int32_t size);

    std::int32_t Rating() const { return mRating; }
    // A different rating is stored, repainted and announced (also when set from outside); the
    // same rating does nothing.
    void SetRating(std::int32_t rating);
    // The rating 0, through SetRating.
    void ClearValue() { SetRating(0); }
    std::int32_t Size() const { return mSize; }
    // A different size class runs UpdateUI; the width is the owner's to change.
    void SetSize(std::int32_t size);
    // Whether the places above the rating show outline stars.
    bool PaintEmptyStars() const { return mPaintEmptyStars; }
    void SetPaintEmptyStars(bool paint) { mPaintEmptyStars = paint; }
    // The outline and the filled star of the current size class; nothing for a missing picture.
    std::shared_ptr<Texture> IconEmpty() const;
    std::shared_ptr<Texture> IconFilled() const;
    // The height from the filled star (the width is left as it is).
    virtual void UpdateUI();
    // The rating 0 when the star is the rating, else the star's number.
    void RatingButtonClicked(std::int32_t star);
    // The star (1 to 5) whose square holds the point, right and bottom edges outside.
    std::optional<std::int32_t> StarAt(int x, int y) const;
    void SetRatingChanged(RatingChangedDelegate handler) { mRatingChanged = std::move(handler); }

protected:
    void Event_Open() override { UpdateUI(); }
    // A press on a star is taken; anywhere else it is not.
    bool Event_MouseDown(const MouseEvent& e) override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;

private:
    int StarSide() const;
    int FirstStarLeft() const;

    std::int32_t mRating = 0;
    std::int32_t mSize = 0;
    bool mPaintEmptyStars = true;
    RatingChangedDelegate mRatingChanged;
};
