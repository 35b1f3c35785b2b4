#include "images/browser/RatingControl.h"

#include "core/drawing/Texture.h"
#include "images/browser/BrowserPictures.h"
#include "platform/Picture.h"

namespace {

std::shared_ptr<platform::Picture> StarPicture(std::int32_t size, bool filled) {
    switch (size) {
    case 0:
        return filled ? AssetLibrary::StarRatingSFill() : AssetLibrary::StarRatingSLine();
    case 1:
        return filled ? AssetLibrary::StarRatingMFill() : AssetLibrary::StarRatingMLine();
    default:
        return filled ? AssetLibrary::StarRatingLFill() : AssetLibrary::StarRatingLLine();
    }
}

} // namespace

RatingControl::RatingControl(std::int32_t rating, std::int32_t size) : mRating(rating), mSize(size) {
    const int height = StarSide() + 4;
    SetHeight(height);
    SetWidth(5 * height);
}

std::shared_ptr<Texture> RatingControl::IconEmpty() const {
    return AssetLibrary::ShippedTexture(StarPicture(mSize, false));
}

std::shared_ptr<Texture> RatingControl::IconFilled() const {
    return AssetLibrary::ShippedTexture(StarPicture(mSize, true));
}

int RatingControl::StarSide() const {
    const auto star = StarPicture(mSize, true);
    return star ? star->Height() : 0;
}

int RatingControl::FirstStarLeft() const {
    // Five squares and their four gaps, centred; the fraction dropped (towards 0).
    return static_cast<int>(Width() / 2.0 - (5.0 * StarSide() + 4 * kStarGap) / 2.0);
}

void RatingControl::SetRating(std::int32_t rating) {
    if (rating == mRating)
        return;
    mRating = rating;
    Invalidate();
    if (mRatingChanged)
        mRatingChanged(*this, rating);
}

void RatingControl::SetSize(std::int32_t size) {
    if (size == mSize)
        return;
    mSize = size;
    UpdateUI();
}

void RatingControl::UpdateUI() {
    SetHeight(StarSide() + 4);
    Invalidate();
}

void RatingControl::RatingButtonClicked(std::int32_t star) {
    SetRating(star == mRating ? 0 : star);
}

std::optional<std::int32_t> RatingControl::StarAt(int x, int y) const {
    const int d = StarSide();
    if (d <= 0 || y < kStarTop || y >= kStarTop + d)
        return std::nullopt;
    const int first = FirstStarLeft();
    for (int n = 1; n <= 5; ++n) {
        const int left = first + (n - 1) * (d + kStarGap);
        if (x >= left && x < left + d)
            return n;
    }
    return std::nullopt;
}

bool RatingControl::Event_MouseDown(const MouseEvent& e) {
    const auto star = StarAt(e.X(), e.Y());
    if (!star)
        return false;
    RatingButtonClicked(*star);
    return true;
}

void RatingControl::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    const int d = StarSide();
    const auto filled = IconFilled();
    const auto empty = mPaintEmptyStars ? IconEmpty() : nullptr;
    const int first = FirstStarLeft();
    for (int n = 1; n <= 5; ++n) {
        const auto& icon = mRating >= n ? filled : empty;
        if (icon)
            g.DrawPicture(*icon, first + (n - 1) * (d + kStarGap), kStarTop, d, d, 0, 0, -1, -1);
    }
}
