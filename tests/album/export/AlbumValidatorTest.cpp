// Checking an album before export: page numbering, the page-range grammar, and the image files
// of the album being exported.
#include "AlbumFixture.h"

#include "album/export/AlbumValidator.h"
#include "album/model/AlbumCover.h"
#include "album/model/AlbumSinglePage.h"
#include "persistence/engine/PersistenceManager.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace albumfixtures;

namespace {

using Positions = std::vector<std::int32_t>;

TEST(AlbumPageNumbering, PagesMapToPositionsByTheAlbumsTwoRules) {
    struct Case {
        bool cover;
        bool singles;
        Positions positions; // of pages 0 to 9
    };
    const Case cases[] = {
        {true, false, {0, 1, 1, 2, 2, 3, 3, 4, 4, 5}},
        {true, true, {1, 1, 2, 2, 3, 3, 4, 4, 5, 5}},
        {false, true, {0, 0, 1, 1, 2, 2, 3, 3, 4, 4}},
        // Page 0 of an album of spreads lies before its first entry, not on it.
        {false, false, {-1, 0, 0, 1, 1, 2, 2, 3, 3, 4}},
    };
    for (const auto& c : cases) {
        Positions got;
        for (int page = 0; page < 10; ++page)
            got.push_back(AlbumValidator::IndexFromPage(page, c.cover, c.singles));
        EXPECT_EQ(got, c.positions) << "cover " << c.cover << ", singles " << c.singles;
    }
}

TEST(AlbumPageNumbering, PositionsGiveTheLowerPageNumberOfTheirEntry) {
    struct Case {
        bool cover;
        bool singles;
        Positions pages; // of positions 0 to 3
    };
    const Case cases[] = {
        {true, false, {-1, 1, 3, 5}},
        {true, true, {-2, 0, 2, 4}},
        {false, true, {0, 2, 4, 6}},
        {false, false, {1, 3, 5, 7}},
    };
    for (const auto& c : cases) {
        Positions got;
        for (int index = 0; index < 4; ++index)
            got.push_back(AlbumValidator::PageFromIndex(index, c.cover, c.singles));
        EXPECT_EQ(got, c.pages) << "cover " << c.cover << ", singles " << c.singles;
        for (int index = 1; index < 4; ++index)
            EXPECT_EQ(AlbumValidator::IndexFromPage(c.pages[index], c.cover, c.singles), index);
    }
}

class AlbumValidatorTest : public AlbumTest {
protected:
    // An album whose entries are of the kinds in `layout`: C cover, S single page, D spread.
    static std::shared_ptr<Album> AlbumOf(std::string_view layout) {
        auto album = std::make_shared<Album>(PersistenceManager::Instance());
        for (const char kind : layout) {
            std::shared_ptr<AlbumPage> page;
            if (kind == 'C')
                page = std::make_shared<AlbumCover>(PersistenceManager::Instance(), album->Id());
            else if (kind == 'S')
                page = std::make_shared<AlbumSinglePage>(PersistenceManager::Instance(), album->Id());
            else
                page = std::make_shared<AlbumPage>(PersistenceManager::Instance(), album->Id());
            album->InsertPage(album->Pages.size(), page);
        }
        album->SetPageIndexProperties();
        return album;
    }

    static Positions PositionsOf(const Album& album,
                                 const std::vector<std::shared_ptr<CanvasContent>>& pages) {
        Positions positions;
        for (const auto& page : pages) {
            const auto at = std::find(album.Pages.begin(), album.Pages.end(), page);
            positions.push_back(static_cast<std::int32_t>(at - album.Pages.begin()));
        }
        return positions;
    }

