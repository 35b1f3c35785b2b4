// Thumbnail loading after a project is opened: the stored thumbnails are read off the main thread
// and handed to their images, still encoded, by the thumbnail timer on the main thread, in list
// order; closing the project while they are read stops the workers. Only the thumbnails drawn
// lately are held decoded, within the cache's capacity, and those a view left behind drew are let
// go.
#include "support/OpenProjectFixture.h"

#include "model/project/DecodedThumbnails.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/MainThread.h"
#include "platform/Picture.h"
#include "platform/Thread.h"
#include "platform/db/SqlConnection.h"
#include "support/StorageWiring.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using projectfixtures::OpenProjectTest;

namespace {

class ThumbnailLoading : public OpenProjectTest {
protected:
    // Timers made on the pump's clock, so that only the test moves the thumbnail timer.

    // A closed project file of `count` images, each stored with a thumbnail of width x height
    // (350 x 525 unless told), or of `photo` when given.
    void MakeProject(int count, int width = 350, int height = 525,
                     std::shared_ptr<platform::Picture> photo = nullptr) {
        Create("Thumbs.osd");
        if (!photo)
            photo = projectfixtures::Photo(width, height);
        AddSavedPhotos(count, photo);
        Manager().CloseProject();
    }

    // Records, on each image of the list, the position of every thumbnail handed over and
    // whether it came on the main thread.
    void Watch() {
        const auto images = Manager().Images();
        for (std::size_t i = 0; i < images.size(); ++i)
            images[i]->AddPropertySubscriber(
                "Thumb",
                [this, i](const std::string&) {
                    arrivals.push_back(i);
                    onMainThread = onMainThread && platform::IsMainThread();
                },
                subscriber);
    }

