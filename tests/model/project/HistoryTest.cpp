#include "HistoryFixtures.h"

#include "core/threads/SimpleLock.h"
#include "model/page/PageWrite.h"
#include "persistence/engine/PersistenceManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <vector>

using namespace historyfixtures;

namespace {

// The records of a merge case: a step of its own, or a step of a run of item "a" or "b".
enum class Step { Own, MovedA, MovedB, ScaledA };

std::optional<History::Run> RunOf(Step step) {
    static const Guid a;
    static const Guid b;
    switch (step) {
    case Step::Own:
        break;
    case Step::MovedA:
        return History::Run(a, History::RunKind::Moved);
    case Step::MovedB:
        return History::Run(b, History::RunKind::Moved);
    case Step::ScaledA:
        return History::Run(a, History::RunKind::Scale);
    }
    return std::nullopt;
}

struct MergeCase {
    const char* name;
    std::vector<Step> steps;
    int millisecondsApart;
    std::size_t snapshots;
};

class HistoryMergeTest : public HistoryTest, public ::testing::WithParamInterface<MergeCase> {};

// Only like changes of one item in a row merge (and any records within the merge window): two
// steps of their own, two drops say, are two steps however alike.
TEST_P(HistoryMergeTest, RecordsCloseInTimeOrOfOneRunMakeOneStep) {
    const auto& merge = GetParam();
    History::SetTarget(MakePage(), false);
    for (const auto step : merge.steps) {
        History::Record(RunOf(step));
        clock->AdvanceMilliseconds(merge.millisecondsApart);
    }
    EXPECT_EQ(History::SnapshotCount(), merge.snapshots);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HistoryMergeTest,
    ::testing::Values(MergeCase{"OtherItems99msApart", {Step::MovedA, Step::MovedB}, 99, 1},
                      MergeCase{"OtherItems100msApart", {Step::MovedA, Step::MovedB}, 100, 2},
                      MergeCase{"OneRun", {Step::MovedA, Step::MovedA, Step::MovedA}, 5000, 1},
                      MergeCase{"TheRunAfterAnother", {Step::MovedA, Step::ScaledA, Step::MovedA}, 200, 3},
                      MergeCase{"StepsOfTheirOwnNeverMerge", {Step::Own, Step::Own}, 5000, 2},
                      MergeCase{"AStepOfItsOwnEndsARun", {Step::MovedA, Step::Own, Step::MovedA}, 200, 3}),
    [](const auto& info) { return info.param.name; });

// A gesture is one step whatever it records on its target, however long it takes, and the next
// gesture is a step of its own.
TEST_F(HistoryTest, AGestureIsOneStep) {
    auto page = MakePage();
    History::SetTarget(page, false);
    {
        const History::Gesture gesture;
        RecordAndWait();
        page->SetWidth(1000);
        {
            const History::Gesture inner;
            RecordAndWait();
            page->SetWidth(2000);
        }
        RecordAndWait(RunOf(Step::MovedA));
        page->SetWidth(3500);
    }
    {
        const History::Gesture gesture;
        RecordAndWait();
        page->SetWidth(4000);
    }
    ASSERT_EQ(History::SnapshotCount(), 2u);
    History::Undo();
    EXPECT_EQ(page->Width(), 3500);
    History::Undo();
    EXPECT_EQ(page->Width(), 3000);
}

// A record on another target during a gesture (the view changed what it edits) takes a step of
// its own there.
TEST_F(HistoryTest, AGestureJoinsStepsOfOneTargetOnly) {
    const History::Gesture gesture;
    History::SetTarget(MakePage(), false);
    RecordAndWait();
    History::SetTarget(MakePage(), false);
    RecordAndWait();
    EXPECT_EQ(History::SnapshotCount(), 1u);
}

TEST_F(HistoryTest, RecordWithoutTargetChangesNothing) {
    History::Record(RunOf(Step::MovedA));
    const double before = History::MillisecondsSinceLastRecord();
    EXPECT_EQ(History::SnapshotCount(), 0u);

    // Had the record without a target been taken, this one would merge with it.
    History::SetTarget(MakePage(), false);
    History::Record(RunOf(Step::MovedA));
    EXPECT_EQ(History::SnapshotCount(), 1u);
    EXPECT_GT(before, 100.0);
}

TEST_F(HistoryTest, UndoAndRedoWalkThePageThroughItsEdits) {
    auto page = MakePage();
    History::SetTarget(page, false);
    std::vector<std::string> states{Describe(*page)};

    RecordAndWait();
    page->SetWidth(4000);
    states.push_back(Describe(*page));

    RecordAndWait(History::Run(ZoneOf(*page)->ImageFrames()[0]->Id(), History::RunKind::Scale));
    ZoneOf(*page)->ImageFrames()[0]->SetScale(1.8, {});
    ZoneOf(*page)->ImageFrames()[1]->SetTilt(12, {});
    states.push_back(Describe(*page));

    RecordAndWait();
    page->AddChild(DropZone::Create(page->Engine(), 0.6, 0.6, 0.3, 0.3, page->Id()), {});
    ZoneOf(*page)->RemoveAllImages({});
    states.push_back(Describe(*page));
    ASSERT_EQ(History::SnapshotCount(), 3u);

    History::Undo();
    EXPECT_EQ(History::SnapshotCount(), 4u);
    EXPECT_EQ(History::CurrentIndex(), 2);
    EXPECT_EQ(Describe(*page), states[2]);

    History::Undo();
    EXPECT_EQ(History::CurrentIndex(), 1);
    EXPECT_EQ(Describe(*page), states[1]);

    History::Undo();
    EXPECT_EQ(History::CurrentIndex(), 0);
    EXPECT_EQ(Describe(*page), states[0]);
    EXPECT_FALSE(History::CanUndo());
    History::Undo();
    EXPECT_EQ(History::CurrentIndex(), 0);
    EXPECT_EQ(Describe(*page), states[0]);

    History::Redo();
    History::Redo();
    EXPECT_EQ(History::CurrentIndex(), 2);
    EXPECT_EQ(Describe(*page), states[2]);

    History::Redo();
    EXPECT_EQ(History::CurrentIndex(), -1);
    EXPECT_EQ(History::SnapshotCount(), 3u);
    EXPECT_EQ(Describe(*page), states[3]);
    EXPECT_FALSE(History::CanRedo());
    History::Redo();
    EXPECT_EQ(Describe(*page), states[3]);
}

TEST_F(HistoryTest, UndoKeepsThePageAndItsListButGivesNewItemsWithTheSameIds) {
    auto page = MakePage();
    History::SetTarget(page, false);
    const auto* children = &page->Children();
    const auto oldZone = ZoneOf(*page);
    RecordAndWait();
    oldZone->SetLeftPercent(0.4, {});

    History::Undo();

    EXPECT_EQ(History::Target(), page);
    EXPECT_EQ(&page->Children(), children);
    const auto newZone = ZoneOf(*page);
    EXPECT_NE(newZone, oldZone);
    EXPECT_EQ(newZone->Id(), oldZone->Id());
    EXPECT_DOUBLE_EQ(newZone->LeftPercent(), 0.1);
    ASSERT_EQ(newZone->ImageFrames().size(), 2u);
    EXPECT_NE(newZone->ImageFrames()[0], oldZone->ImageFrames()[0]);
    EXPECT_EQ(newZone->ImageFrames()[0]->ImageId(), oldZone->ImageFrames()[0]->ImageId());
}

TEST_F(HistoryTest, RecordAfterUndoDropsTheUndoneStepsWithoutANewSnapshot) {
    auto page = MakePage();
    History::SetTarget(page, false);
    RecordAndWait();
    page->SetWidth(1000);
    History::Record();
    page->SetWidth(2000);
    History::Undo(); // three snapshots, index 1: the page is 1000 wide
    ASSERT_EQ(page->Width(), 1000);

    // Within the merge window nothing changes while rolled back.
    History::Record();
    EXPECT_EQ(History::SnapshotCount(), 3u);
    EXPECT_EQ(History::CurrentIndex(), 1);

    clock->AdvanceMilliseconds(200);
    History::Record();
    EXPECT_EQ(History::SnapshotCount(), 2u);
    EXPECT_EQ(History::CurrentIndex(), -1);
    page->SetWidth(5000);

    History::Undo();
    EXPECT_EQ(page->Width(), 1000);
    History::Redo();
    EXPECT_EQ(page->Width(), 5000);
}

TEST_F(HistoryTest, UndoEndsTheRun) {
    auto page = MakePage();
    History::SetTarget(page, false);
    RecordAndWait(RunOf(Step::MovedA));
    page->SetWidth(1);
    History::Undo();
    clock->AdvanceMilliseconds(200);

    History::Record(RunOf(Step::MovedA));

    EXPECT_EQ(History::CurrentIndex(), -1);
    EXPECT_EQ(History::SnapshotCount(), 1u);
    page->SetWidth(2);
    History::Undo();
    EXPECT_EQ(page->Width(), 3000);
}

TEST_F(HistoryTest, AssigningTheTargetKeepsTheListAndAnUnknownTargetIsLeftAlone) {
    auto page = MakePage();
    History::SetTarget(page, false);
    RecordAndWait();
    RecordAndWait();
    History::Undo();
    ASSERT_EQ(History::CurrentIndex(), 1);

    auto other = MakePage();
    const auto before = Describe(*other);
    History::AssignTarget(other);

    EXPECT_EQ(History::SnapshotCount(), 3u);
    EXPECT_EQ(History::CurrentIndex(), 1);
    History::Undo();
    EXPECT_EQ(History::CurrentIndex(), 0);
    EXPECT_EQ(Describe(*other), before);
}

TEST_F(HistoryTest, SetTargetAndClearEmptyTheList) {
    auto page = MakePage();
    History::SetTarget(page, false);
    RecordAndWait(RunOf(Step::MovedA));
    RecordAndWait(RunOf(Step::MovedB));
    History::Undo();

    History::Clear();
    EXPECT_EQ(History::SnapshotCount(), 0u);
    EXPECT_EQ(History::CurrentIndex(), -1);
    EXPECT_EQ(History::Target(), page);
    // The run went with the list.
    History::Record(RunOf(Step::MovedB));
    EXPECT_EQ(History::SnapshotCount(), 1u);

    auto next = MakePage();
    History::SetTarget(next, false);
    EXPECT_EQ(History::SnapshotCount(), 0u);
    EXPECT_EQ(History::Target(), next);
    EXPECT_EQ(History::SaveThread(), nullptr);
}

// A view showing what it edits follows it: the target shown again, or the stored object the
// steps were taken of read anew (a copy with its Id), keeps the steps, which undo rolls into it;
// another object, or one of another class with the same Id, starts afresh. Left, nothing is
// undone until the same object is shown again.
TEST_F(HistoryTest, FollowingTheSameStoredObjectKeepsItsStepsAndLeavingOffersNone) {
    auto page = MakePage();
    History::SetTarget(page, false);
    const auto before = Describe(*page);
    RecordAndWait();
    page->SetWidth(1234);
    const auto edited = Describe(*page);

    History::Follow(page, false);
    EXPECT_EQ(History::SnapshotCount(), 1u);

    History::Leave();
    EXPECT_EQ(History::Target(), nullptr);
    EXPECT_FALSE(History::CanUndo());
    History::Record();
    EXPECT_EQ(History::SnapshotCount(), 1u);

    // The page read again from the file: an object of its own with the page's Id and state.
    const auto reread = std::static_pointer_cast<CanvasContent>(History::Snapshot::CopyTree(page));
    ASSERT_EQ(reread->Id(), page->Id());
    ASSERT_NE(reread, page);
    ASSERT_EQ(Describe(*reread), edited);
    History::Follow(reread, false);
    EXPECT_EQ(History::Target(), reread);
    ASSERT_TRUE(History::CanUndo());
    History::Undo();
    EXPECT_EQ(Describe(*reread), before);
    History::Redo();
    EXPECT_EQ(Describe(*reread), edited);

    History::Follow(MakePage(), false);
    EXPECT_EQ(History::SnapshotCount(), 0u) << "another page took the steps over";

    RecordAndWait();
    auto otherClass = std::make_shared<DropZone>(PersistenceManager::Instance());
    otherClass->SetId(History::Target()->Id());
    History::Follow(otherClass, false);
    EXPECT_EQ(History::SnapshotCount(), 0u) << "an object of another class took the steps over";
}

TEST_F(HistoryTest, SnapshotErrorsReachTheCallerOfRecord) {
    class Unmakeable : public PersistentObject {
    public:
        Unmakeable() : PersistentObject(PersistenceManager::Instance()) {}
        static const Introspection::TypeInfo& ClassInfo() {
            static const Introspection::TypeInfo info("Unmakeable", &PersistentObject::ClassInfo(), {}, {});
            return info;
        }
        const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }
    };
    History::SetTarget(std::make_shared<Unmakeable>(), false);
    try {
        History::Record();
        FAIL() << "the record went through";
    } catch (const FException& error) {
        EXPECT_EQ(error.Message(), "No default constructor found on Unmakeable for snapshot");
    }
}

