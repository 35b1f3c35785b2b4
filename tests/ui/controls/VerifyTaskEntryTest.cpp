// The verification row: its layout, its look by status, its icons, and the check run on a task
// whose reports, failures and silence all end in a status.
#include "ui/controls/VerifyTaskEntry.h"
#include "ControlTestSupport.h"
#include "core/log/AppLog.h"
#include "core/threads/Task.h"
#include "platform/MainThread.h"
#include "ui/controls/FlatUISpinner.h"
#include "ui/theme/UITheme.h"
#include "ui/widgets/FlatUILabel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace {

using Status = VerifyTaskEntry::EnumTaskStatus;
using namespace std::chrono_literals;

class VerifyTaskEntryTest : public FlatUIFixture {
protected:
    void SetUp() override {
        FlatUIFixture::SetUp();
        AppLog::ResetForTesting();
    }
    void TearDown() override { AppLog::ResetForTesting(); }

    std::shared_ptr<VerifyTaskEntry> Add(const std::string& name, VerifyTaskEntry::TaskRunEvent check = {}) {
        auto row = std::make_shared<VerifyTaskEntry>(name, std::move(check));
        row->SetLeft(5);
        parent->AddChild(row);
        return row;
    }
    // Runs the row's check and delivers every notification of the run.
    static void RunToEnd(VerifyTaskEntry& row) {
        row.Run();
        row.TaskThread()->Join();
        platform::RunEventsUntil([] { return platform::RunPostedWork() == 0; }, 2s);
    }
    static bool Logged(const std::string& part) {
        for (const auto& line : AppLog::Lines())
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }

    std::shared_ptr<FlatUIObject> parent = ParentOf(std::make_shared<FlatUIObject>(), 400, 300);
};

TEST_F(VerifyTaskEntryTest, ARowTakesItsParentsWidthAndOneOrTwoLinesOfHeight) {
    const auto row = Add("Images found");
    EXPECT_EQ(row->Bounds(), (platform::Rect{5, 0, 400, 30}));
    EXPECT_TRUE(HasAnchor(row->Locks(), Anchors::Right));
    EXPECT_EQ(row->Spinner()->Bounds(), (platform::Rect{5, 5, 20, 20}));
    EXPECT_FALSE(row->Spinner()->Visible());
    EXPECT_EQ(row->Label()->Left(), 35);
    EXPECT_EQ(row->Label()->Top(), 5);
    EXPECT_EQ(row->Label()->Width(), 355);
    EXPECT_FALSE(row->Label()->Multiline());

    const auto wide = Add("Every image file of the album is still found in the folder it was imported from");
    EXPECT_EQ(wide->Height(), 50);
    EXPECT_TRUE(wide->Label()->Multiline());
    EXPECT_EQ(wide->Label()->Height(), 50);
    EXPECT_EQ(wide->Label()->VerticalAlign(), FlatUILabel::VerticalAlignment::Top);
    parent->SetWidth(500);
    EXPECT_EQ(wide->Width(), 500) << "the row follows its parent's width";
}

TEST_F(VerifyTaskEntryTest, EachStatusGivesTheCaptionItsColourAndWeightAndTheSpinnerItsState) {
    const auto row = Add("Spreads allowed");
    EXPECT_EQ(row->TaskStatus(), Status::Pending);
    EXPECT_NE(row->Label()->TextColor(), UITheme::Blue) << "only ChangeTaskStatus colours the caption";
    row->SetTaskStatus(Status::Running);
    EXPECT_FALSE(row->Spinner()->Visible()) << "setting the status alone changes nothing else";
    struct Case {
        Status status;
        platform::Colour caption;
        bool bold, spinner;
    };
    for (const auto& c :
         {Case{Status::Running, UITheme::Orange, true, true}, Case{Status::Passed, 0x000000, false, false},
          Case{Status::Failed, 0x000000, true, false}, Case{Status::Pending, UITheme::Blue, false, false},
          Case{Status::Warning, 0x000000, false, false}}) {
        row->ChangeTaskStatus(c.status);
        EXPECT_EQ(row->TaskStatus(), c.status);
        EXPECT_EQ(row->Label()->TextColor(), c.caption) << static_cast<int>(c.status);
        EXPECT_EQ(row->Label()->Bold(), c.bold) << static_cast<int>(c.status);
        EXPECT_EQ(row->Spinner()->Visible(), c.spinner) << static_cast<int>(c.status);
    }
    row->ChangeTaskStatus(static_cast<Status>(7));
    EXPECT_EQ(static_cast<int>(row->TaskStatus()), 7);
    EXPECT_EQ(row->Label()->TextColor(), 0x000000u) << "an unknown status keeps the caption";
}

TEST_F(VerifyTaskEntryTest, TheIconOfAnEndedCheckIsDrawnWholeAtFiveFive) {
    const auto row = Add("Spreads allowed");
    struct Case {
        Status status;
        const platform::Picture* icon;
    };
    for (const auto& c :
         {Case{Status::Passed, row->CheckIcon().get()}, Case{Status::Failed, row->XIcon().get()},
          Case{Status::Warning, row->WarnIcon().get()}, Case{Status::Pending, nullptr},
          Case{Status::Running, nullptr}, Case{static_cast<Status>(7), nullptr}}) {
        row->ChangeTaskStatus(c.status);
        const auto pictures = PaintObject(*row)->CallsNamed("DrawPicture");
        if (!c.icon) {
            EXPECT_TRUE(pictures.empty()) << static_cast<int>(c.status);
            continue;
        }
        ASSERT_EQ(pictures.size(), 1u);
        EXPECT_EQ(pictures[0].source, c.icon);
        EXPECT_EQ(pictures[0].args, (std::vector<int>{5, 5, -1, -1, 0, 0, -1, -1})) << "at its own size";
    }
}

