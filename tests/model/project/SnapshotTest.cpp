#include "HistoryFixtures.h"

#include "core/reflection/PropertyDeclarations.h"
#include "model/page/PageWrite.h"
#include "model/project/HistoryBackgroundSave.h"
#include "model/project/ProjectManager.h"
#include "model/project/Snapshot.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/engine/SaveWorker.h"
#include "persistence/settings/BranderRecords.h"
#include "platform/MainThread.h"
#include "platform/Thread.h"
#include "support/StorageWiring.h"

#include <gtest/gtest.h>

#include <future>

using namespace historyfixtures;

namespace {

// A record with one property of every kind the snapshot walks tell apart.
class Node : public PersistentObject {
public:
    Node() : PersistentObject(PersistenceManager::Instance()) {}
    static const Introspection::TypeInfo& ClassInfo() {
        using namespace Introspection;
        static const TypeInfo info(
            "SnapshotTestNode", &PersistentObject::ClassInfo(), {{"table", "Node"}},
            {Property("Name", &Node::Name, {{"persist", "True"}, {"column", "Name"}}),
             Property("Blob", &Node::Blob, {{"persist", "True"}, {"lazy", "True"}, {"column", "Blob"}}),
             Property("Template", &Node::Template, {{"historyCopy", "True"}}),
             Property("Cache", &Node::Cache),
             Property("Items", &Node::Items, {{"childTable", "Node"}, {"parentIdColumn", "ParentId"}}),
             Property("Content", &Node::Content, {{"childTable", "Node"}, {"parentIdColumn", "ParentId"}})},
            Factory<Node>());
        return info;
    }
    const Introspection::TypeInfo& GetTypeInfo() const override { return ClassInfo(); }

    static std::shared_ptr<Node> Make(std::string name) {
        auto node = std::make_shared<Node>();
        node->Name = std::move(name);
        return node;
    }