// ---- Saving in the background ----

TEST_F(SavingHistoryTest, ChangingTargetSavesTheOldOneOnlyWhenItWasRecordedOn) {
    auto untouched = MakePage();
    History::SetTarget(untouched, false);
    auto edited = MakePage();
    History::SetTarget(edited, true);
    RecordAndWait();
    edited->SetWidth(1234);

    History::SetTarget(MakePage(), true);
    EXPECT_EQ(History::SnapshotCount(), 0u);
    History::SuspendBackgroundSave();

    EXPECT_EQ(Stored(*untouched, ProjectFile()), nullptr);
    const auto stored = Stored(*edited, ProjectFile());
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(Describe(*stored), Describe(*edited));
}

TEST_F(SavingHistoryTest, ASaveThatFindsTheDatabaseBusyWritesNothingAndIsNotRetried) {
    auto page = MakePage();
    History::SetTarget(page, false);
    RecordAndWait();
    {
        SimpleLock::Hold busy(access->ProjDbLock());
        History::SetTarget(nullptr, true);
        History::SuspendBackgroundSave();
    }
    History::ResumeBackgroundSave();
    EXPECT_EQ(Stored(*page, ProjectFile()), nullptr);
    EXPECT_EQ(pagefixtures::ModelTest::LinesContaining("Background save failed"), 0);
}

