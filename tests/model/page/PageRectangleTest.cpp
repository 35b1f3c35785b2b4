#include "model/page/FRect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records the hooks a rectangle raises.
class Probe : public FRect {
public:
    static std::shared_ptr<Probe> Make(double l, double t, double w, double h) {
        auto probe = std::make_shared<Probe>();
        probe->PlaceAt(l, t, w, h);
        return probe;
    }
    std::vector<std::string> events;

protected:
    void Event_Moved() override { events.push_back("Moved"); }
    void Event_Resized() override { events.push_back("Resized"); }
};

TEST(PageRectangle, HitTestKeepsLeftAndTopEdgesInside) {
    const auto r = Probe::Make(10, 20, 30, 40);
    struct Case {
        int x, y;
        bool inside;
    };
    for (const auto& c :
         std::vector<Case>{{10, 20, true}, {39, 59, true}, {40, 20, false}, {10, 60, false}, {9, 30, false}})
        EXPECT_EQ(r->Contains(c.x, c.y), c.inside) << c.x << "," << c.y;
    EXPECT_FALSE(Probe::Make(10, 20, 0, 40)->Contains(10, 20));
}

TEST(PageRectangle, EveryAssignmentRaisesItsHookInOrder) {
    const auto r = Probe::Make(1, 2, 3, 4);
    EXPECT_EQ(r->Right(), 4);
    EXPECT_EQ(r->Bottom(), 6);
    EXPECT_EQ(r->events, (std::vector<std::string>{"Moved", "Moved", "Resized", "Resized"}));
    r->events.clear();
    r->SetLeft(1); // unchanged value still raises
    r->SetWidth(5);
    r->SetHeight(6);
    EXPECT_EQ(r->events, (std::vector<std::string>{"Moved", "Resized", "Resized"}));
}

TEST(PageRectangle, CornersDropFractions) {
    const auto r = Probe::Make(10.7, 20.2, 5, 5);
    const auto corners = r->GetBoundingCoordinates();
    const std::array<std::array<int, 2>, 4> expected{{{10, 25}, {15, 25}, {15, 20}, {10, 20}}};
    EXPECT_EQ(corners, expected);
}

} // namespace
