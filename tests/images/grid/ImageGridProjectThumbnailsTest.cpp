// The image grid over an open project's records: the stored thumbnails of the cells in view are
// read before the cells draw, all of them while the grid waits once for the project's lock, which
// the reader of the other thumbnails takes and leaves page after page.
#include "support/OpenProjectFixture.h"

#include "core/drawing/HostGraphicsContext.h"
#include "core/threads/SimpleLock.h"
#include "images/grid/ImageGridControl.h"
#include "model/catalogue/ImageGroup.h"
#include "model/project/DecodedThumbnails.h"
#include "persistence/engine/DatabaseAccess.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Picture.h"
#include "platform/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>

using projectfixtures::OpenProjectTest;

namespace {

class ImageGridProjectThumbnails : public OpenProjectTest {
protected:
    // A grid that waits out a reader's whole run fails within seconds, not minutes.
    void SetUp() override { SimpleLock::SetWaitLimit(std::chrono::milliseconds(1000)); }
    void TearDown() override { SimpleLock::SetWaitLimit(SimpleLock::kDefaultWaitLimit); }

    // The project of `count` photographs without a capture time (scans, screenshots), each stored
    // with a thumbnail, opened afresh: nothing of theirs held decoded, the thumbnails not read.
    void OpenProjectOf(int count) {
        Create("Thumbs.osd");
        AddSavedPhotos(count, projectfixtures::Photo(120, 180));
        for (const auto& image : Manager().Images())
            DecodedThumbnails::Release(*image);
        Manager().CloseProject();
        ASSERT_TRUE(Manager().Open(FileIn("Thumbs.osd"), false));
        // The project's own reading of the thumbnails is left out: the tests read them.
        Manager().Thumbnails().Stop();
    }

    std::shared_ptr<ImageGridControl> MakeGrid() {
        auto grid = ImageGridControl::Create(SettingsManager::Instance(), ImageGroupManager::Instance(),
                                             Manager().Images());
        grid->Reposition({0, 0, 1600, 1000});
        return grid;
    }
};

TEST_F(ImageGridProjectThumbnails, SortingPhotographsWithoutACaptureTimeByDateReadsNoRowAgain) {
    OpenProjectOf(80);
    if (HasFatalFailure())
        return;
    const auto grid = MakeGrid();
    ASSERT_EQ(grid->SortMode(), GlobalDefs::EnumImageSortField::Date);
    for (const auto& image : Manager().Images()) {
        EXPECT_FALSE(image->StoredThumb() || image->DecodedThumb())
            << image->FileName() << ": its row was read again, thumbnail and all";
        EXPECT_FALSE(image->CaptureDate());
    }
}

TEST_F(ImageGridProjectThumbnails, TheCellsInViewReadTheirThumbnailsInOneWaitForTheProjectsLock) {
    OpenProjectOf(80);
    if (HasFatalFailure())
        return;
    // The reader of the other thumbnails holds the lock for one page at a time, page after page.
    std::atomic<bool> stop{false};
    std::atomic<int> pages{0};
    std::promise<void> reading;
    platform::Thread reader("ThumbnailReader");
    reader.Start([&](std::stop_token) {
        while (!stop) {
            SimpleLock::Hold hold(PersistenceManager::Instance().Access().ProjDbLock());
            if (pages++ == 0)
                reading.set_value();
            platform::SleepMilliseconds(50);
        }
    });
    reading.get_future().wait();

    const auto grid = MakeGrid();
    const auto shown = grid->ShownImages();
    auto picture = platform::Picture::Create(1600, 1000);
    HostGraphicsContext context(picture->Graphics());
    const int before = pages.load();
    grid->Paint({context, {}, 0, {}, {}});
    const int waited = pages.load() - before;
    stop = true;
    reader.Join();

    ASSERT_GT(shown.size(), 20u);
    ASSERT_LT(shown.size(), Manager().Images().size());
    for (const auto& image : shown)
        EXPECT_TRUE(image->StoredThumb()) << image->FileName();
    // A page for every cell is what waiting cell by cell costs; the drawing itself takes a few.
    EXPECT_LT(waited, static_cast<int>(shown.size()) / 3)
        << shown.size() << " cells waited for " << waited << " of the reader's pages";
}

} // namespace
