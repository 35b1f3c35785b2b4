// The image record: construction from an imported proxy, ordering, change notification, and
// storage in a real project file with loading on first use.
#include "support/ProjectFileFixture.h"

#include "core/extensions/SortExtensions.h"
#include "core/types/FException.h"
#include "persistence/engine/PersistenceManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>

using projectfixtures::Photo;
using Status = GlobalDefs::EnumReviewStatus;

namespace {

std::optional<Date> At(const char* text) {
    return Date::FromSQLDateTimeUtc(text);
}

std::shared_ptr<Image> Shot(const std::string& name, std::optional<Date> when, std::int32_t rating = 0,
                            Status status = Status::NotReviewed) {
    auto image = std::make_shared<Image>(PersistenceManager::Instance(), Guid());
    image->SetFileName(name);
    image->SetCaptureDate(when);
    image->SetRating(rating);
    image->SetReviewStatus(status);
    return image;
}

class NotAnImage : public GlobalDefs::IComparer {
public:
    std::int32_t Compare(const IComparer&, const IComparer&, std::int32_t) const override { return 0; }
};

class ImageRecord : public projectfixtures::ProjectFileTest {};

} // namespace

TEST_F(ImageRecord, ComparisonRulesBySortField) {
    NewProjectFile(); // images without a capture time look for their row
    const auto early = Shot("b.jpg", At("2024-01-01 10:00:00"));
    const auto late = Shot("A.jpg", At("2024-06-01 10:00:00"));
    const auto undated = Shot("c.jpg", std::nullopt);
    const auto undatedToo = Shot("d.jpg", std::nullopt);
    const auto apple = Shot("apple.jpg", std::nullopt);
    const auto banana = Shot("Banana.jpg", std::nullopt);
    const auto small = Shot("a.jpg", std::nullopt);
    const auto five = Shot("x.jpg", At("2024-09-01 10:00:00"), 5);
    const auto three = Shot("y.jpg", At("2024-02-01 10:00:00"), 3);
    const auto threeLater = Shot("z.jpg", At("2024-03-01 10:00:00"), 3);
    const auto favourite = Shot("f.jpg", At("2024-12-01 10:00:00"), 0, Status::Favorite);
    const auto plainLate = Shot("p.jpg", At("2024-05-01 10:00:00"), 0, Status::NotReviewed);
    const auto notFavouriteEarly = Shot("n.jpg", At("2024-04-01 10:00:00"), 0, Status::NotFavorite);

    const struct {
        const char* what;
        std::shared_ptr<Image> first;
        std::shared_ptr<Image> second;
        std::int32_t field;
        std::int32_t expected;
    } cases[] = {
        {"earlier first", early, late, 1, -1},
        {"later second", late, early, 1, 1},
        {"same moment", early, early, 1, 0},
        {"no field sorts by time", early, late, -1, -1},
        {"no field sorts by time, reversed", late, early, -1, 1},
        {"undated first", undated, early, 1, -1},
        {"undated first, reversed", early, undated, 1, 1},
        {"two undated are equal", undated, undatedToo, 1, 0},
        {"two undated are equal, reversed", undatedToo, undated, 1, 0},
        {"unknown field", early, late, 7, 0},
        {"story field is not an image order", early, late, 4, 0},
        {"dictionary order ignores case", apple, banana, 0, -1},
        {"dictionary order ignores case, reversed", banana, apple, 0, 1},
        {"small letter before capital", small, Shot("A.jpg", std::nullopt), 0, -1},
        {"capital after small letter", Shot("A.jpg", std::nullopt), small, 0, 1},
        {"same name", apple, Shot("apple.jpg", std::nullopt), 0, 0},
        {"higher rating first", five, three, 3, -1},
        {"lower rating second", three, five, 3, 1},
        {"equal ratings by time", three, threeLater, 3, -1},
        {"equal ratings by time, reversed", threeLater, three, 3, 1},
        {"favourite before not reviewed", favourite, plainLate, 2, -1},
        {"not reviewed after favourite", plainLate, favourite, 2, 1},
        {"favourite before not favourite", favourite, notFavouriteEarly, 2, -1},
        {"not reviewed and not favourite by time", notFavouriteEarly, plainLate, 2, -1},
        {"not reviewed and not favourite by time, reversed", plainLate, notFavouriteEarly, 2, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.first->Compare(*c.first, *c.second, c.field), c.expected) << c.what;
}

TEST_F(ImageRecord, SortingPutsUndatedImagesFirstAndKeepsTheirOrder) {
    NewProjectFile();
    std::vector<std::shared_ptr<Image>> images{
        Shot("late.jpg", At("2024-06-01 10:00:00")), Shot("undated-1.jpg", std::nullopt),
        Shot("early.jpg", At("2024-01-01 10:00:00")), Shot("undated-2.jpg", std::nullopt)};
    std::stable_sort(images.begin(), images.end(),
                     [](const auto& a, const auto& b) { return a->Compare(*a, *b, 1) < 0; });
    std::vector<std::string> names;
    for (const auto& image : images)
        names.push_back(image->FileName());
    EXPECT_EQ(names, (std::vector<std::string>{"undated-1.jpg", "undated-2.jpg", "early.jpg", "late.jpg"}));
}

// The general sort orders images by their keys, read once each; the order is the one their
// comparison gives, equal images keeping theirs, for every field and for a shoot of many clashes.
TEST_F(ImageRecord, TheSortByKeysGivesTheOrderOfTheComparison) {
    NewProjectFile();
    std::vector<std::shared_ptr<Image>> images;
    for (int i = 0; i < 60; ++i) {
        const auto when =
            i % 7 == 0 ? std::nullopt : std::optional(Date::FromUnixSeconds(1'700'000'000 + (i * 37) % 9));
        const auto status =
            i % 5 == 0 ? Status::Favorite : (i % 3 == 0 ? Status::NotFavorite : Status::NotReviewed);
        images.push_back(Shot("IMG_" + std::to_string(i % 4) + ".JPG", when, i % 6, status));
    }
    for (const std::int32_t field : {-1, 0, 1, 2, 3, 4, 99}) {
        auto expected = images;
        std::stable_sort(expected.begin(), expected.end(), [field](const auto& a, const auto& b) {
            return Image::CompareImages(*a, *b, field) < 0;
        });
        EXPECT_EQ(Extensions::MergeSort(images, field), expected) << "field " << field;
    }
}

TEST_F(ImageRecord, ComparingWithAnotherClassRaises) {
    const auto image = Shot("a.jpg", At("2024-01-01 10:00:00"));
    const NotAnImage other;
    EXPECT_THROW(image->Compare(*image, other, 1), FException);
    EXPECT_THROW(image->Compare(other, *image, 0), FException);
}

TEST_F(ImageRecord, ImportedProxyGivesThumbnailWithShortSideOf350) {
    const struct {
        int width, height;
        bool proxyItself;
        int thumbWidth, thumbHeight;
    } cases[] = {
        {500, 300, true, 500, 300},    // low enough already
        {350, 350, true, 350, 350},    // exactly the short side
        {300, 500, false, 350, 583},   // portrait: width 350, enlarged
        {1500, 1000, false, 525, 350}, // landscape: height 350
        {400, 351, false, 398, 350},
        // Narrow portraits, widened only until 1500 pixels tall: a panorama stood on end keeps
        // its proxy, which has that height already.
        {200, 1000, false, 300, 1500},
        {5, 1500, true, 5, 1500},
        {1, 1200, false, 1, 1500},
    };
    for (const auto& c : cases) {
        const auto proxy = Photo(c.width, c.height);
        const Image image(PersistenceManager::Instance(), proxy, "IMG_1.jpg", "/nowhere/IMG_1.jpg",
                          At("2024-01-01 10:00:00"));
        const auto& thumb = image.Thumb();
        ASSERT_NE(thumb, nullptr);
        EXPECT_EQ(thumb == proxy, c.proxyItself) << c.width << "x" << c.height;
        EXPECT_EQ(thumb->Width(), c.thumbWidth) << c.width << "x" << c.height;
        EXPECT_EQ(thumb->Height(), c.thumbHeight) << c.width << "x" << c.height;
        EXPECT_EQ(image.Proxy(), proxy);
        EXPECT_EQ(image.OriginalWidth(), c.width);
        EXPECT_EQ(image.OriginalHeight(), c.height);
    }
}

TEST_F(ImageRecord, ImportedRecordTakesTheFileTimeOnlyWhenThePathExists) {
    NewProjectFile();
    const auto file = home.Root() / "IMG_2.jpg";
    testsupport::WriteFile(file, "jpeg");
    const auto when = std::chrono::file_clock::now() - std::chrono::hours(30);
    std::filesystem::last_write_time(file, when);
    const auto expected = Date(std::chrono::time_point_cast<std::chrono::system_clock::duration>(
        std::chrono::file_clock::to_sys(when)));

    const auto id = Guid();
    const Image found(PersistenceManager::Instance(), Photo(60, 40), "IMG_2.jpg", file.string(), std::nullopt,
                      id);
    EXPECT_EQ(found.Id(), id);
    EXPECT_EQ(found.FileName(), "IMG_2.jpg");
    EXPECT_EQ(found.FolderPath(), file.string());
    EXPECT_EQ(found.LastModified(), expected);

    const Image missing(PersistenceManager::Instance(), Photo(60, 40), "IMG_3.jpg",
                        (home.Root() / "IMG_3.jpg").string(), std::nullopt);
    EXPECT_EQ(missing.LastModified(), std::nullopt);
}

TEST_F(ImageRecord, ProxyCountFollowsTheRecordsThatHoldOne) {
    const auto before = Image::ProxyCount();
    {
        Image image(PersistenceManager::Instance(), Photo(20, 10), "a.jpg", "/nowhere/a.jpg", std::nullopt);
        EXPECT_EQ(Image::ProxyCount(), before + 1);
        image.SetProxy(Photo(20, 10)); // one proxy for another
        EXPECT_EQ(Image::ProxyCount(), before + 1);
        image.SetProxy(nullptr);
        EXPECT_EQ(Image::ProxyCount(), before);
        image.SetProxy(Photo(20, 10));
    }
    EXPECT_EQ(Image::ProxyCount(), before); // the destructor lets go of it
}

TEST_F(ImageRecord, RatingAndReviewStatusNotifyOnlyRealChanges) {
    auto image = Shot("a.jpg", At("2024-01-01 10:00:00"), 2, Status::NotReviewed);
    auto subscriber = std::make_shared<int>(0);
    std::vector<std::string> raised;
    for (const char* name : {"Rating", "ReviewStatus", "Thumb"})
        image->AddPropertySubscriber(
            name,
            [&, image = image.get()](const std::string& property) {
                raised.push_back(property + "=" + std::to_string(image->Rating()) + "/" +
                                 std::to_string(static_cast<int>(image->ReviewStatus())));
            },
            subscriber);

    image->SetRating(2);
    image->SetReviewStatus(Status::NotReviewed);
    EXPECT_TRUE(raised.empty());
    image->SetRating(4);
    image->SetReviewStatus(Status::Favorite);
    EXPECT_EQ(raised, (std::vector<std::string>{"Rating=4/0", "ReviewStatus=4/1"}));

    raised.clear();
    const auto thumb = Photo(8, 8);
    image->SetThumb(thumb);
    image->SetThumb(thumb); // the same picture again
    EXPECT_EQ(raised, (std::vector<std::string>{"Thumb=4/1"}));
}

TEST_F(ImageRecord, SizeComesFromTheOriginalThenTheProxyWithoutReadingTheDatabase) {
    auto image = std::make_shared<Image>(PersistenceManager::Instance(), Guid());
    image->SetProxy(Photo(1500, 1000));
    EXPECT_EQ(image->Width(), 1500);
    EXPECT_EQ(image->Height(), 1000);
    image->SetOriginalSize(6000, 4000);
    EXPECT_EQ(image->Width(), 6000);
    EXPECT_EQ(image->Height(), 4000);
    // No project is open: any read would have logged its failure.
    EXPECT_FALSE(Logged("GetWhere"));
}

TEST_F(ImageRecord, ReloadWithoutADatabaseLogsAndChangesNothing) {
    auto image = std::make_shared<Image>(PersistenceManager::Instance(), Guid());
    image->SetRating(3);
    EXPECT_EQ(image->FileName(), "");
    EXPECT_EQ(image->Rating(), 3);
    EXPECT_TRUE(Logged("GetWhere: Could not connect to ProjectDB"));
}

class ImageStorage : public projectfixtures::ProjectFileTest {
protected:
    std::shared_ptr<Image> StoredImage(const std::string& name = "IMG_7.jpg") {
        auto image = std::make_shared<Image>(PersistenceManager::Instance(), Photo(600, 400), name,
                                             "/photos/" + name, At("2023-08-05 14:30:00"));
        image->SetOriginalSize(6000, 4000);
        image->SetRating(2);
        image->SetReviewStatus(Status::Favorite);
        image->Save(SaveFlags::None);
        return image;
    }
};

TEST_F(ImageStorage, SavedRecordReadsBackFromTheProjectFile) {
    const auto project = NewProjectFile();
    const auto stored = StoredImage();

    EXPECT_EQ(Text(*project->ProjectDbFile,
                   "SELECT Width || 'x' || Height || '/' || Rating || '/' || ReviewStatus "
                   "|| '/' || (Proxy IS NOT NULL) FROM Images"),
              "6000x4000/2/1/1");

    const auto listed = PersistenceManager::Instance().GetProjectImages(*project, false);
    ASSERT_EQ(listed.size(), 1u);
    const auto read = std::dynamic_pointer_cast<Image>(listed[0]);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Id(), stored->Id());
    EXPECT_EQ(read->Proxy(), nullptr); // the list never reads pictures
    EXPECT_EQ(read->FileName(), "IMG_7.jpg");
    EXPECT_EQ(read->FolderPath(), "/photos/IMG_7.jpg");
    EXPECT_EQ(read->CaptureDate(), At("2023-08-05 14:30:00"));
    EXPECT_EQ(read->OriginalWidth(), 6000);
    EXPECT_EQ(read->OriginalHeight(), 4000);
    EXPECT_EQ(read->Rating(), 2);
    EXPECT_EQ(read->ReviewStatus(), Status::Favorite);
    EXPECT_EQ(read->LastModified(), std::nullopt);

    // The thumbnail comes on first use.
    const auto& thumb = read->Thumb();
    ASSERT_NE(thumb, nullptr);
    EXPECT_EQ(thumb->Width(), 525);
    EXPECT_EQ(thumb->Height(), 350);

    // A load with the lazy column brings the proxy and counts it.
    const auto before = Image::ProxyCount();
    auto full = std::make_shared<Image>(PersistenceManager::Instance(), stored->Id());
    full->Load(true, nullptr);
    ASSERT_NE(full->Proxy(), nullptr);
    EXPECT_EQ(full->Proxy()->Width(), 600);
    EXPECT_EQ(Image::ProxyCount(), before + 1);
    full.reset();
    EXPECT_EQ(Image::ProxyCount(), before);
}

TEST_F(ImageStorage, EmptyFieldReloadsTheRowButKeepsValuesChangedInMemory) {
    NewProjectFile();
    const auto stored = StoredImage();

    auto untouched = std::make_shared<Image>(PersistenceManager::Instance(), stored->Id());
    EXPECT_EQ(untouched->FileName(), "IMG_7.jpg");
    // The whole row came with it.
    EXPECT_EQ(untouched->Rating(), 2);
    EXPECT_EQ(untouched->OriginalWidth(), 6000);

    auto changed = std::make_shared<Image>(PersistenceManager::Instance(), stored->Id());
    changed->SetRating(5);
    changed->SetReviewStatus(Status::NotFavorite);
    changed->SetFolderPath("/moved/IMG_7.jpg");
    EXPECT_EQ(changed->FileName(), "IMG_7.jpg");
    EXPECT_EQ(changed->Rating(), 5);
    EXPECT_EQ(changed->ReviewStatus(), Status::NotFavorite);
    EXPECT_EQ(changed->FolderPath(), "/moved/IMG_7.jpg");
    EXPECT_EQ(changed->CaptureDate(), At("2023-08-05 14:30:00"));
}

TEST_F(ImageStorage, SavingARecordWhoseThumbnailWasNeverReadKeepsTheStoredOne) {
    const auto project = NewProjectFile();
    StoredImage();
    const auto listed = PersistenceManager::Instance().GetProjectImages(*project, false);
    ASSERT_EQ(listed.size(), 1u);
    const auto read = std::dynamic_pointer_cast<Image>(listed[0]);
    read->SetRating(4);
    read->Save(SaveFlags::None);

    EXPECT_EQ(Text(*project->ProjectDbFile, "SELECT Rating || '/' || (Thumb IS NOT NULL) FROM Images"),
              "4/1");
}
