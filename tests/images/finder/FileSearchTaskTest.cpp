// The image finder's search over a card's folders as two camera bodies leave them (clashing file
// names, sidecars, other files), and over the open project's image names.
#include "images/finder/FileSearchTask.h"

#include "platform/MainThread.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

const std::vector<std::string> kJpeg{".jpg", ".jpeg"};

class FileSearch : public testing::Test {
protected:
    FileSearch() {
        for (const char* file : {"card/DCIM/100CANON/IMG_0001.JPG", "card/DCIM/100CANON/IMG_1234.JPG",
                                 "card/DCIM/100CANON/IMG_1234.jpg.xmp", "card/DCIM/100CANON/IMG_1234.png",
                                 "card/DCIM/101NIKON/IMG_0001.JPG", "card/DCIM/101NIKON/A1234.jpeg",
                                 "card/DCIM/101NIKON/notes.txt", "card/1234/x.jpg", "card/top_1234.jpg",
                                 "card/.hidden_1234.jpg"}) {
            fs::create_directories((Card().parent_path() / file).parent_path());
            testsupport::WriteFile(Card().parent_path() / file, "x");
        }
    }
    fs::path Card() const { return home.Root() / "card"; }

    std::set<std::string> Found(std::vector<std::string> terms, bool subFolders,
                                std::vector<std::string> filter) const {
        FileSearchTask::Criteria criteria;
        criteria.SearchList = std::move(terms);
        criteria.Source = platform::FolderItem(Card());
        criteria.SearchSubDirectories = subFolders;
        criteria.ExtensionFilter = std::move(filter);
        std::set<std::string> found;
        FileSearchTask::Search(
            criteria,
            [&](FileSearchTask::FoundFiles files) {
                for (const auto& file : files)
                    EXPECT_TRUE(found.insert(file.Path.lexically_relative(Card()).string()).second)
                        << file.Path << " found twice";
            },
            [] {});
        return found;
    }

    testsupport::TempHome home;
};

} // namespace

TEST_F(FileSearch, FindsTheFilesOfAListOfNamesOnce) {
    struct Case {
        const char* what;
        std::vector<std::string> terms;
        bool subFolders;
        std::vector<std::string> filter;
        std::set<std::string> found;
    };
    const Case cases[] = {
        {"a part of a name, JPEG files only, not a folder of that name, sidecars or other types",
         {"1234"},
         true,
         kJpeg,
         {"DCIM/100CANON/IMG_1234.JPG", "DCIM/101NIKON/A1234.jpeg", ".hidden_1234.jpg", "top_1234.jpg"}},
        {"a whole name with its extension, in other letter case: both bodies' files",
         {"img_0001.jpg"},
         true,
         kJpeg,
         {"DCIM/100CANON/IMG_0001.JPG", "DCIM/101NIKON/IMG_0001.JPG"}},
        {"a file matching two terms is found once",
         {"IMG_1234", "img_1234.jpg"},
         true,
         kJpeg,
         {"DCIM/100CANON/IMG_1234.JPG"}},
        {"without sub-folders", {"1234"}, false, kJpeg, {".hidden_1234.jpg", "top_1234.jpg"}},
        {"any type when copying",
         {"IMG_1234", "notes"},
         true,
         {},
         {"DCIM/100CANON/IMG_1234.JPG", "DCIM/100CANON/IMG_1234.jpg.xmp", "DCIM/100CANON/IMG_1234.png",
          "DCIM/101NIKON/notes.txt"}},
        {"no terms, nothing", {}, true, kJpeg, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Found(c.terms, c.subFolders, c.filter), c.found) << c.what;
}

TEST_F(FileSearch, AFileReachedThroughALinkIsFoundOnceAndALoopEnds) {
    fs::create_directory_symlink(Card(), Card() / "DCIM/back-to-card");
    fs::create_symlink(Card() / "top_1234.jpg", Card() / "DCIM/alias_1234.jpg");
    const auto found = Found({"1234"}, true, kJpeg);
    EXPECT_EQ(found.size(), 4u);
    EXPECT_EQ(found.count("top_1234.jpg") + found.count("DCIM/alias_1234.jpg"), 1u);
}

TEST_F(FileSearch, SearchesTheProjectsImageNamesWithoutFilter) {
    FileSearchTask::Criteria criteria;
    criteria.SearchList = {"img_00"};
    criteria.ExtensionFilter = kJpeg;
    criteria.ProjectImages = std::vector<FileSearchTask::ImageName>{{"IMG_0001.JPG", "/a/IMG_0001.JPG", {}},
                                                                    {"IMG_0002.tif", "/a/IMG_0002.tif", {}},
                                                                    {"DSC_1.JPG", "/a/DSC_1.JPG", {}},
                                                                    {"IMG_0001.JPG", "/a/IMG_0001.JPG", {}}};
    std::vector<int> found;
    FileSearchTask::Search(
        criteria,
        [&](FileSearchTask::FoundFiles files) {
            for (const auto& file : files)
                found.push_back(file.ProjectImageIndex);
        },
        [] {});
    EXPECT_EQ(found, (std::vector<int>{0, 1}));
}

TEST_F(FileSearch, HandsEveryFindToTheMainThreadBeforeSayingItIsDone) {
    FileSearchTask::Criteria criteria;
    criteria.SearchList = {".jpg", ".jpeg"};
    criteria.Source = platform::FolderItem(Card());
    criteria.SearchSubDirectories = true;
    criteria.ExtensionFilter = kJpeg;
    FileSearchTask task(criteria);
    std::size_t found = 0;
    bool offMain = false;
    bool complete = false;
    std::size_t foundAtCompletion = 0;
    task.FoundFilesCallback = [&](FileSearchTask::FoundFiles files) {
        offMain = offMain || !platform::IsMainThread();
        found += files.size();
    };
    task.SearchComplete = [&] {
        complete = true;
        foundAtCompletion = found;
    };
    task.Run();
    ASSERT_TRUE(platform::RunEventsUntil([&] { return complete; }, 5s));
    EXPECT_EQ(foundAtCompletion, 7u);
    EXPECT_FALSE(offMain);
}