    std::string Name;
    std::string Blob;
    std::shared_ptr<Node> Template;
    std::string Cache;
    std::vector<std::shared_ptr<Node>> Items;
    std::shared_ptr<Node> Content;
};

std::shared_ptr<Node> Archived(const History::Snapshot& snapshot, const PersistentObject& object) {
    return std::dynamic_pointer_cast<Node>(snapshot.Archive().at(object.Id().GuidString()));
}

using SnapshotTest = HistoryTest;

TEST_F(SnapshotTest, CopyAndRollbackTreatEachPropertyByItsAttributes) {
    auto root = Node::Make("root");
    root->Blob = "large picture";
    const auto firstTemplate = Node::Make("template");
    root->Template = firstTemplate;
    root->Cache = "texture";
    const auto x = Node::Make("x");
    const auto y = Node::Make("y");
    root->Items = {x, y};
    root->Content = Node::Make("content");
    const auto contentId = root->Content->Id();

    History::Snapshot snapshot(root);

    const auto copy = Archived(snapshot, *root);
    EXPECT_NE(copy, root);
    EXPECT_EQ(copy->Name, "root");
    EXPECT_EQ(copy->Blob, "");
    EXPECT_EQ(copy->Template, firstTemplate); // shared, not copied
    EXPECT_EQ(copy->Cache, "");
    ASSERT_EQ(copy->Items.size(), 2u);
    EXPECT_NE(copy->Items[0], x);
    EXPECT_EQ(copy->Items[0]->Id(), x->Id());
    EXPECT_EQ(copy->Items[1]->Name, "y");
    ASSERT_NE(copy->Content, nullptr);
    EXPECT_EQ(copy->Content->Id(), contentId);
    EXPECT_EQ(snapshot.Archive().size(), 4u); // root, x, y, content; the template is no child

    root->Name = "renamed";
    root->Blob = "new picture";
    root->Template = Node::Make("other template");
    root->Cache = "new texture";
    root->Items = {y, Node::Make("added")};
    y->Name = "y edited";
    root->Content = Node::Make("other content");

    ASSERT_TRUE(snapshot.Rollback(*root));

    EXPECT_EQ(root->Name, "root");
    EXPECT_EQ(root->Blob, "new picture");
    EXPECT_EQ(root->Template, firstTemplate);
    EXPECT_EQ(root->Cache, "new texture");
    ASSERT_EQ(root->Items.size(), 2u);
    EXPECT_EQ(root->Items[0]->Id(), x->Id());
    EXPECT_EQ(root->Items[1]->Id(), y->Id());
    EXPECT_NE(root->Items[1], y);
    EXPECT_EQ(root->Items[1]->Name, "y");
    EXPECT_NE(root->Items[0], copy->Items[0]); // the archive is never handed out
    ASSERT_NE(root->Content, nullptr);
    EXPECT_EQ(root->Content->Id(), contentId);
    EXPECT_EQ(root->Content->Name, "content");
}

TEST_F(SnapshotTest, AnObjectReachedTwiceIsArchivedAndRestoredAsOne) {
    auto root = Node::Make("root");
    const auto shared = Node::Make("shared");
    root->Items = {shared, shared};
    root->Content = shared;

    History::Snapshot snapshot(root);
    const auto copy = Archived(snapshot, *root);
    EXPECT_EQ(snapshot.Archive().size(), 2u);
    EXPECT_EQ(copy->Items[0], copy->Items[1]);
    EXPECT_EQ(copy->Items[0], copy->Content);

    root->Items.clear();
    root->Content = nullptr;
    snapshot.Rollback(*root);

    ASSERT_EQ(root->Items.size(), 2u);
    EXPECT_EQ(root->Items[0], root->Items[1]);
    EXPECT_EQ(root->Items[0], root->Content);
    EXPECT_EQ(root->Content->Name, "shared");
}

TEST_F(SnapshotTest, ASingleChildIsRolledBackInPlaceReplacedOrCleared) {
    auto root = Node::Make("root");
    const auto child = Node::Make("child");
    root->Content = child;
    History::Snapshot withChild(root);
    root->Content = nullptr;
    History::Snapshot withoutChild(root);
    EXPECT_EQ(Archived(withoutChild, *root)->Content, nullptr);

    // Same Id: the live child stays and takes the archived state.
    root->Content = child;
    child->Name = "edited";
    withChild.Rollback(*root);
    EXPECT_EQ(root->Content, child);
    EXPECT_EQ(child->Name, "child");

    // Another Id: a restored copy replaces it.
    root->Content = Node::Make("stranger");
    withChild.Rollback(*root);
    EXPECT_EQ(root->Content->Id(), child->Id());
    EXPECT_NE(root->Content, child);

    withoutChild.Rollback(*root);
    EXPECT_EQ(root->Content, nullptr);
}

TEST_F(SnapshotTest, RollingBackAgainGivesTheSameState) {
    auto page = MakePage();
    History::Snapshot snapshot(page);
    const auto original = Describe(*page);

    ZoneOf(*page)->ImageFrames()[0]->SetScale(3, {});
    snapshot.Rollback(*page);
    EXPECT_EQ(Describe(*page), original);

    ZoneOf(*page)->SetImageFrames({}, {});
    page->AddChild(DropZone::Create(page->Engine(), 0, 0, 1, 1, page->Id()), {});
    snapshot.Rollback(*page);
    EXPECT_EQ(Describe(*page), original);
}

TEST_F(SnapshotTest, NumbersKeepRisingAcrossTargets) {
    History::Snapshot first(MakePage());
    History::Snapshot second(Node::Make("other"));
    EXPECT_GE(first.SnapshotNumber(), 1);
    EXPECT_EQ(second.SnapshotNumber(), first.SnapshotNumber() + 1);
    EXPECT_EQ(History::Snapshot::LastSnapshotNumber(), second.SnapshotNumber());
}

TEST_F(SnapshotTest, ARolledBackPageFindsItsLookAgain) {
    auto page = MakePage();
    page->SetProjectItemId(Guid());
    const auto look = std::make_shared<BranderLook>(PersistenceManager::Instance());
    page->SetLookId(look->Id());
    // The sub-project is not open yet: the page stands in an empty look.
    const auto standIn = page->Look();
    ASSERT_NE(standIn, look);
    History::Snapshot snapshot(page);

    auto item = std::make_shared<ProjectItem>(PersistenceManager::Instance(), page->ProjectItemId(),
                                              GlobalDefs::EnumSubProjects::ImageBrander);
    item->AddLook(look);
    ProjectManager::Instance().SetCurrentSubproject(item);
    ASSERT_EQ(page->Look(), standIn);

    snapshot.Rollback(*page);
    EXPECT_EQ(page->Look(), look);
}

TEST_F(SnapshotTest, CopyTreeGivesAnIndependentTreeUnderTheSameIds) {
    int prepared = 0;
    History::Snapshot::SetCopyPreparation([&](PersistentObject&) { ++prepared; });
    auto page = MakePage();
    const auto before = Describe(*page);

    const auto copy = std::dynamic_pointer_cast<CanvasContent>(History::Snapshot::CopyTree(page));
    History::Snapshot::SetCopyPreparation(nullptr);

    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Describe(*copy), before);
    EXPECT_EQ(prepared, 5); // the page, its zone, two frames and the caption
    ZoneOf(*copy)->ImageFrames()[0]->SetScale(9, {});
    copy->RemoveChild(copy->Children().back(), {});
    EXPECT_EQ(Describe(*page), before);
}

