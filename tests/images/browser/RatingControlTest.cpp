#include "images/browser/RatingControl.h"

#include "BrowserFixture.h"
#include "images/browser/BrowserPictures.h"
#include "support/RecordingGraphicsContext.h"

#include <vector>

namespace {

class RatingControlTest : public BrowserFixture {
protected:
    std::shared_ptr<RatingControl> Made(int rating, int size) {
        auto control = std::make_shared<RatingControl>(rating, size);
        control->SetRatingChanged([this](RatingControl&, std::int32_t value) { announced.push_back(value); });
        return control;
    }
    static bool Press(RatingControl& control, int x, int y) { return control.MouseDown(MouseEvent{{x, y}}); }
    // The star squares drawn, as (left, top, side) and whether filled.
    struct Star {
        int left, top, side;
        bool filled;
        bool operator==(const Star&) const = default;
    };
    static std::vector<Star> Painted(RatingControl& control) {
        testsupport::RecordingGraphicsContext g;
        control.Paint(PaintEvent{g, {}, 0, {}, {}});
        std::vector<Star> stars;
        const auto filled = control.IconFilled();
        if (g.clips.size() != 1)
            return stars;
        for (const auto& call : g.clips[0]->CallsNamed("DrawTexture"))
            stars.push_back({call.args[0], call.args[1], call.args[2], call.source == filled.get()});
        return stars;
    }

    std::vector<std::int32_t> announced;
};

TEST_F(RatingControlTest, IsMadeAroundItsStarsQuietly) {
    const auto small = AssetLibrary::StarRatingSFill();
    ASSERT_NE(small, nullptr);
    const int d = small->Height();
    auto control = Made(0, 0);
    EXPECT_EQ(control->Height(), d + 4);
    EXPECT_EQ(control->Width(), 5 * (d + 4));
    EXPECT_TRUE(announced.empty());
    // Five outline stars, the first 6 pixels in, each d + 2 after the last.
    const auto stars = Painted(*control);
    ASSERT_EQ(stars.size(), 5u);
    for (int n = 0; n < 5; ++n)
        EXPECT_EQ(stars[n], (Star{6 + n * (d + 2), 2, d, false})) << n;

    // A larger size class changes the height and keeps the width.
    control->SetSize(2);
    EXPECT_EQ(control->Height(), AssetLibrary::StarRatingLFill()->Height() + 4);
    EXPECT_EQ(control->Width(), 5 * (d + 4));
}

TEST_F(RatingControlTest, PressingAStarSetsItOrClearsTheSameStar) {
    auto control = Made(0, 0);
    const int d = AssetLibrary::StarRatingSFill()->Height();
    const auto starX = [&](int n) { return 6 + (n - 1) * (d + 2); };
    EXPECT_TRUE(Press(*control, starX(3), 2));
    EXPECT_EQ(control->Rating(), 3);
    EXPECT_TRUE(Press(*control, starX(3) + d - 1, 2 + d - 1));
    EXPECT_EQ(control->Rating(), 0);
    EXPECT_TRUE(Press(*control, starX(5), 5));
    EXPECT_EQ(announced, (std::vector<std::int32_t>{3, 0, 5}));

    // The right and bottom edges, the gaps and the rows around the stars take nothing.
    announced.clear();
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{
             {starX(1) + d, 5}, {starX(1) + d + 1, 5}, {starX(2), 1}, {starX(2), 2 + d}, {0, 5}})
        EXPECT_FALSE(Press(*control, x, y)) << x << "," << y;
    EXPECT_TRUE(Press(*control, starX(1) + d + 2, 5)); // the next star starts after the gap
    EXPECT_EQ(announced, (std::vector<std::int32_t>{2}));
}

TEST_F(RatingControlTest, SettingAnnouncesOnlyChangesAndDrawsAnyRating) {
    auto control = Made(0, 1);
    control->ClearValue();
    control->SetRating(0);
    EXPECT_TRUE(announced.empty());
    control->SetRating(7);
    EXPECT_EQ(announced, (std::vector<std::int32_t>{7}));
    const auto stars = Painted(*control);
    EXPECT_EQ(std::count_if(stars.begin(), stars.end(), [](const Star& s) { return s.filled; }), 5);
    EXPECT_TRUE(Press(*control, 6, 5)); // star 1 of a rating above 5 sets 1
    EXPECT_EQ(control->Rating(), 1);

    // Without outlines only the filled stars are drawn, where they stand with outlines.
    control->SetRating(2);
    const auto withOutlines = Painted(*control);
    control->SetPaintEmptyStars(false);
    const auto withoutOutlines = Painted(*control);
    ASSERT_EQ(withoutOutlines.size(), 2u);
    EXPECT_EQ(withoutOutlines[0], withOutlines[0]);
    EXPECT_EQ(withoutOutlines[1], withOutlines[1]);

    // A disabled control takes no presses.
    control->SetEnabled(false);
    EXPECT_FALSE(Press(*control, 6, 5));
    EXPECT_EQ(control->Rating(), 2);
}

} // namespace
