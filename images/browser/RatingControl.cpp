#include "images/browser/RatingControl.h"

#include "core/drawing/Texture.h"
#include "images/browser/BrowserPictures.h"
#include "platform/Picture.h"

#include <algorithm>

namespace {
constexpr platform::Colour kEmptyStarColor = 0xB3B3B3;
} // namespace

RatingControl::RatingControl(std::int32_t rating, std::int32_t size) : mRating(rating), mSize(size) {
    const auto star = FilledStar();
    const int height = (star ? star->Height() : 0) + 4;
    SetHeight(height);
    SetWidth(5 * height);
}

std::shared_ptr<platform::Picture> RatingControl::FilledStar() const {
    switch (mSize) {
    case 0:
        return AssetLibrary::StarRatingSFill();
    case 1:
        return AssetLibrary::StarRatingMFill();
    default:
        return AssetLibrary::StarRatingLFill();
    }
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
    if (const auto star = FilledStar())
        SetHeight(star->Height() + 4);
    Invalidate();
}

bool RatingControl::Event_MouseDown(const MouseEvent&) {
    return Enabled();
}

void RatingControl::Event_MouseUp(const MouseEvent& e) {
    if (!Enabled() || StarPitch() <= 0 || e.X() < 0 || e.X() >= Width() || e.Y() < 0 || e.Y() >= Height())
        return;
    SetRating(std::clamp(e.X() / StarPitch() + 1, 1, 5));
}

void RatingControl::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    const auto star = FilledStar();
    if (!star)
        return;
    const auto texture = AssetLibrary::ShippedTexture(star);
    const int pitch = StarPitch();
    const int top = (Height() - star->Height()) / 2;
    for (int place = 0; place < 5; ++place) {
        const int left = place * pitch + 2;
        if (place < mRating) {
            g.DrawPicture(*texture, left, top, -1, -1, 0, 0, -1, -1);
        } else if (mPaintEmptyStars) {
            g.SetForeColor(kEmptyStarColor);
            g.SetPenSize(1);
            g.DrawRect(left, top, star->Width(), star->Height());
        }
    }
}