TEST_F(VerifyTaskEntryTest, AnIconIsTheShippedShapeInOneColourOnATransparentGround) {
    const auto row = Add("Spreads allowed");
    const auto& icon = *row->CheckIcon();
    ASSERT_EQ(icon.Width(), 20);
    EXPECT_EQ(icon.Pixel(0, 0) >> 24, 0xFFu) << "the light ground is transparent";
    int shown = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            if (const auto pixel = icon.Pixel(x, y); pixel >> 24 == 0) {
                ++shown;
                EXPECT_EQ(pixel & 0xFFFFFF, UITheme::Blue);
            }
    EXPECT_GT(shown, 10) << "the tick shows";
    EXPECT_EQ(row->XIcon()->Pixel(10, 10) & 0xFFFFFF, 0xBA0F0Fu);
}

TEST_F(VerifyTaskEntryTest, TheChecksReportBecomesTheRowsStatus) {
    const auto row = Add("Spreads allowed", [](Task& task) {
        task.UpdateUI({{"Other", 1}});
        task.UpdateUI({{VerifyTaskEntry::kStatusKey, static_cast<int>(Status::Warning)}});
    });
    row->ChangeTaskStatus(Status::Pending);
    row->Run();
    EXPECT_EQ(row->TaskStatus(), Status::Running);
    EXPECT_TRUE(row->Spinner()->Visible());
    row->TaskThread()->Join();
    platform::RunEventsUntil([] { return platform::RunPostedWork() == 0; }, 2s);
    EXPECT_EQ(row->TaskStatus(), Status::Warning);
    EXPECT_FALSE(row->Spinner()->Visible());
    EXPECT_TRUE(AppLog::Lines().empty());
}

TEST_F(VerifyTaskEntryTest, ACheckThatRaisesFailsAndIsLogged) {
    const auto row = Add("Images found", [](Task&) { throw std::runtime_error("the disk went away"); });
    RunToEnd(*row);
    EXPECT_EQ(row->TaskStatus(), Status::Failed);
    EXPECT_TRUE(Logged(VerifyTaskEntry::kCheckRaised));
    EXPECT_TRUE(Logged("the disk went away"));
}

TEST_F(VerifyTaskEntryTest, ACheckThatEndsWithoutAResultFailsAndIsLogged) {
    for (const auto& check :
         std::vector<VerifyTaskEntry::TaskRunEvent>{[](Task&) {},
                                                    [](Task& task) {
                                                        task.UpdateUI({{VerifyTaskEntry::kStatusKey, 1}});
                                                    }}) {
        AppLog::ResetForTesting();
        const auto row = Add("Images found", check);
        RunToEnd(*row);
        EXPECT_EQ(row->TaskStatus(), Status::Failed);
        EXPECT_TRUE(Logged(VerifyTaskEntry::kCheckNeverReported));
        EXPECT_TRUE(Logged("Images found"));
    }
}

TEST_F(VerifyTaskEntryTest, AReplacedTaskOrOneThatOutlivesTheRowReportsToItNoMore) {
    auto row = Add("Images found");
    const auto shared = std::make_shared<Task>();
    row->SetTaskThread(shared);
    EXPECT_TRUE(shared->OnUpdateUI);
    row->SetTaskThread(std::make_shared<Task>());
    EXPECT_FALSE(shared->OnUpdateUI);
    EXPECT_FALSE(shared->OnFinished);
    row->SetTaskThread(shared);
    parent->RemoveChild(row);
    row.reset();
    EXPECT_FALSE(shared->OnUpdateUI);
    EXPECT_FALSE(shared->OnKilled);
}

TEST_F(VerifyTaskEntryTest, ARowGoneWhileItsCheckRunsIsNeverCalledBack) {
    std::atomic<bool> reported = false;
    auto row = Add("Images found", [&reported](Task& task) {
        std::this_thread::sleep_for(30ms);
        task.UpdateUI({{VerifyTaskEntry::kStatusKey, static_cast<int>(Status::Passed)}});
        reported = true;
    });
    row->Run();
    const auto task = row->TaskThread();
    const std::weak_ptr<VerifyTaskEntry> gone = row;
    parent->RemoveChild(row);
    row.reset();
    ASSERT_TRUE(gone.expired()) << "nothing but its parent kept the row";
    // The check goes on to its end and reports, and its report and end reach no row.
    EXPECT_FALSE(task->OnUpdateUI);
    EXPECT_FALSE(task->OnFinished);
    EXPECT_FALSE(task->OnKilled);
    task->Join();
    platform::RunEventsUntil([] { return platform::RunPostedWork() == 0; }, 2s);
    EXPECT_TRUE(reported);
    EXPECT_FALSE(Logged(VerifyTaskEntry::kCheckNeverReported)) << "no row heard the check end";
}

} // namespace
