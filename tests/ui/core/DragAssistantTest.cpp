#include "ui/core/DragAssistant.h"

#include "core/log/AppLog.h"
#include "platform/GuiSession.h"
#include "platform/Picture.h"
#include "support/FakeClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

struct Step {
    int x, y;
    bool operator==(const Step&) const = default;
};

class DragAssistantTest : public testing::Test {
protected:
    DragAssistant::DragDelegate Record(std::vector<Step>& into) {
        return [&into](int x, int y) { into.push_back({x, y}); };
    }

    std::vector<Step> begun;
    std::vector<Step> mid;
    platform::Point pointer{500, 400};
    DragAssistant::PointerSource source = [this] { return pointer; };
};

TEST_F(DragAssistantTest, ADragStartsAtTheTolerance) {
    struct Case {
        int dx, dy;
        bool drags;
    };
    for (const auto c : {Case{2, 2, false}, Case{3, 0, true}, Case{0, -3, true}, Case{-2, 2, false}}) {
        begun.clear();
        DragAssistant assistant(source, Record(begun));
        assistant.MouseDown(10, 10);
        assistant.MouseDrag(10 + c.dx, 10 + c.dy, 7, 8);
        EXPECT_EQ(assistant.Dragging(), c.drags) << c.dx << "," << c.dy;
        EXPECT_EQ(begun.size(), c.drags ? 1u : 0u);
    }
}

TEST_F(DragAssistantTest, AStartedDragCallsBackAtEveryStepUntilTheRelease) {
    DragAssistant assistant(source, Record(begun));
    assistant.MouseDown(10, 10);
    assistant.MouseDrag(20, 10, 1, 2);
    assistant.MouseDrag(11, 10, 3, 4); // back inside the tolerance
    EXPECT_EQ(begun, (std::vector<Step>{{20, 10}, {11, 10}}));
    EXPECT_EQ(assistant.StartDragLeft(), 3);
    EXPECT_EQ(assistant.StartDragTop(), 4);

    assistant.MouseDown(50, 50); // a new press during the drag keeps it going
    assistant.MouseDrag(50, 51, 0, 0);
    EXPECT_EQ(begun.size(), 3u);

    assistant.MouseUp();
    EXPECT_FALSE(assistant.Dragging());
    EXPECT_TRUE(assistant.IsMouseDown());
    assistant.MouseDrag(51, 50, 0, 0);
    EXPECT_EQ(begun.size(), 3u);
}

TEST_F(DragAssistantTest, TheMidDragTimerReportsThePointerWhileTheDragLasts) {
    testsupport::TimerPump pump;
    DragAssistant assistant(source, Record(begun), Record(mid));
    assistant.MouseDown(10, 20); // the window's pointer is at (500, 400) then
    pump.Advance(100);
    EXPECT_TRUE(mid.empty());

    assistant.MouseDrag(30, 20, 0, 0);
    pointer = {520, 405};
    pump.Advance(DragAssistant::kMidDragPeriod);
    ASSERT_EQ(mid.size(), 1u);
    EXPECT_EQ(mid.back(), (Step{30, 25}));
    pump.Advance(DragAssistant::kMidDragPeriod * 2); // a resting pointer is reported too
    EXPECT_EQ(mid.size(), 3u);

    assistant.MouseUp();
    pump.Advance(100);
    EXPECT_EQ(mid.size(), 3u);
}

TEST_F(DragAssistantTest, WithoutAMidDragCallbackThereIsNoTimer) {
    DragAssistant assistant(source, Record(begun));
    EXPECT_EQ(assistant.MidDragTimer(), nullptr);
    assistant.MouseDown(0, 0);
    assistant.MouseDrag(5, 0, 0, 0);
    assistant.MouseUp();
    EXPECT_EQ(begun.size(), 1u);
}

TEST_F(DragAssistantTest, ACallerWithoutAPointerReadsZeroAndIsLogged) {
    DragAssistant assistant(DragAssistant::Caller{}, Record(begun));
    EXPECT_EQ(assistant.MouseX(), 0);
    EXPECT_EQ(assistant.MouseY(), 0);
    const auto lines = AppLog::Lines();
    const auto logged = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("DragAssistant unable to extract Mouse coordinates from caller.") !=
               std::string::npos;
    });
    EXPECT_GE(logged, 2);
}

TEST_F(DragAssistantTest, TheCountBadgeIsAWhiteNumberOnARedDisc) {
    platform::EnsureGuiApplication();
    for (const int count : {7, 123}) {
        const auto pic = DragAssistant::MakeDragCountPic(count);
        ASSERT_EQ(pic->Width(), 32);
        ASSERT_EQ(pic->Height(), 32);
        EXPECT_EQ(pic->Pixel(16, 2) & 0x00FFFFFF, 0x00FF0000u) << count;
        EXPECT_EQ(pic->Pixel(0, 0) >> 24, 0xFFu) << "corner outside the disc is clear";
        int white = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                white += (pic->Pixel(x, y) & 0x00FFFFFF) == 0x00FFFFFF ? 1 : 0;
        EXPECT_GT(white, 0) << count;
    }
}

} // namespace
