// The upload manager's progress bar: its value held to 0..100 and its fill, which spans the bar at
// 96.
#include "ordering/orders/OrvixDirectProgressBar.h"
#include "support/RecordingGraphicsContext.h"

#include <gtest/gtest.h>

namespace {

class PaintedBar : public OrvixDirectProgressBar {
public:
    void PaintOn(IGraphicsContext& g) { Event_Paint(g, {Math::AABB(0, 0, 1, 1)}); }
};

TEST(OrvixDirectProgressBar, TheValueIsHeldToAPercentageAndTheFillSpansTheBarAt96) {
    const struct {
        int set;
        int stored;
        int fill;
    } cases[] = {{0, 0, 0}, {48, 48, 96}, {96, 96, 192}, {100, 100, 192}, {-5, 0, 0}, {250, 100, 192}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        PaintedBar bar;
        bar.Reposition({0, 0, 192, 12});
        bar.SetValue(c.set);
        EXPECT_EQ(bar.Value(), c.stored);
        testsupport::RecordingGraphicsContext g;
        bar.PaintOn(g);
        const auto fills = g.CallsNamed("FillRect");
        ASSERT_FALSE(fills.empty());
        // The bevelled box first, the blue fill last.
        EXPECT_EQ(fills.front().args, (std::vector<int>{0, 0, 192, 12}));
        EXPECT_EQ(fills.back().colour, OrvixDirectProgressBar::kFillColor);
        EXPECT_EQ(fills.back().args, (std::vector<int>{0, 0, c.fill, 12}));
    }
}

} // namespace
