// The open project's photographs looked for in the background: a photograph whose file has gone
// (its camera's folder renamed) shows the out-of-date mark in its thumbnails, and one notice says
// how many are missing; found missing again, they say nothing more, and a file that comes back
// loses its mark.
#include "app/ImageFileCheck.h"
#include "app/App.h"
#include "images/grid/GridThumbnailDataTemplate.h"
#include "model/project/Image.h"
#include "persistence/databases/DatabaseManager.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Picture.h"
#include "support/AppFixture.h"
#include "support/PaintLoop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

class ImageFileCheckTest : public testsupport::AppTest {
protected:
    ImageFileCheckTest() { DatabaseManager::Instance(); }

    // A photograph of the project whose file lies in the folder, with its thumbnail cell shown.
    void AddPhoto(const std::filesystem::path& folder, const std::string& name, int left) {
        std::filesystem::create_directories(folder);
        std::ofstream(folder / name) << "a photograph";
        auto image = std::make_shared<Image>(PersistenceManager::Instance());
        image->SetFileName(name);
        image->SetFolderPath((folder / name).string());
        image->SetLastModified(Image::FileDate(image->FolderPath()));
        image->SetThumb(platform::Picture::Create(30, 20));
        auto cell =
            std::make_shared<GridThumbnailDataTemplate>(SettingsManager::Instance(), image, 120, false);
        cell->SetLeft(left);
        loop.Root().AddChild(cell);
        images.push_back(image);
        cells.push_back(cell);
    }
    // Checks and waits for the answer, then lets the interface paint.
    void CheckAndWait() {
        const int done = check.ChecksDone();
        check.Check();
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (check.ChecksDone() == done && std::chrono::steady_clock::now() < until) {
            loop.Advance(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_GT(check.ChecksDone(), done) << "the check never answered";
        loop.Advance(50);
    }
    bool Marked(std::size_t i) const {
        return cells[i]->ToolTip() == images[i]->FileName() + " is out of date or cannot be located on disk.";
    }

    testsupport::PaintLoop loop{600, 200};
    std::vector<std::shared_ptr<Image>> images;
    std::vector<std::shared_ptr<GridThumbnailDataTemplate>> cells;
    std::vector<std::string> notices;
    ImageFileCheck check{[this] { return images; },
                         [this](const std::string& text) { notices.push_back(text); }};
};

TEST_F(ImageFileCheckTest, PhotographsWhoseFilesWentAreMarkedAndToldOfOnce) {
    const auto bodyA = home.Documents() / "shoot" / "body A";
    const auto bodyB = home.Documents() / "shoot" / "body B";
    AddPhoto(bodyA, "IMG_0001.JPG", 0);
    AddPhoto(bodyB, "IMG_0001 (2).JPG", 150);
    AddPhoto(bodyB, "IMG_0002 (2).JPG", 300);
    CheckAndWait();
    EXPECT_TRUE(notices.empty());
    for (std::size_t i = 0; i < images.size(); ++i)
        EXPECT_FALSE(Marked(i)) << i;

    // The second camera's folder renamed: nothing on screen changes by itself...
    std::filesystem::rename(bodyB, home.Documents() / "shoot" / "second body");
    loop.Advance(1000);
    EXPECT_FALSE(Marked(1));
    // ...until the check finds the files gone.
    CheckAndWait();
    EXPECT_FALSE(Marked(0));
    EXPECT_TRUE(Marked(1));
    EXPECT_TRUE(Marked(2));
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], ImageFileCheck::NoticeText(2));
    EXPECT_NE(notices[0].find("ReSync Images"), std::string::npos);

    // Coming back to the front with the same files missing says nothing more; one more does.
    CheckAndWait();
    EXPECT_EQ(notices.size(), 1u);
    std::filesystem::remove(bodyA / "IMG_0001.JPG");
    CheckAndWait();
    EXPECT_TRUE(Marked(0));
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[1], ImageFileCheck::NoticeText(3));

    // Found again, the files lose their marks.
    std::filesystem::rename(home.Documents() / "shoot" / "second body", bodyB);
    CheckAndWait();
    EXPECT_FALSE(Marked(1));
    EXPECT_FALSE(Marked(2));
    EXPECT_EQ(notices.size(), 2u);
}

// Another program rewrites a photograph: the thumbnails repainted meanwhile show what the last
// check found (a paint looks at no file), and the check that follows marks it, without a notice,
// since the file is there.
TEST_F(ImageFileCheckTest, APhotographChangedOnDiskIsMarkedByTheCheckNotByAPaint) {
    const auto shoot = home.Documents() / "shoot";
    AddPhoto(shoot, "IMG_0001.JPG", 0);
    AddPhoto(shoot, "IMG_0002.JPG", 150);
    CheckAndWait();
    ASSERT_FALSE(Marked(0));

    const auto path = shoot / "IMG_0001.JPG";
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::hours(1));
    for (const auto& cell : cells)
        cell->Invalidate();
    loop.Advance(50);
    EXPECT_FALSE(Marked(0)) << "a paint looked at the file";

    CheckAndWait();
    EXPECT_TRUE(Marked(0));
    EXPECT_FALSE(Marked(1));
    EXPECT_TRUE(notices.empty());

    // Put back as it was, the file loses its mark at the next check.
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) - std::chrono::hours(1));
    CheckAndWait();
    EXPECT_FALSE(Marked(0));
}

TEST_F(ImageFileCheckTest, TheNoticeCountsThePhotographsMissing) {
    EXPECT_EQ(ImageFileCheck::NoticeText(22).rfind("22 of this project's photographs cannot be found", 0),
              0u);
    EXPECT_EQ(ImageFileCheck::NoticeText(1).rfind(
                  "1 of this project's photographs cannot be found on disk: its file", 0),
              0u);
}

} // namespace

namespace {

// A project closed while its photographs are looked for: what the look finds is not told of the
// next project, and the next one starts afresh.
TEST_F(ImageFileCheckTest, WhatACheckOfAClosedProjectFindsIsNotTold) {
    AddPhoto(home.Documents() / "gone", "IMG_0001.JPG", 0);
    std::filesystem::remove_all(home.Documents() / "gone");
    check.Check();
    check.Stop();
    for (int i = 0; i < 300; ++i) {
        loop.Advance(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(check.ChecksDone(), 0);
    CheckAndWait();
    EXPECT_EQ(notices.size(), 1u);
}

// Held, checks asked for start none; the release starts one for them all, and a check due for a
// project closed under the hold is dropped with it.
TEST_F(ImageFileCheckTest, ChecksAskedForWhileHeldStartAsOneOnRelease) {
    AddPhoto(home.Documents() / "gone", "IMG_0001.JPG", 0);
    std::filesystem::remove_all(home.Documents() / "gone");
    check.Hold();
    check.Check();
    check.Check();
    loop.Advance(50);
    EXPECT_EQ(check.ChecksStarted(), 0);
    check.Release();
    EXPECT_EQ(check.ChecksStarted(), 1);
    EXPECT_FALSE(check.Held());
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (check.ChecksDone() == 0 && std::chrono::steady_clock::now() < until) {
        loop.Advance(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(check.ChecksDone(), 1);
    EXPECT_EQ(notices.size(), 1u);

    check.Hold();
    check.Check();
    check.Stop();
    check.Release();
    EXPECT_EQ(check.ChecksStarted(), 1) << "a check due for a closed project started";
}

} // namespace
