// The busy spinner's size, ring and turning, and the progress bar's drawing and fill.
#include "ControlTestSupport.h"
#include "support/FakeClock.h"
#include "ui/controls/FlatUIProgressBar.h"
#include "ui/controls/FlatUISpinner.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace {

using FlatUISpinnerTest = FlatUIFixture;
using FlatUIProgressBarTest = FlatUIFixture;

TEST_F(FlatUISpinnerTest, TheDotDiameterFixesTheSize) {
    for (const auto& [diameter, side] :
         std::vector<std::pair<int, int>>{{3, 20}, {4, 26}, {5, 33}, {6, 40}}) {
        const FlatUISpinner spinner(diameter);
        EXPECT_EQ(spinner.Width(), side) << diameter;
        EXPECT_EQ(spinner.Height(), side) << diameter;
    }
}

TEST_F(FlatUISpinnerTest, TheRingIsSymmetricAndFadesClockwiseFromItsBrightestDot) {
    auto spinner = std::make_shared<FlatUISpinner>(3);
    const auto dots = PaintObject(*spinner)->CallsNamed("FillOval");
    ASSERT_EQ(dots.size(), 12u);
    const int xs[] = {16, 15, 12, 8, 4, 1, 0, 1, 4, 8, 12, 15};
    const int ys[] = {8, 12, 15, 16, 15, 12, 8, 4, 1, 0, 1, 4};
    const unsigned transparency[] = {73, 104, 127, 147, 164, 180, 194, 208, 220, 232, 244, 255};
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(dots[i].args, (std::vector<int>{xs[i], ys[i], 3, 3})) << i;
        EXPECT_EQ(dots[i].colour, (transparency[i] << 24) | 0xFFFFFF) << i;
    }
}

TEST_F(FlatUISpinnerTest, ItTurnsEvery60MillisecondsThroughTwelvePhasesUntilStopped) {
    testsupport::TimerPump pump;
    auto spinner = std::make_shared<FlatUISpinner>(3);
    pump.Advance(60);
    EXPECT_EQ(spinner->Ticks(), 1);
    // With one step done the brightest dot is the last, one place counter-clockwise.
    EXPECT_EQ(PaintObject(*spinner)->CallsNamed("FillOval").at(11).colour >> 24, 73u);
    pump.Advance(11 * 60);
    EXPECT_EQ(spinner->Ticks(), 0);
    spinner->Stop();
    EXPECT_FALSE(spinner->Visible());
    pump.Advance(600);
    EXPECT_EQ(spinner->Ticks(), 0);
    pump.Advance(60);
    spinner->Restart();
    EXPECT_TRUE(spinner->Visible());
    pump.Advance(60);
    EXPECT_EQ(spinner->Ticks(), 1);
    // Hidden by its flag alone it keeps turning.
    spinner->SetVisible(false);
    pump.Advance(60);
    EXPECT_EQ(spinner->Ticks(), 2);
}

TEST_F(FlatUIProgressBarTest, TheBarDrawsBackgroundFrameFillAndInsetShadowInOrder) {
    auto bar = std::make_shared<FlatUIProgressBar>();
    bar->Reposition({0, 0, 200, 20});
    bar->SetMaximum(100);
    bar->SetValue(50);
    const auto fills = PaintObject(*bar)->CallsNamed("FillRect");
    const std::vector<std::pair<platform::Colour, std::vector<int>>> expected = {
        {0xDD000000, {0, 0, 200, 20}}, {0x747474, {0, 0, 200, 1}},  {0x747474, {0, 0, 1, 20}},
        {0x747474, {199, 0, 1, 20}},   {0x747474, {0, 19, 200, 1}}, {0x63A7C1, {1, 1, 99, 18}},
        {0xC0000000, {1, 1, 198, 1}},  {0xC0404040, {1, 1, 1, 18}}, {0xC0404040, {198, 1, 1, 18}},
        {0xC0404040, {1, 18, 198, 1}}};
    ASSERT_EQ(fills.size(), expected.size());
    for (std::size_t i = 0; i < fills.size(); ++i) {
        EXPECT_EQ(fills[i].colour, expected[i].first) << i;
        EXPECT_EQ(fills[i].args, expected[i].second) << i;
    }
}

TEST_F(FlatUIProgressBarTest, TheFillStaysInsideTheBarForAny64BitValues) {
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    struct Case {
        int inner;
        std::int64_t value, maximum;
        int fill;
    };
    for (const auto& c :
         {Case{198, 100, 100, 198}, Case{198, 50, 100, 99}, Case{10, 1, 3, 3}, Case{198, 30, 0, 0},
          Case{198, 30, -5, 0}, Case{198, 150, 100, 198}, Case{198, -5, 100, 0},
          Case{198, kMax / 2, kMax, 98}, Case{198, kMax - 1, kMax, 197}, Case{198, kMax, kMax, 198},
          Case{198, kMin, kMax, 0}, Case{198, std::int64_t{6} << 32, std::int64_t{8} << 32, 148}}) {
        EXPECT_EQ(FlatUIProgressBar::FillWidth(c.inner, c.value, c.maximum), c.fill)
            << c.value << " of " << c.maximum;
    }
}

} // namespace
