// The metadata tasks: one reader and one writer, fed in batches, working on copies on their own
// thread and changing records only on the main thread.
#include "PageFixtures.h"
#include "persistence/settings/SettingsManager.h"

#include "core/events/EventManager.h"
#include "core/events/EventRecords.h"
#include "model/project/ImageTasks.h"
#include "model/project/ProjectManager.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/MainThread.h"
#include "support/Gate.h"
#include "support/OpenProjectFixture.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

using namespace pagefixtures;

namespace {

class ImageTasksTest : public ModelTest {
protected:
    ~ImageTasksTest() override {
        ProjectManager::Reset(); // the tasks end before the services go
        ProjectImageFiles::Register({});
    }

    // An image whose file exists (the services are faked, so its content does not matter).
    std::shared_ptr<Image> OnDisk(const std::string& name) {
        const auto path = home.Root() / name;
        std::ofstream(path) << "jpeg";
        return MakeImage(10, 10, nullptr, path.string());
    }
    std::string PathOf(const std::string& name) const { return (home.Root() / name).string(); }

    EventManager bus;
    testsupport::ScopedDialogs dialogs;
    // Lets the reader go on only once the test opens it.
    testsupport::Gate gate;
};

TEST_F(ImageTasksTest, OneReaderWorksThroughItsBatchesAndRatesOnlyOnTheMainThread) {
    std::mutex readMutex;
    std::map<std::string, std::int32_t> ratings{{PathOf("a.jpg"), 2}, {PathOf("gone.jpg"), 5}};
    int reads = 0;
    std::atomic<bool> readOnMainThread{false};
    ProjectImageFiles::Services services;
    services.ReadXmp = [&](const std::string& path) {
        gate.Wait();
        readOnMainThread = readOnMainThread || platform::IsMainThread();
        std::lock_guard guard(readMutex);
        ++reads;
        const auto found = ratings.find(path);
        if (found == ratings.end())
            throw std::runtime_error("The XMP metadata of " + path + " cannot be read");
        return ProjectImageFiles::XmpFields{found->second, {}};
    };
    ProjectImageFiles::Register(services);
    int batchesRead = 0;
    const auto token = std::make_shared<int>(0);
    bus.AddEventListener(EventListener(
                             MetadataReadEvent::kId, [&](const auto&) { ++batchesRead; }, token),
                         false);
    auto& manager = ProjectManager::Instance();
    const auto a = OnDisk("a.jpg");
    const auto b = OnDisk("unreadable.jpg");
    b->SetRating(1);
    auto gone = OnDisk("gone.jpg");
    const auto moved = MakeImage(10, 10, nullptr, PathOf("moved-away.jpg"));
    moved->SetRating(3);

    manager.ImageRecords().ReadImageMetaData({a});
    const auto reader = manager.ImageRecords().MetaDataReader();
    manager.ImageRecords().ReadImageMetaData({b, gone, moved});
    EXPECT_EQ(manager.ImageRecords().MetaDataReader(), reader) << "requests wait in the one reader's queue";
    gone.reset(); // the record goes before its result arrives
    gate.Open();
    ASSERT_TRUE(platform::RunEventsUntil([&] { return batchesRead == 2; }, std::chrono::seconds(5)));
    EXPECT_EQ(reads, 3) << "a file that has gone is not read";
    EXPECT_FALSE(readOnMainThread);
    EXPECT_EQ(a->Rating(), 2);
    EXPECT_EQ(b->Rating(), 1) << "an unreadable file changes nothing";
    EXPECT_EQ(moved->Rating(), 3);
    // The unreadable file is named, once, after its batch.
    ASSERT_TRUE(platform::RunEventsUntil([&] { return dialogs->ShownDialogs().size() == 1; },
                                         std::chrono::seconds(5)));
    EXPECT_EQ(dialogs->ShownDialogs()[0].message, MetaDataReadTask::kCouldNotReadFiles);
    EXPECT_EQ(dialogs->ShownDialogs()[0].explanation,
              "The XMP metadata of " + PathOf("unreadable.jpg") + " cannot be read");

    // A batch queued after the reader has run dry starts it again.
    {
        std::lock_guard guard(readMutex);
        ratings[PathOf("a.jpg")] = 4;
    }
    manager.ImageRecords().ReadImageMetaData({a});
    ASSERT_TRUE(platform::RunEventsUntil([&] { return batchesRead == 3; }, std::chrono::seconds(5)));
    EXPECT_EQ(a->Rating(), 4);
    EXPECT_EQ(manager.ImageRecords().MetaDataReader(), reader);
    EXPECT_EQ(dialogs->ShownDialogs().size(), 1u) << "a batch read whole tells nothing";
}

TEST_F(ImageTasksTest, TheWriterWritesWhatTheImageHadWhenQueued) {
    std::mutex writeMutex;
    std::vector<std::pair<std::string, std::int32_t>> written;
    ProjectImageFiles::Services services;
    services.WriteXmp = [&](const std::string& path, std::int32_t rating, const std::vector<std::string>&) {
        gate.Wait();
        std::lock_guard guard(writeMutex);
        written.emplace_back(path, rating);
        if (path.ends_with("locked.jpg"))
            throw std::runtime_error("The rating and keywords cannot be written into " + path);
    };
    ProjectImageFiles::Register(services);
    const auto a = OnDisk("a.jpg");
    const auto locked = OnDisk("locked.jpg");
    const auto moved = MakeImage(10, 10, nullptr, PathOf("moved-away.jpg"));
    a->SetRating(3);
    ProjectManager::Instance().ImageRecords().WriteImageMetaData({a, moved, locked});
    a->SetRating(5); // after queueing: the next request writes it
    gate.Open();
    ASSERT_TRUE(platform::RunEventsUntil(
        [&] {
            std::lock_guard guard(writeMutex);
            return written.size() == 2;
        },
        std::chrono::seconds(5)));
    EXPECT_EQ(written[0], (std::pair<std::string, std::int32_t>{PathOf("a.jpg"), 3}));
    EXPECT_EQ(written[1].first, PathOf("locked.jpg")) << "an image without a file is skipped";
    ASSERT_TRUE(platform::RunEventsUntil(
        [&] { return LinesContaining("Could not write rating data to ") == 1; }, std::chrono::seconds(5)));
    ASSERT_TRUE(platform::RunEventsUntil([&] { return dialogs->ShownDialogs().size() == 1; },
                                         std::chrono::seconds(5)));
    EXPECT_EQ(dialogs->ShownDialogs()[0].message, MetaDataWriteTask::kCouldNotWriteFiles);
    EXPECT_EQ(dialogs->ShownDialogs()[0].explanation,
              "The rating and keywords cannot be written into " + PathOf("locked.jpg"));
}

// A long list of failed files is cut short in the message; the log names them all.
TEST_F(ImageTasksTest, AFailureSummaryNamesItsFirstFilesAndCountsTheRest) {
    ProjectImageFiles::Services services;
    services.WriteXmp = [](const std::string& path, std::int32_t, const std::vector<std::string>&) {
        throw std::runtime_error("Refused: " + std::filesystem::path(path).filename().string());
    };
    ProjectImageFiles::Register(services);
    std::vector<std::shared_ptr<Image>> images;
    for (std::size_t i = 0; i < MetaDataTask::kNamedFailures + 3; ++i)
        images.push_back(OnDisk("IMG_" + std::to_string(100 + i) + ".jpg"));
    ProjectManager::Instance().ImageRecords().WriteImageMetaData(images);
    ASSERT_TRUE(platform::RunEventsUntil([&] { return dialogs->ShownDialogs().size() == 1; },
                                         std::chrono::seconds(5)));
    const std::string explanation = dialogs->ShownDialogs()[0].explanation;
    EXPECT_EQ(explanation.substr(0, explanation.find('\n')), "Refused: IMG_100.jpg");
    EXPECT_NE(explanation.find("Refused: IMG_109.jpg"), std::string::npos);
    EXPECT_EQ(explanation.find("IMG_110.jpg"), std::string::npos);
    EXPECT_TRUE(explanation.ends_with("... and 3 more, all of them named in the log."));
    EXPECT_EQ(LinesContaining("Could not write rating data to "), 13);
}

// The writer let go while it writes (the program ending, the project closed) finishes the file in
// hand and leaves the rest, and what it left is noted for the next start, once: how many
// photographs, the first of them by name.
// Over the program's own settings, where the note is kept.
class ImageWritesLeftTest : public projectfixtures::OpenProjectTest {
protected:
    ~ImageWritesLeftTest() override { ProjectImageFiles::Register({}); }
    // Lets go of the writer while the write it has in hand waits at the gate, as the program's end
    // or a project's close does.
    void LetGoWhileAWriteIsInHand(std::unique_ptr<MetaDataWriteTask>& writer) {
        std::thread release([this] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            gate.Open();
        });
        writer.reset();
        release.join();
    }
    std::shared_ptr<Image> OnDisk(const std::string& name) {
        const auto path = Folder() / name;
        std::ofstream(path) << "jpeg";
        return std::make_shared<Image>(PersistenceManager::Instance(), projectfixtures::Photo(10, 10), name,
                                       path.string(), std::nullopt);
    }
    static RunningWork& Work() { return ProjectManager::Instance().Work(); }
    // What the next start tells of the writes the record kept.
    static std::vector<std::string> LeftUndoneLines() {
        std::vector<std::string> lines;
        for (const auto& note : Work().ReadLeftUndone().Told())
            lines.push_back(MetaDataWriteTask::LeftUndoneLine(note));
        return lines;
    }
    testsupport::Gate gate;
};