// A stored record whose save waits until the test opens its gate, so that a save can be held
// running.
class GatedRecord : public PersistentObject {
public:
    static const Introspection::TypeInfo& ClassInfo() {
        using namespace Introspection;
        static const TypeInfo info("GatedRecord", &PersistentObject::ClassInfo(), {{"table", "Page"}}, {},
                                   Factory<GatedRecord>());
        return info;
    }
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }
    GatedRecord() : PersistentObject(PersistenceManager::Instance()) {}

    void Save(platform::SQLiteDatabase& db, bool forwardFlag) override {
        ++saves;
        gate.wait();
        PersistentObject::Save(db, forwardFlag);
    }

    inline static std::shared_future<void> gate;
    inline static std::atomic<int> saves{0};
};

TEST_F(SavingHistoryTest, StartBackgroundSaveRunsOneSaveAtATimeAndNoneWhileSuspended) {
    std::promise<void> open;
    GatedRecord::gate = open.get_future().share();
    GatedRecord::saves = 0;
    auto record = std::make_shared<GatedRecord>();

    History::SetTarget(record, false);
    History::StartBackgroundSave(); // nothing recorded yet
    EXPECT_EQ(History::SaveThread(), nullptr);

    RecordAndWait();
    History::StartBackgroundSave();
    const auto running = History::SaveThread();
    ASSERT_NE(running, nullptr);
    History::StartBackgroundSave();
    EXPECT_EQ(History::SaveThread(), running);

    open.set_value();
    running->Join();
    History::StartBackgroundSave();
    EXPECT_NE(History::SaveThread(), running);

    History::SuspendBackgroundSave();
    EXPECT_EQ(History::SaveThread(), nullptr);
    History::StartBackgroundSave();
    EXPECT_EQ(History::SaveThread(), nullptr);
    EXPECT_EQ(GatedRecord::saves.load(), 2);

    History::ResumeBackgroundSave();
    History::StartBackgroundSave();
    EXPECT_NE(History::SaveThread(), nullptr);
}

TEST_F(SavingHistoryTest, SuspendingWaitsForTheSavesOfOldTargetsToo) {
    std::promise<void> open;
    GatedRecord::gate = open.get_future().share();
    GatedRecord::saves = 0;
    History::SetTarget(std::make_shared<GatedRecord>(), false);
    RecordAndWait();
    History::SetTarget(nullptr, true);
    while (GatedRecord::saves.load() == 0)
        std::this_thread::yield();

    auto suspended = std::async(std::launch::async, [] { History::SuspendBackgroundSave(); });
    EXPECT_EQ(suspended.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    open.set_value();
    suspended.get();
    EXPECT_FALSE(History::BackgroundSaveEnabled());
}

} // namespace
