// The watcher of images handed to an outside editor: rewritten files are noticed on the next
// tick of its ten-second timer, refreshed records announced once per tick, and the list kept as
// files vanish, fail to read or the project changes.
#include "ImageFileFixture.h"

#include "core/events/EventListener.h"
#include "core/events/EventManager.h"
#include "core/events/EventRecords.h"
#include "model/project/ImageWatcher.h"
#include "model/project/ProjectEvents.h"
#include "support/FakeClock.h"

#include <gtest/gtest.h>

using imagefixtures::Touch;
using imagefixtures::WriteJpeg;

namespace {

class ImageWatcherTest : public imagefixtures::ImageFileTest {
protected:
    ImageWatcherTest() {
        bus.AddEventListener(EventListener(
                                 ImageEditedCompleteEvent::kId,
                                 [this](const std::shared_ptr<EventObject>&) { ++editedEvents; },
                                 listenerLife),
                             false);
    }

    // Rewrites the file with a picture of another size, dated later than before.
    void Edit(const std::string& name, int width) {
        WriteJpeg(Folder() / name, width, 40);
        Touch(Folder() / name, 20 + ++edits);
    }
    // One full period of the watcher, then the bus's delivery of what it posted.
    void Tick() { pump.Advance(ImageWatcher::kPeriod + EventManager::kAsyncPeriod); }

    testsupport::TimerPump pump;
    EventManager bus;
    std::shared_ptr<int> listenerLife = std::make_shared<int>(0);
    int editedEvents = 0;
    int edits = 0;
};

} // namespace

TEST_F(ImageWatcherTest, RewrittenFileIsRefreshedWithinOnePeriod) {
    ImageWatcher watcher(false, false);
    const auto image = ImportedImage("a.jpg", 64, 48);
    watcher.AddImage(image);
    Edit("a.jpg", 90);
    image->SetFileSeenCurrent(false); // as the project's file check finds it changed

    pump.Advance(ImageWatcher::kPeriod - 1);
    EXPECT_EQ(image->OriginalWidth(), 64);
    pump.Advance(1);
    EXPECT_EQ(image->OriginalWidth(), 90);
    EXPECT_TRUE(image->FileCurrent());
    EXPECT_TRUE(image->FileSeenCurrent()) << "the refreshed photograph keeps its out-of-date mark";
    pump.Advance(EventManager::kAsyncPeriod);
    EXPECT_EQ(editedEvents, 1);

    // Unchanged since: nothing more.
    Tick();
    EXPECT_EQ(editedEvents, 1);
    EXPECT_EQ(filesRead, 1);
}

TEST_F(ImageWatcherTest, EmptyListPostsNothing) {
    ImageWatcher watcher(false, false);
    Tick();
    EXPECT_EQ(editedEvents, 0);
}

TEST_F(ImageWatcherTest, SeveralRefreshesInOneTickPostOneEvent) {
    ImageWatcher watcher(false, false);
    const auto a = ImportedImage("a.jpg");
    const auto b = ImportedImage("b.jpg");
    watcher.AddImage(a);
    watcher.AddImage(b);
    watcher.AddImage(a); // the same image twice is refreshed once
    Edit("a.jpg", 70);
    Edit("b.jpg", 80);
    Tick();
    EXPECT_EQ(a->OriginalWidth(), 70);
    EXPECT_EQ(b->OriginalWidth(), 80);
    EXPECT_EQ(filesRead, 2);
    EXPECT_EQ(editedEvents, 1);
    EXPECT_EQ(watcher.WatchList().size(), 3u);
}

TEST_F(ImageWatcherTest, VanishedImagesLeaveTheListSilently) {
    ImageWatcher watcher(false, false);
    const auto kept = ImportedImage("kept.jpg");
    const auto gone = ImportedImage("gone.jpg");
    watcher.AddImage(kept);
    watcher.AddImage(gone);
    watcher.AddImage(nullptr);
    std::filesystem::remove(Folder() / "gone.jpg");
    Tick();
    ASSERT_EQ(watcher.WatchList().size(), 1u);
    EXPECT_EQ(watcher.WatchList()[0], kept);
    EXPECT_EQ(editedEvents, 0);
}

TEST_F(ImageWatcherTest, UnreadableChangeIsRetriedUntilItReads) {
    ImageWatcher watcher(false, false);
    const auto image = ImportedImage("a.jpg", 64, 48);
    watcher.AddImage(image);
    testsupport::WriteFile(Folder() / "a.jpg", "half written");
    Touch(Folder() / "a.jpg", 10);
    Tick();
    Tick();
    EXPECT_EQ(filesRead, 2);
    EXPECT_EQ(watcher.WatchList().size(), 1u);
    EXPECT_EQ(editedEvents, 0);
    EXPECT_EQ(image->OriginalWidth(), 64);

    Edit("a.jpg", 100);
    Tick();
    EXPECT_EQ(image->OriginalWidth(), 100);
    EXPECT_EQ(editedEvents, 1);
}

TEST_F(ImageWatcherTest, SingleEventForgetsARefreshedImage) {
    for (const bool single : {true, false}) {
        SCOPED_TRACE(single);
        ImageWatcher watcher(single, false);
        const auto image = ImportedImage(single ? "s.jpg" : "m.jpg");
        watcher.AddImage(image);
        Edit(image->FileName(), 70);
        Tick();
        EXPECT_EQ(image->OriginalWidth(), 70);
        Edit(image->FileName(), 110);
        Tick();
        EXPECT_EQ(image->OriginalWidth(), single ? 70 : 110);
        EXPECT_EQ(watcher.WatchList().empty(), single);
    }
}

TEST_F(ImageWatcherTest, ProjectUnloadingEmptiesTheListOfAListeningWatcher) {
    ImageWatcher listening(false, true);
    ImageWatcher deaf(false, false);
    const auto image = ImportedImage("a.jpg");
    listening.AddImage(image);
    deaf.AddImage(image);
    bus.FireEvent(std::make_shared<ProjectUnloadingEvent>(nullptr));
    EXPECT_TRUE(listening.WatchList().empty());
    EXPECT_EQ(deaf.WatchList().size(), 1u);
}