TEST_F(ImageWritesLeftTest, TheWritesAWriterLetGoLeavesAreKeptForTheNextStart) {
    Create("Wedding");
    std::atomic<int> written{0};
    ProjectImageFiles::Services services;
    services.WriteXmp = [&](const std::string&, std::int32_t, const std::vector<std::string>&) {
        if (++written == 3)
            gate.Wait();
    };
    ProjectImageFiles::Register(services);
    std::vector<std::shared_ptr<Image>> images;
    for (int i = 0; i < 20; ++i)
        images.push_back(OnDisk("IMG_" + std::to_string(200 + i) + ".JPG"));
    auto writer = std::make_unique<MetaDataWriteTask>(images, SettingsManager::Instance(), Work());
    ASSERT_TRUE(platform::RunEventsUntil([&] { return written == 3; }, std::chrono::seconds(5)));
    // Let go while the third write is in hand.
    LetGoWhileAWriteIsInHand(writer);
    EXPECT_EQ(written, 3);
    const auto left = LeftUndoneLines();
    ASSERT_EQ(left.size(), 1u);
    std::string named;
    const auto folder = std::filesystem::path(images[0]->FolderPath()).parent_path().string();
    for (int i = 203; i <= 212; ++i)
        named += (named.empty() ? "" : ", ") + folder + "/IMG_" + std::to_string(i) + ".JPG";
    EXPECT_EQ(left[0],
              "The rating and keywords of 17 photographs were not written into their files: the program "
              "ended, or their project was closed, first (" +
                  named + " and 7 more). Choose them and use Write Rating and Keywords to File again.");
    EXPECT_TRUE(LeftUndoneLines().empty()) << "told once";
    // A writer that finished leaves nothing to tell.
    written = 100;
    auto finished = std::make_unique<MetaDataWriteTask>(std::vector<std::shared_ptr<Image>>{images[0]},
                                                        SettingsManager::Instance(), Work());
    ASSERT_TRUE(platform::RunEventsUntil([&] { return written == 101; }, std::chrono::seconds(5)));
    finished.reset();
    EXPECT_TRUE(LeftUndoneLines().empty());
}