    static void WaitForDecoders() {
        for (int wait = 0; wait < 2000 && Manager().Thumbnails().RunningDecoders() > 0; ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    testsupport::TimerPump pump;
    std::vector<std::size_t> arrivals;
    bool onMainThread = true;
    std::shared_ptr<int> subscriber = std::make_shared<int>(0);
};

} // namespace

TEST_F(ThumbnailLoading, ReadOffTheMainThreadTheyArriveOnItInListOrder) {
    constexpr int kImages = 40;
    MakeProject(kImages);
    ASSERT_TRUE(Manager().Open(FileIn("Thumbs.osd"), false));
    ASSERT_EQ(Manager().Images().size(), static_cast<std::size_t>(kImages));
    Watch();

    // The first tick starts the reading; the workers finish while the main thread does nothing,
    // and nothing reaches an image until the next tick.
    pump.Advance(ThumbnailLoader::kFirstPeriod);
    WaitForDecoders();
    EXPECT_EQ(Manager().Thumbnails().RunningDecoders(), 0u);
    platform::RunPostedWork();
    EXPECT_TRUE(arrivals.empty());
    EXPECT_EQ(Manager().Thumbnails().Index(), 0);

    // The first tick comes at once, as the photographer waits for the first thumbnail; the ticks
    // after the first image has its thumbnail come at the usual pace.
    pump.Advance(ThumbnailLoader::kFirstPeriod);
    EXPECT_FALSE(arrivals.empty()) << "one tick hands over every thumbnail that is ready";
    pump.Advance(ThumbnailLoader::kFirstPeriod);
    EXPECT_EQ(Manager().Thumbnails().Timer().Period(), ProjectManager::kThumbLoadPeriod);
    for (int tick = 0; tick < 100 && Manager().Thumbnails().Timer().IsRunning(); ++tick)
        pump.Advance(ProjectManager::kThumbLoadPeriod);
    EXPECT_FALSE(Manager().Thumbnails().Timer().IsRunning());

    std::vector<std::size_t> inOrder(kImages);
    for (std::size_t i = 0; i < inOrder.size(); ++i)
        inOrder[i] = i;
    EXPECT_EQ(arrivals, inOrder);
    EXPECT_TRUE(onMainThread);
    for (const auto& image : Manager().Images()) {
        ASSERT_NE(image->Thumb(), nullptr) << image->FileName();
        EXPECT_EQ(image->Thumb()->Width(), 350);
        EXPECT_EQ(image->Thumb()->Height(), 525);
    }
    EXPECT_EQ(arrivals.size(), static_cast<std::size_t>(kImages)) << "no image read its own again";
    EXPECT_TRUE(Logged("ThumbLoadTimer has no work remaining. 40 thumbs now loaded into project."));
}

// The open reads no thumbnail and starts no thread: the window that shows the project is made with
// every core its own. The loader's first tick, at once, starts the reading; a project closed
// before it starts nothing.
TEST_F(ThumbnailLoading, TheOpenLeavesTheReadingToTheFirstTick) {
    constexpr int kImages = 700;
    MakeProject(kImages, 12, 8);
    ASSERT_TRUE(Manager().Open(FileIn("Thumbs.osd"), false));
    Watch();
    EXPECT_EQ(Manager().Thumbnails().RunningDecoders(), 0u) << "the open started the readers";
    EXPECT_TRUE(Manager().Thumbnails().Timer().IsRunning());
    EXPECT_EQ(Manager().Thumbnails().Timer().Period(), ThumbnailLoader::kFirstPeriod);

    pump.Advance(ThumbnailLoader::kFirstPeriod);
    EXPECT_GT(Manager().Thumbnails().RunningDecoders(), 0u) << "the first tick started nothing";
    WaitForDecoders();
    for (int tick = 0; tick < 100 && Manager().Thumbnails().Timer().IsRunning(); ++tick)
        pump.Advance(ProjectManager::kThumbLoadPeriod);
    EXPECT_EQ(arrivals.size(), static_cast<std::size_t>(kImages));

    Manager().CloseProject();
    arrivals.clear();
    ASSERT_TRUE(Manager().Open(FileIn("Thumbs.osd"), false));
    Watch();
    Manager().CloseProject();
    pump.Advance(ProjectManager::kThumbLoadPeriod * 5);
    EXPECT_EQ(Manager().Thumbnails().RunningDecoders(), 0u) << "a closed project's reading started";
    EXPECT_TRUE(arrivals.empty());
}

// A window that has not yet shown the project just opened holds the reading: its ticks start no
// thread, however many come, and at its own pace; released, the next tick starts it and every
// thumbnail arrives as without the hold.
TEST_F(ThumbnailLoading, AHeldReadingStartsNoThreadUntilReleasedAndThenLoadsEveryThumbnail) {
    constexpr int kImages = 300;
    MakeProject(kImages, 12, 8);
    ASSERT_TRUE(Manager().Open(FileIn("Thumbs.osd"), false));
    Manager().Thumbnails().Hold();
    Watch();
    for (int tick = 0; tick < 20; ++tick)
        pump.Advance(ProjectManager::kThumbLoadPeriod);
    EXPECT_EQ(Manager().Thumbnails().RunningDecoders(), 0u) << "a held reading started its threads";
    EXPECT_TRUE(arrivals.empty());
    EXPECT_TRUE(Manager().Thumbnails().Timer().IsRunning());
    EXPECT_EQ(Manager().Thumbnails().Timer().Period(), ProjectManager::kThumbLoadPeriod);

    Manager().Thumbnails().Release();
    EXPECT_EQ(Manager().Thumbnails().Timer().Period(), ThumbnailLoader::kFirstPeriod);
    pump.Advance(ThumbnailLoader::kFirstPeriod);
    EXPECT_GT(Manager().Thumbnails().RunningDecoders(), 0u) << "the release started nothing";
    WaitForDecoders();
    for (int tick = 0; tick < 100 && Manager().Thumbnails().Timer().IsRunning(); ++tick)
        pump.Advance(ProjectManager::kThumbLoadPeriod);
    EXPECT_EQ(arrivals.size(), static_cast<std::size_t>(kImages));
}

// More rows than the first page and one reader's span: the readers of each round share it out,
// and no row is left for its image to read alone (one such image a tick).
TEST_F(ThumbnailLoading, ARoundOfSeveralReadersCoversEveryRowOnce) {
    constexpr int kImages = 700;
    MakeProject(kImages, 12, 8);
    ASSERT_TRUE(Manager().Open(FileIn("Thumbs.osd"), false));
    Watch();
    pump.Advance(ThumbnailLoader::kFirstPeriod);
    WaitForDecoders();
    int ticks = 0;
    for (; ticks < 1000 && Manager().Thumbnails().Timer().IsRunning(); ++ticks)
        pump.Advance(ProjectManager::kThumbLoadPeriod);
    EXPECT_LT(ticks, 50) << "rows were left for their images to read one a tick";

    std::vector<std::size_t> inOrder(kImages);
    for (std::size_t i = 0; i < inOrder.size(); ++i)
        inOrder[i] = i;
    EXPECT_EQ(arrivals, inOrder);
    for (const auto& image : Manager().Images())
        ASSERT_NE(image->StoredThumb(), nullptr) << image->FileName();
}

// A reader thread reads each stored thumbnail once, on a connection of its own that keeps no more
// of what it read than the database library's small cache; a connection that can write would keep
// up to 32 MB of it for a save that never comes.
TEST_F(ThumbnailLoading, AReaderThreadKeepsNoWritersCacheOfWhatItRead) {
    constexpr int kImages = 300;
    // Noise, so that every thumbnail is stored large.
    auto noise = platform::Picture::Create(600, 400, 32);
    std::uint32_t seed = 12345;
    for (int y = 0; y < noise->Height(); ++y)
        for (int x = 0; x < noise->Width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            noise->Row(y)[x] = 0xFF000000u | (seed >> 8);
        }
    MakeProject(kImages, 0, 0, noise);
    const auto file = FileIn("Thumbs.osd").NativePath();

    std::size_t read = 0;
    std::size_t rows = 0;
    std::int64_t cached = -1;
    platform::Thread reader("ThumbnailReaderUnderTest");
    reader.Start([&](std::stop_token) {
        for (const auto& row : PersistenceManager::Instance().GetThumbRowsForHolder(file, 0, kImages)) {
            read += row.Data.size();
            ++rows;
        }
        cached = testsupport::Connections()->ReleaseConnectionCachesOfThisThread();
    });
    reader.Join();
    ASSERT_EQ(rows, static_cast<std::size_t>(kImages));
    ASSERT_GT(read, std::size_t{8} << 20) << "the thumbnails read must be far more than the small cache";
    EXPECT_GE(cached, 0);
    EXPECT_LT(cached, 3'000'000) << "the reader kept " << cached << " bytes of the " << read << " it read";
}

TEST_F(ThumbnailLoading, ClosingTheProjectWhileTheyDecodeStopsTheWorkers) {
    constexpr int kImages = 80;
    MakeProject(kImages);
    ASSERT_TRUE(Manager().Open(FileIn("Thumbs.osd"), false));
    Watch();
    const auto images = Manager().Images();
    pump.Advance(ThumbnailLoader::kFirstPeriod);

    Manager().CloseProject();
    EXPECT_EQ(Manager().Thumbnails().RunningDecoders(), 0u) << "closing waits for the workers";
    EXPECT_FALSE(Manager().Thumbnails().Timer().IsRunning());
    pump.Advance(ProjectManager::kThumbLoadPeriod * 5);
    EXPECT_TRUE(arrivals.empty()) << "nothing decoded for the closed project is handed over";

    // The next project loads its own thumbnails afresh.
    ASSERT_TRUE(Manager().Open(FileIn("Thumbs.osd"), false));
    Watch();
    pump.Advance(ThumbnailLoader::kFirstPeriod);
    WaitForDecoders();
    for (int tick = 0; tick < 100 && Manager().Thumbnails().Timer().IsRunning(); ++tick)
        pump.Advance(ProjectManager::kThumbLoadPeriod);
    EXPECT_EQ(arrivals.size(), static_cast<std::size_t>(kImages));
}

// As the program ends, the decoders finish the picture in hand (a view's fit of it drawn with the
// toolkit) before the end goes on, and take no more: the toolkit's own state goes after them.
TEST_F(ThumbnailLoading, TheDecodersFinishThePictureInHandAndStopAsTheProgramEnds) {
    DecodedThumbnails cache;
    const auto stored = std::make_shared<const platform::SqlBlob>(
        projectfixtures::Photo(60, 40)->Encode(platform::Picture::FileFormat::JPEG, 90));
    const auto first = std::make_shared<Image>(PersistenceManager::Instance(), Guid(true));
    const auto second = std::make_shared<Image>(PersistenceManager::Instance(), Guid(true));
    std::atomic<bool> started = false;
    std::atomic<bool> finished = false;
    std::atomic<int> shaped = 0;
    const auto slowFit = [&](const DecodedThumbnails::PictureRef& picture) {
        started = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        finished = true;
        ++shaped;
        return picture;
    };
    ASSERT_TRUE(cache.Request(
        *first, stored, [](auto, auto) {}, slowFit));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!started && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(started);
    cache.StopWorkers();
    EXPECT_TRUE(finished) << "the picture in hand is finished before the workers are gone";
    EXPECT_FALSE(cache.Request(
        *second, stored, [](auto, auto) {}, slowFit))
        << "no request after the end";
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(shaped, 1);
    platform::RunPostedWork(); // the result posted before the end finds no workers and is dropped
}

// Thumbnails decoded together for a view's first frame: every one is answered in its place when
// the call returns, bytes that are no picture with nothing, a picture given already only shaped;
// the workers' hands that come after the last was taken touch nothing of the call's, and after
// the end the caller decodes them alone.
TEST_F(ThumbnailLoading, ThoseDecodedTogetherAreEachAnsweredInPlaceBeforeTheCallReturns) {
    DecodedThumbnails cache;
    const auto stored = std::make_shared<const platform::SqlBlob>(
        projectfixtures::Photo(60, 40)->Encode(platform::Picture::FileFormat::JPEG, 90));
    const auto broken = std::make_shared<const platform::SqlBlob>(platform::SqlBlob{'n', 'o'});
    const auto given = platform::Picture::Create(7, 5);
    const auto half = [](const DecodedThumbnails::PictureRef& picture) {
        return platform::Picture::Create(picture->Width() / 2 + 1, picture->Height() / 2 + 1);
    };
    for (const bool ended : {false, false, false, true}) {
        SCOPED_TRACE(ended ? "after the end" : "with the workers");
        if (ended)
            cache.StopWorkers();
        std::vector<DecodedThumbnails::Decode> decodes;
        for (int i = 0; i < 40; ++i) {
            if (i % 10 == 3)
                decodes.push_back({broken, half, nullptr, nullptr});
            else if (i % 10 == 7)
                decodes.push_back({nullptr, half, given, nullptr});
            else
                decodes.push_back({stored, i % 2 ? half : DecodedThumbnails::Shaping{}, nullptr, nullptr});
        }
        cache.DecodeTogether(decodes);
        for (int i = 0; i < 40; ++i) {
            SCOPED_TRACE(i);
            const auto& decode = decodes[static_cast<std::size_t>(i)];
            if (i % 10 == 3) {
                EXPECT_FALSE(decode.picture);
                EXPECT_FALSE(decode.shaped);
                continue;
            }
            ASSERT_TRUE(decode.picture);
            EXPECT_EQ(decode.picture->Width(), i % 10 == 7 ? 7 : 60);
            if (i % 2 == 0 && i % 10 != 7) {
                EXPECT_FALSE(decode.shaped);
                continue;
            }
            ASSERT_TRUE(decode.shaped);
            EXPECT_EQ(decode.shaped->Width(), decode.picture->Width() / 2 + 1);
        }
        EXPECT_EQ(cache.Count(), 0u) << "nothing is kept";
    }
}

TEST_F(ThumbnailLoading, TheyAreHeldEncodedAndOnlyTheLatestDrawnAreHeldDecoded) {
    constexpr int kImages = 30;
    constexpr std::size_t kDecoded = 8;
    auto& decoded = DecodedThumbnails::Shared();
    decoded.SetCapacity(kDecoded);
    struct Restore {
        ~Restore() { DecodedThumbnails::Shared().SetCapacity(DecodedThumbnails::kCapacity); }
    } restore;
    MakeProject(kImages);
    ASSERT_TRUE(Manager().Open(FileIn("Thumbs.osd"), false));
    pump.Advance(ThumbnailLoader::kFirstPeriod);
    WaitForDecoders();
    for (int tick = 0; tick < 100 && Manager().Thumbnails().Timer().IsRunning(); ++tick)
        pump.Advance(ProjectManager::kThumbLoadPeriod);
    ASSERT_FALSE(Manager().Thumbnails().Timer().IsRunning());

    const auto images = Manager().Images();
    for (const auto& image : images) {
        ASSERT_NE(image->StoredThumb(), nullptr) << image->FileName();
        EXPECT_EQ(image->DecodedThumb(), nullptr) << "opening decodes nothing";
    }
    // Every thumbnail drawn once, in list order: the last kDecoded stay decoded.
    for (const auto& image : images)
        ASSERT_NE(image->Thumb(), nullptr);
    EXPECT_EQ(decoded.Count(), kDecoded);
    for (std::size_t i = 0; i < images.size(); ++i)
        EXPECT_EQ(images[i]->DecodedThumb() != nullptr, i >= images.size() - kDecoded) << i;
    // A thumbnail drawn again is kept, and the least recently drawn goes instead.
    ASSERT_NE(images[kImages - kDecoded]->Thumb(), nullptr);
    ASSERT_NE(images[0]->Thumb(), nullptr);
    EXPECT_NE(images[kImages - kDecoded]->DecodedThumb(), nullptr);
    EXPECT_EQ(images[kImages - kDecoded + 1]->DecodedThumb(), nullptr);
    EXPECT_EQ(decoded.Count(), kDecoded);

    // An evicted thumbnail asked for by a view comes back from a worker, its image told on the main thread.
    const auto& evicted = images[1];
    ASSERT_EQ(evicted->DecodedThumb(), nullptr);
    Watch();
    evicted->RequestThumb();
    ASSERT_TRUE(platform::RunEventsUntil([&] { return evicted->DecodedThumb() != nullptr; },
                                         std::chrono::seconds(10)));
    EXPECT_EQ(arrivals, std::vector<std::size_t>{1});
    EXPECT_TRUE(onMainThread);
    EXPECT_EQ(evicted->DecodedThumb()->Width(), 350);
    EXPECT_EQ(evicted->DecodedThumb()->Height(), 525);
    EXPECT_EQ(decoded.Count(), kDecoded);

    // Saving an image whose thumbnail was only read keeps the stored one.
    const auto stored = *evicted->StoredThumb();
    evicted->SetRating(3);
    evicted->Save(SaveFlags::None);
    EXPECT_EQ(PersistenceManager::Instance().GetThumbData(evicted->Id()), stored);
}

// Leaving a view lets go of the decoded thumbnails only it drew: those drawn again since the mark
// (what the view shown now draws) stay, and a thumbnail let go is decoded again when drawn.
TEST_F(ThumbnailLoading, ThoseNotDrawnSinceTheMarkAreLetGoAndComeBackWhenDrawnAgain) {
    constexpr int kImages = 12;
    auto& decoded = DecodedThumbnails::Shared();
    MakeProject(kImages);
    ASSERT_TRUE(Manager().Open(FileIn("Thumbs.osd"), false));
    pump.Advance(ThumbnailLoader::kFirstPeriod);
    WaitForDecoders();
    for (int tick = 0; tick < 100 && Manager().Thumbnails().Timer().IsRunning(); ++tick)
        pump.Advance(ProjectManager::kThumbLoadPeriod);
    const auto images = Manager().Images();
    // The view left behind drew every thumbnail; the one shown now draws the first three.
    for (const auto& image : images)
        ASSERT_NE(image->Thumb(), nullptr);
    const auto mark = decoded.MarkNow();
    for (int i = 0; i < 3; ++i)
        ASSERT_NE(images[static_cast<std::size_t>(i)]->Thumb(), nullptr);
    EXPECT_EQ(decoded.LetGoOfUnusedSince(mark), static_cast<std::size_t>(kImages - 3));
    for (std::size_t i = 0; i < images.size(); ++i)
        EXPECT_EQ(images[i]->DecodedThumb() != nullptr, i < 3) << i;
    EXPECT_EQ(decoded.LetGoOfUnusedSince(mark), 0u) << "those in use stay";
    const auto again = images.back()->Thumb();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Width(), 350);
    EXPECT_NE(images.back()->DecodedThumb(), nullptr);
}

// A project of thousands of photographs opens with every image in row order, their records made
// at the same time by the readers of its spans of rows, each one whole.
TEST_F(ThumbnailLoading, AProjectOfThousandsOpensWithEveryImageWholeInRowOrder) {
    constexpr int kImages = 1600;
    MakeProject(kImages, 12, 8);
    ASSERT_TRUE(Manager().Open(FileIn("Thumbs.osd"), false));
    const auto& images = Manager().Images();
    ASSERT_EQ(images.size(), static_cast<std::size_t>(kImages));
    for (int i = 0; i < kImages; ++i) {
        const auto& image = images[static_cast<std::size_t>(i)];
        const std::string name = "IMG_" + std::to_string(1000 + i) + ".jpg";
        ASSERT_EQ(image->FileName(), name);
        EXPECT_EQ(image->FolderPath(), "/photos/" + name);
        EXPECT_EQ(image->OriginalWidth(), 12);
        EXPECT_EQ(image->OriginalHeight(), 8);
    }
}
