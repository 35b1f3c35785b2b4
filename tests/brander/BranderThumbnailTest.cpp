// A thumbnail of the brander planner: its page rendered once at the thumbnail's size and drawn
// from the cache, and a thumbnail squeezed to no area showing the empty page instead of
// rendering the page at its full size; a damaged photograph's tile marked as in the film strip.
#include "BranderFixture.h"

#include "brander/planner/IBPlannerPage.h"
#include "core/drawing/Texture.h"
#include "model/page/DamagedBadge.h"
#include "support/RecordingGraphicsContext.h"

namespace brander_thumbnail_test {

using namespace branderfixtures;

class PaintedThumbnail : public IBPlannerPage {
public:
    using IBPlannerPage::Event_Paint;
    using IBPlannerPage::Event_PrepareToPaint;
    using IBPlannerPage::IBPlannerPage;
};

TEST_F(BranderTest, AThumbnailOfNoAreaDrawsTheEmptyPageAndRendersNothing) {
    const auto parent = std::make_shared<FlatUIObject>();
    parent->Reposition({0, 0, 2000, 2000});
    struct Case {
        int width, height;
        bool empty;
        const char* what;
    };
    for (const auto& c : {Case{300, 200, false, "an ordinary thumbnail"}, Case{300, 0, true, "no height"},
                          Case{0, 200, true, "no width"}}) {
        SCOPED_TRACE(c.what);
        const auto content = AddPage("IMG_0001.JPG", 3000, 2000);
        const auto thumbnail = std::make_shared<PaintedThumbnail>(content);
        parent->AddChild(thumbnail);
        ASSERT_TRUE(thumbnail->Canvas());
        thumbnail->SetWidth(c.width);
        thumbnail->SetHeight(c.height);
        testsupport::RecordingGraphicsContext g;
        // As the root paints: prepared first.
        thumbnail->Event_PrepareToPaint();
        thumbnail->Event_Paint(g, {});
        const auto fills = g.CallsNamed("FillRect");
        ASSERT_FALSE(fills.empty());
        ASSERT_EQ(g.draws.size(), 1u);
        EXPECT_TRUE(g.draws[0].texture);
        if (c.empty) {
            EXPECT_FALSE(content->Thumbnail()) << "the page is not rendered at all";
            EXPECT_EQ(fills.back().colour, GenericPlannerPage::kEmptyWash);
            EXPECT_EQ(fills.back().args, (std::vector<int>{0, 0, c.width, c.height}));
            EXPECT_EQ(g.calls.back().source, GenericPlannerPage::AddPictureIconTex().get());
        } else {
            ASSERT_TRUE(content->Thumbnail());
            EXPECT_EQ(content->Thumbnail()->Width(), 300) << "rendered at the thumbnail's size";
            EXPECT_EQ(content->Thumbnail()->Height(), 200);
            EXPECT_EQ(fills.back().colour, IBPlannerPage::kBackdrop);
            EXPECT_EQ(g.calls.back().source, content->Thumbnail().get());
        }
        thumbnail->Close();
    }
}

// A damaged photograph's tile carries the film strip's damaged mark over its picture, and its
// tooltip says what is wrong; a sound photograph's tile has neither.
TEST_F(BranderTest, ADamagedPhotographsTileIsMarkedAsInTheFilmStrip) {
    const auto parent = std::make_shared<FlatUIObject>();
    parent->Reposition({0, 0, 2000, 2000});
    for (const bool damaged : {true, false}) {
        SCOPED_TRACE(damaged ? "damaged" : "sound");
        const auto content = AddPage("IMG_0007.JPG", 3000, 2000);
        if (damaged)
            content->Img()->SetDamage("Premature end of JPEG file");
        const auto thumbnail = std::make_shared<PaintedThumbnail>(content);
        parent->AddChild(thumbnail);
        thumbnail->Reposition({0, 0, 300, 300});
        testsupport::RecordingGraphicsContext g;
        thumbnail->Event_PrepareToPaint();
        thumbnail->Event_Paint(g, {});
        const auto strings = g.CallsNamed("DrawString");
        const bool marked = std::any_of(strings.begin(), strings.end(),
                                        [](const auto& call) { return call.text == DamagedBadge::kMark; });
        EXPECT_EQ(marked, damaged);
        EXPECT_EQ(thumbnail->ToolTip().find("IMG_0007.JPG is damaged"), damaged ? 0u : std::string::npos)
            << thumbnail->ToolTip();
        thumbnail->Close();
    }
}

} // namespace brander_thumbnail_test