// ---- Saving in the background ----

using BackgroundSaveTest = SavingHistoryTest;

TEST_F(BackgroundSaveTest, ThreadsAreNamedInTheOrderTheyAreMade) {
    History::BackgroundSaveThread first(nullptr);
    History::BackgroundSaveThread second(nullptr);
    const std::string prefix = History::BackgroundSaveThread::kNamePrefix;
    const auto number = std::stoi(first.DebugIdentifier().substr(prefix.size()));
    EXPECT_EQ(first.DebugIdentifier(), prefix + std::to_string(number));
    EXPECT_EQ(second.DebugIdentifier(), prefix + std::to_string(number + 1));
    EXPECT_EQ(History::BackgroundSaveThread::InstanceCount(), number + 2);
}

TEST_F(BackgroundSaveTest, ASaveWritesThePageAsItWasAskedForToItsOwnFile) {
    auto page = MakePage();
    const auto asked = Describe(*page);
    const auto ownFile = ProjectFile();
    History::BackgroundSaveThread save(page);

    // The user edits on and opens another project before the thread gets to run.
    page->SetWidth(10);
    ZoneOf(*page)->SetImageFrames({}, {});
    const auto nextFile = CreateProjectFile("Next.osd");
    access->SetProjectDatabase(nextFile, kKey);
    save.Run();
    save.Join();

    const auto stored = Stored(*page, ownFile);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(Describe(*stored), asked);
    EXPECT_EQ(Stored(*page, nextFile), nullptr);
    EXPECT_EQ(save.Obj, page);
}

TEST_F(BackgroundSaveTest, SavingARolledBackPageRemovesTheRowsOfItemsAddedSince) {
    auto page = MakePage();
    page->Save(SaveFlags::None);
    History::SetTarget(page, false);
    RecordAndWait();
    page->AddChild(DropZone::Create(page->Engine(), 0.5, 0.5, 0.2, 0.2, page->Id()), {});
    page->Save(SaveFlags::None);
    ASSERT_EQ(Stored(*page, ProjectFile())->Children().size(), 3u);

    History::Undo();
    History::SetTarget(nullptr, true);
    History::SuspendBackgroundSave();

    const auto stored = Stored(*page, ProjectFile());
    EXPECT_EQ(stored->Children().size(), 2u);
    EXPECT_EQ(Describe(*stored), Describe(*page));
}

// A save that notes the thread it runs on.
class ProbedSave : public History::BackgroundSaveThread {
public:
    ProbedSave(std::shared_ptr<PersistentObject> object, std::vector<std::string>& threads)
        : BackgroundSaveThread(std::move(object)), mThreads(threads) {}

protected:
    void Event_Run() override {
        mThreads.push_back(platform::CurrentThreadName());
        BackgroundSaveThread::Event_Run();
    }

private:
    std::vector<std::string>& mThreads;
};