    // An image placed on the album's first page whose file is in the shoot folder, written
    // there when `onDisk`.
    std::shared_ptr<Image> PlacePhoto(Album& album, const std::string& name, bool onDisk) {
        const auto folder = home.Documents() / "Shoot";
        std::filesystem::create_directories(folder);
        if (onDisk)
            testsupport::WriteFile(folder / name, "jpeg");
        auto image = Landscape();
        image->SetFolderPath((folder / name).string());
        AddZone(*album.Pages.front(), {image});
        return image;
    }
};

TEST_F(AlbumValidatorTest, FlagsComeFromThePageKinds) {
    struct Case {
        const char* layout;
        bool cover;
        bool singles;
    };
    for (const auto& c : {Case{"CDD", true, false}, Case{"CSDS", true, true}, Case{"SDS", false, true},
                          Case{"DDD", false, false}, Case{"", false, false}}) {
        const AlbumValidator validator(AlbumOf(c.layout));
        EXPECT_EQ(validator.HasCover(), c.cover) << c.layout;
        EXPECT_EQ(validator.HasSinglePages(), c.singles) << c.layout;
    }
}

TEST_F(AlbumValidatorTest, RangeTextsSelectTheEntriesTheyName) {
    struct Case {
        const char* layout;
        const char* range;
        Positions positions; // empty: the range fails with "no pages in the range"
    };
    const Case cases[] = {
        // Cover, single 1, spread 2-3, spread 4-5, single 6: named order kept, each once.
        {"CSDDS", "0, 4-6, 3", {0, 3, 4, 2}},
        {"DDD", "1-5, 8-9", {0, 1, 2}},
        {"DDD", "1-5,8-9", {0, 1, 2}},
        {"DDD", "1 - 5 , 8 -9", {0, 1, 2}},
        {"DDD", "0", {}},
        {"CDD", "0", {0}},
        {"CDD", "1, 2", {1}},
        {"SDS", "0, 1", {0}},
        {"CDD", "4-2", {}},
        {"CDD", "1,,3,", {1, 2}},
        {"CDD", "2, 1, 2", {1}},
        // Far beyond the album: clipped, not walked page by page.
        {"CDD", "3-2147483647", {2}},
        {"CDD", "2000000000", {}},
        {"CDD", " all", {0, 1, 2}},
    };
    for (const auto& c : cases) {
        const auto album = AlbumOf(c.layout);
        AlbumValidator validator(album);
        const bool valid = validator.Validate(c.range);
        if (c.positions.empty()) {
            EXPECT_FALSE(valid) << c.layout << " / " << c.range;
            EXPECT_EQ(validator.Error(), AlbumValidator::kInvalidRangeTxt) << c.range;
            EXPECT_TRUE(validator.Pages().empty()) << c.range;
            continue;
        }
        EXPECT_TRUE(valid) << c.layout << " / " << c.range << ": " << validator.Error();
        EXPECT_EQ(validator.Error(), "");
        EXPECT_EQ(PositionsOf(*album, validator.Pages()), c.positions) << c.layout << " / " << c.range;
    }
}

TEST_F(AlbumValidatorTest, PiecesThatAreNoPageNumbersAreRefusedByName) {
    for (const char* piece :
         {"abc", "2a", "-3", "4-", "1-2-3", "1.5", "+2", "99999999999", "3-99999999999"}) {
        const auto album = AlbumOf("CDDD");
        AlbumValidator validator(album);
        const std::string range = std::string("1, ") + piece;
        EXPECT_FALSE(validator.Validate(range)) << piece;
        EXPECT_NE(validator.Error().find(std::string("\u201C") + piece + "\u201D"), std::string::npos)
            << piece << ": " << validator.Error();
        EXPECT_TRUE(validator.Pages().empty()) << piece;
        EXPECT_TRUE(validator.Indexes().empty()) << piece;
    }
}

TEST_F(AlbumValidatorTest, AllChoosesTheWholeAlbumAndLeavesTheIndexesAlone) {
    const auto album = AlbumOf("CSDDS");
    for (const char* all : {"all", "ALL", "All", " all "}) {
        AlbumValidator validator(album);
        ASSERT_TRUE(validator.Validate(all)) << all;
        EXPECT_EQ(validator.Pages().size(), album->Pages.size());
        EXPECT_EQ(validator.Pages().front(), album->Pages.front());
        EXPECT_TRUE(validator.Indexes().empty());
        EXPECT_EQ(validator.InitialPageIndex(), 0);
    }
}

TEST_F(AlbumValidatorTest, AnEmptyRangeAsksForTheSpreads) {
    for (const char* empty : {"", " ", " , "}) {
        AlbumValidator validator(AlbumOf("CDD"));
        EXPECT_FALSE(validator.Validate(empty)) << '"' << empty << '"';
        const auto expected = std::string(empty).find(',') == std::string::npos
                                  ? AlbumValidator::kNoSpreadsForRangeOption
                                  : AlbumValidator::kInvalidRangeTxt;
        EXPECT_EQ(validator.Error(), expected) << '"' << empty << '"';
    }
}

TEST_F(AlbumValidatorTest, AnAlbumWithoutPagesFailsWhateverTheRange) {
    for (const char* range : {"all", "1-3", ""}) {
        AlbumValidator validator(AlbumOf(""));
        EXPECT_FALSE(validator.Validate(range));
        EXPECT_EQ(validator.Error(), AlbumValidator::kNoPagesTxt);
    }
}

TEST_F(AlbumValidatorTest, MissingImageFilesAreListedUpToSix) {
    struct Case {
        int missing;
        const char* ending; // of the message
    };
    for (const auto& c : {Case{5, "missing4.jpg\n"}, Case{6, "missing5.jpg\n  ...and (0) more."},
                          Case{7, "missing5.jpg\n  ...and (1) more."}}) {
        const auto album = AlbumOf("CDD");
        PlacePhoto(*album, "present.jpg", true);
        for (int i = 0; i < c.missing; ++i)
            PlacePhoto(*album, "missing" + std::to_string(i) + ".jpg", false);
        AlbumValidator validator(album);
        const auto linesBefore = LinesContaining("Exporting - Image check failed");
        EXPECT_FALSE(validator.Validate("all"));
        const auto& error = validator.Error();
        const auto head = std::string(AlbumValidator::kReSynch1) + "\n\nCould not find (" +
                          std::to_string(c.missing) + ") original images:\n  --";
        EXPECT_EQ(error.substr(0, head.size()), head);
        EXPECT_TRUE(error.ends_with(c.ending)) << error;
        EXPECT_EQ(error.find("present.jpg"), std::string::npos);
        EXPECT_EQ(LinesContaining("Exporting - Image check failed"), linesBefore + 1);
    }
}

TEST_F(AlbumValidatorTest, ItChecksTheAlbumItWasGivenNotTheOneOpen) {
    const auto exported = AlbumOf("CDD");
    PlacePhoto(*exported, "gone.jpg", false);
    const auto open = AlbumOf("CDD");
    PlacePhoto(*open, "here.jpg", true);
    ProjectManager::Instance().SetCurrentAlbum(open);

    AlbumValidator validator(exported);
    EXPECT_FALSE(validator.Validate("all"));
    EXPECT_NE(validator.Error().find("gone.jpg"), std::string::npos);

    AlbumValidator openValidator(open);
    EXPECT_TRUE(openValidator.Validate("all")) << openValidator.Error();
}

} // namespace