// Two bodies number their files alike: the photographs left unwritten are named by their files on
// disk, each with its folder, in the order the film strip shows them (the second body's "(2)"
// before the first's), not the order they were queued in.
TEST_F(ImageWritesLeftTest, TheWritesLeftAreNamedByTheirFilesInTheFilmStripsOrder) {
    Create("Wedding");
    SettingsManager::Instance().SetPreference(
        GlobalDefs::kImageSortFieldPreference,
        Variant(static_cast<std::int32_t>(GlobalDefs::EnumImageSortField::Name)));
    std::atomic<int> written{0};
    ProjectImageFiles::Services services;
    services.WriteXmp = [&](const std::string&, std::int32_t, const std::vector<std::string>&) {
        if (++written == 1)
            gate.Wait();
    };
    ProjectImageFiles::Register(services);
    const auto photo = [this](const std::string& body, const std::string& file, const std::string& shown) {
        std::filesystem::create_directories(home.Root() / body);
        std::ofstream(home.Root() / body / file) << "jpeg";
        auto image = MakeImage(10, 10, nullptr, (home.Root() / body / file).string());
        image->SetFileName(shown);
        return image;
    };
    const std::vector<std::shared_ptr<Image>> queued{photo("NikonZ6", "IMG_0033.JPG", "IMG_0033.JPG"),
                                                     photo("NikonZ6", "IMG_0032.JPG", "IMG_0032 (2).JPG"),
                                                     photo("CanonR5", "IMG_0032.JPG", "IMG_0032.JPG"),
                                                     photo("CanonR5", "IMG_0031.JPG", "IMG_0031.JPG")};
    auto writer = std::make_unique<MetaDataWriteTask>(queued, SettingsManager::Instance(), Work());
    ASSERT_TRUE(platform::RunEventsUntil([&] { return written == 1; }, std::chrono::seconds(5)));
    LetGoWhileAWriteIsInHand(writer);
    const auto left = LeftUndoneLines();
    ASSERT_EQ(left.size(), 1u);
    const auto canon = (home.Root() / "CanonR5").string();
    const auto nikon = (home.Root() / "NikonZ6").string();
    // By their files on disk, in the film strip's order: IMG_0031, IMG_0032 (2), IMG_0032.
    EXPECT_NE(
        left[0].find("(" + canon + "/IMG_0031.JPG, " + nikon + "/IMG_0032.JPG, " + canon + "/IMG_0032.JPG)"),
        std::string::npos)
        << left[0];
}

} // namespace
