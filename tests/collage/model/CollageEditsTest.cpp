// A collage page's edits: the layout of one of the chooser's alternatives taken, and a style's
// look, each one undo step of the page that an undo takes back whole and a redo makes again.
#include "../CollageFixture.h"

#include "collage/model/CollageEdits.h"
#include "model/page/PageWrite.h"
#include "model/project/History.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/BranderRecords.h"
#include "platform/Clock.h"
#include "support/FakeClock.h"

#include <functional>
#include <sstream>

namespace {

using namespace collagefixtures;

// The page's look and its zone's rows: their count and sizes, how they are chosen, the frames'
// shape and the frames in order.
std::string Rows(const CollagePage& page) {
    std::ostringstream text;
    text << "look " << page.LookId().GuidString();
    if (const auto zone = page.DZ()) {
        text << " lines " << zone->LineCount() << " " << zone->RowSizeString() << " dynamic "
             << zone->DynamicLineCount() << " style " << static_cast<int>(zone->LineStyle()) << " ratio "
             << static_cast<int>(zone->AspectRatio());
        for (const auto& frame : zone->ImageFrames())
            text << " [" << frame->Id().GuidString() << "]";
    }
    return text.str();
}

class CollageEditsTest : public CollageTest {
protected:
    CollageEditsTest() { platform::SetClock(clock); }
    ~CollageEditsTest() override {
        History::Reset();
        platform::SetClock(nullptr);
    }
    std::shared_ptr<testsupport::FakeClock> clock = std::make_shared<testsupport::FakeClock>();
};

TEST_F(CollageEditsTest, ALayoutTakenAndAStyleTakenAreEachOneStepGivenBackWhole) {
    const auto collage = OpenCollage(1);
    const auto page = collage->Pages.front();
    std::shared_ptr<CollagePage> alternative;
    struct Case {
        const char* name;
        std::function<bool()> edit;
    };
    const std::vector<Case> cases{
        {"an alternative's layout",
         [&] {
             const auto change = CollageEdits::TakeLayout(*page, *alternative->DZ());
             EXPECT_TRUE(alternative->DZ()->ImageFrames().empty()) << "its frames are the page's now";
             for (const auto& frame : page->DZ()->ImageFrames())
                 EXPECT_EQ(frame->ParentDZ(), page->DZ());
             EXPECT_EQ(change.Areas.size(), 1u);
             EXPECT_EQ(page->Thumbnail(), nullptr);
             return change.Made;
         }},
        {"a style's look",
         [&] {
             return CollageEdits::TakeLook(*page,
                                           std::make_shared<BranderLook>(PersistenceManager::Instance()));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        History::Reset();
        FillPage(*page, Photos(5));
        page->GenerateLayout();
        alternative = page->CopyPage();
        alternative->DZ()->SetLineStyle(GlobalDefs::EnumLineStyles::Columns, {});
        alternative->DZ()->SetAspectRatio(GlobalDefs::EnumAspectRatio::Square, {});
        History::SetTarget(page, false);
        const auto before = Rows(*page);

        ASSERT_TRUE(c.edit());
        const auto after = Rows(*page);
        EXPECT_NE(after, before);
        EXPECT_EQ(History::SnapshotCount(), 1u);
        History::Undo();
        EXPECT_EQ(Rows(*page), before);
        History::Redo();
        EXPECT_EQ(Rows(*page), after);
    }

    History::Reset();
    History::SetTarget(page, false);
    EXPECT_FALSE(CollageEdits::TakeLook(*page, page->Look()));
    EXPECT_FALSE(
        CollageEdits::TakeLayout(
            *std::make_shared<CollagePage>(PersistenceManager::Instance(), collage->Id()), *alternative->DZ())
            .Made);
    EXPECT_EQ(History::SnapshotCount(), 0u) << "no step for a change not made";
}

} // namespace