TEST_F(BackgroundSaveTest, SavesOfOneFileRunOnItsOneLastingWorker) {
    auto page = MakePage();
    std::vector<std::string> threads;
    for (const double width : {10.0, 20.0}) {
        page->SetWidth(width);
        ProbedSave save(page, threads);
        save.Run();
        save.Join();
        EXPECT_EQ(Stored(*page, ProjectFile())->Width(), width);
    }
    ASSERT_EQ(threads.size(), 2u);
    EXPECT_EQ(threads[0], threads[1]);
    EXPECT_EQ(threads[0], SaveWorker::For(ProjectFile(), testsupport::Connections())->ThreadName());
    EXPECT_NE(threads[0], platform::CurrentThreadName());
}

// The fault this guards against: a background save writes a state the live page has left again
// while the page still holds the snapshot from before, so a later save takes the page for
// unchanged and the file keeps what the photographer undid.
TEST_F(BackgroundSaveTest, AChangeMadeWhileABackgroundSaveRunsIsWrittenByTheNextSave) {
    auto page = MakePage();
    auto caption = std::dynamic_pointer_cast<CanvasText>(page->Children().at(1));
    page->Save(SaveFlags::None);

    // Saved in the background as "Second", set back to "First caption" before the save is done;
    // the next save comes before the main thread has run any posted work.
    caption->SetText("Second", {});
    History::BackgroundSaveThread save(page);
    save.Run();
    caption->SetText("First caption", {});
    page->Save(SaveFlags::None);
    EXPECT_EQ(Describe(*Stored(*page, ProjectFile())), Describe(*page));

    // The same after the background save has been waited for.
    caption->SetText("Third", {});
    History::BackgroundSaveThread later(page);
    later.Run();
    later.Join();
    caption->SetText("First caption", {});
    page->Save(SaveFlags::None);
    EXPECT_EQ(Describe(*Stored(*page, ProjectFile())), Describe(*page));

    // A background save of an unchanged page writes nothing a later change could hide behind.
    History::BackgroundSaveThread unchanged(page);
    unchanged.Run();
    unchanged.Join();
    ZoneOf(*page)->ImageFrames()[0]->SetScale(3, {});
    page->Save(SaveFlags::None);
    EXPECT_EQ(Describe(*Stored(*page, ProjectFile())), Describe(*page));
}

TEST_F(BackgroundSaveTest, ASaveStillWaitingIsReplacedByANewerSaveOfTheSameObject) {
    auto page = MakePage();
    auto worker = SaveWorker::For(ProjectFile(), testsupport::Connections());
    std::promise<void> release;
    auto blocker = worker->Enqueue("blocker", [gate = release.get_future().share()] { gate.wait(); });

    page->SetWidth(10);
    History::BackgroundSaveThread first(page);
    first.Run();
    page->SetWidth(20);
    History::BackgroundSaveThread second(page);
    second.Run();
    EXPECT_TRUE(first.IsRunning());
    release.set_value();
    first.Join();
    EXPECT_FALSE(second.IsRunning()) << "the newer save answers for the one it replaced";
    EXPECT_EQ(Stored(*page, ProjectFile())->Width(), 20);
}

TEST_F(BackgroundSaveTest, AFailedSaveIsLoggedAndGoesNoFurther) {
    access->SetProjectDatabase(CreateProjectFile("Broken.osd", false), kKey);
    auto page = MakePage();
    History::BackgroundSaveThread save(page);
    save.Run();
    save.Join();
    EXPECT_EQ(LinesContaining("Background save failed"), 1);

    access->SetProjectDatabase(home.Root() / "Missing.osd", kKey);
    History::BackgroundSaveThread missing(page);
    missing.Run();
    missing.Join();
    EXPECT_EQ(LinesContaining("Background save skipped"), 1);
    EXPECT_FALSE(std::filesystem::exists(home.Root() / "Missing.osd"));
}

} // namespace
