#include "core/log/AppLog.h"
#include "imaging/helpers/JPEGImporterMBS.h"
#include "imaging/helpers/PictureLoading.h"
#include "imaging/helpers/XMPData.h"
#include "support/RunProgram.h"
#include "support/TempHome.h"
#include "support/media/JpegFiles.h"

#include <gtest/gtest.h>

#include <exempi/xmp.h>
#include <exempi/xmpconsts.h>

using namespace ImageHelper;

namespace {

class XmpMetadata : public ::testing::Test {
protected:
    XmpMetadata() {
        auto& manager = KeywordManager::Instance();
        manager.RemoveAll();
        for (auto* name : {"Beach", "Family", "Sunset"})
            manager.AddKeyword(std::make_shared<Keyword>(name, "Places"));
        mPhoto = mHome.Root() / "photo.jpg";
        testsupport::FixtureJpeg photo;
        photo.width = 64;
        photo.height = 48;
        testsupport::WriteFixtureJpeg(mPhoto, photo);
    }
    ~XmpMetadata() override { KeywordManager::Instance().RemoveAll(); }

    std::shared_ptr<ImageHelper::Image> Record(const std::filesystem::path& path) const {
        return std::make_shared<ImageHelper::Image>(nullptr, path.filename().string(), path.string(),
                                                    std::nullopt);
    }
    std::shared_ptr<ImageHelper::Image> RatedRecord(const std::filesystem::path& path) const {
        auto image = Record(path);
        image->SetRating(4);
        image->Keywords() = {KeywordManager::Instance().FindKeyword("Beach"),
                             KeywordManager::Instance().FindKeyword("Sunset")};
        return image;
    }
    int FilesInHome() const {
        int n = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(mHome.Root()))
            ++n;
        return n;
    }
    static bool LoggedError(const std::string& text) {
        for (const auto& line : AppLog::Lines())
            if (line.find("ERROR") != std::string::npos && line.find(text) != std::string::npos)
                return true;
        return false;
    }

    testsupport::TempHome mHome;
    std::filesystem::path mPhoto;
};

} // namespace

TEST_F(XmpMetadata, WrittenRatingAndKeywordsReadBackEverywhere) {
    const int filesBefore = FilesInHome();
    ASSERT_TRUE(WriteMetadata(RatedRecord(mPhoto))) << AppLog::Lines().back();
    EXPECT_EQ(FilesInHome(), filesBefore); // no temporary file left behind

    XMPData ours(mPhoto);
    ours.ReadFile();
    EXPECT_EQ(ours.Rating(), 4);
    EXPECT_EQ(ours.KeyWords(), (std::vector<std::string>{"Beach", "Sunset"}));
    EXPECT_TRUE(ours.HierachicalKeyWords().empty()); // never written by the program
    ours.Close();                                    // after ReadFile it has nothing to close

    // The toolkit itself, straight from the file.
    XmpFilePtr file = xmp_files_open_new(mPhoto.c_str(), XMP_OPEN_READ);
    ASSERT_TRUE(file);
    XmpPtr xmp = xmp_files_get_new_xmp(file);
    ASSERT_TRUE(xmp);
    std::int32_t rating = 0;
    EXPECT_TRUE(xmp_get_property_int32(xmp, NS_XAP, "Rating", &rating, nullptr));
    EXPECT_EQ(rating, 4);
    xmp_free(xmp);
    xmp_files_close(file, XMP_CLOSE_NOOPTION);
    xmp_files_free(file);

    // The picture is still the same picture.
    JPEGImporterMBS importer;
    importer.File = platform::FolderItem(mPhoto);
    ASSERT_TRUE(importer.Import());
    EXPECT_EQ(importer.Picture->Width(), 64);

    if (const auto report = testsupport::RunProgram(
            {"exiftool", "-s", "-s", "-s", "-XMP:Rating", "-XMP:Subject", mPhoto.string()})) {
        EXPECT_EQ(*report, "4\nBeach, Sunset\n");
    } else {
        GTEST_SKIP() << "exiftool is not installed";
    }
}

// Writing replaces only the catalogue's keywords: what the photographer set in other programs
// stays where it was, and the hierarchical list is not touched.
TEST_F(XmpMetadata, WritingKeywordsKeepsTheFilesOwnKeywords) {
    struct Case {
        std::vector<std::string> inFile;
        std::vector<std::string> image;
        std::vector<std::string> result;
    };
    const std::vector<Case> cases{
        {{"Wedding", "beach", "Dusk"}, {"Beach", "Rings"}, {"Wedding", "Dusk", "Beach", "Rings"}},
        {{"Wedding", "Sunset", "Dusk"}, {}, {"Wedding", "Dusk"}},
        // A catalogue keyword twice in the file loses one occurrence per write.
        {{"Family", "Dusk", "Family"}, {}, {"Dusk", "Family"}},
        // The second spelling stays and counts as present, so nothing is appended.
        {{"beach", "BEACH"}, {"Beach"}, {"BEACH"}},
        {{}, {"Rings", "Rings"}, {"Rings", "Rings"}},
    };
    for (const auto& c : cases) {
        testsupport::WriteFixtureJpeg(mPhoto, {});
        {
            XMPData file(mPhoto);
            file.Open();
            for (const auto& name : c.inFile)
                file.AddKeyword(name);
            file.Save();
        }
        XMPData xmp(mPhoto);
        xmp.Open();
        std::vector<std::shared_ptr<Keyword>> keywords;
        for (const auto& name : c.image)
            keywords.push_back(std::make_shared<Keyword>(name));
        xmp.WriteKeywords(keywords);
        xmp.Save();
        XMPData check(mPhoto);
        check.ReadFile();
        EXPECT_EQ(check.KeyWords(), c.result) << testing::PrintToString(c.inFile);
        EXPECT_TRUE(check.HierachicalKeyWords().empty());
    }
}

TEST_F(XmpMetadata, ImportReadsRatingAndManagedKeywordsIntoTheRecord) {
    auto writer = RatedRecord(mPhoto);
    writer->Keywords().push_back(std::make_shared<Keyword>("Unmanaged"));
    ASSERT_TRUE(WriteMetadata(writer));

    auto reader = Record(mPhoto);
    int saves = 0;
    KeywordManager::Instance().SaveImageKeywords = [&](const ImageHelper::Image&) { ++saves; };
    EXPECT_TRUE(ImportMetadata(reader));
    KeywordManager::Instance().SaveImageKeywords = nullptr;
    EXPECT_EQ(reader->Rating(), 4);
    ASSERT_EQ(reader->Keywords().size(), 2u);
    EXPECT_EQ(reader->Keywords()[0]->Name(), "Beach");
    EXPECT_EQ(reader->Keywords()[1]->Name(), "Sunset");
    EXPECT_EQ(saves, 1);

    // A file without XMP has no rating and no keywords.
    const auto plain = mHome.Root() / "plain.jpg";
    testsupport::WriteFixtureJpeg(plain, {});
    auto fresh = Record(plain);
    fresh->SetRating(3);
    EXPECT_TRUE(ImportMetadata(fresh));
    EXPECT_EQ(fresh->Rating(), 0);
}

TEST_F(XmpMetadata, OnlyRegularJpegFilesAreWritten) {
    const std::string original = testsupport::ReadFile(mPhoto);
    const auto link = mHome.Root() / "link.jpg";
    std::filesystem::create_symlink(mPhoto, link);
    const auto text = mHome.Root() / "text.jpg";
    testsupport::WriteFile(text, "not a picture");
    const auto folder = mHome.Root() / "folder.jpg";
    std::filesystem::create_directory(folder);
    const auto png = mHome.Root() / "photo.png";
    std::filesystem::copy_file(mPhoto, png);

    for (const auto& path : {link, text, folder, png}) {
        EXPECT_FALSE(WriteMetadata(RatedRecord(path))) << path;
        EXPECT_TRUE(LoggedError("Could not write rating data to " + path.string() + "\\n")) << path;
    }
    EXPECT_EQ(testsupport::ReadFile(mPhoto), original); // the link's target is untouched
    EXPECT_EQ(testsupport::ReadFile(text), "not a picture");

    const int lines = static_cast<int>(AppLog::Lines().size());
    EXPECT_FALSE(WriteMetadata(RatedRecord(mHome.Root() / "missing.jpg")));
    EXPECT_FALSE(ImportMetadata(Record(mHome.Root() / "missing.jpg")));
    EXPECT_EQ(static_cast<int>(AppLog::Lines().size()), lines); // nothing to report
}

TEST_F(XmpMetadata, AbandonedUpdateLeavesTheFileAsItWas) {
    const std::string original = testsupport::ReadFile(mPhoto);
    const int filesBefore = FilesInHome();
    {
        XMPData xmp(mPhoto);
        xmp.Open();
        xmp.SetRating(5);
        EXPECT_EQ(FilesInHome(), filesBefore + 1); // the private copy
    }                                              // closed without saving
    EXPECT_EQ(testsupport::ReadFile(mPhoto), original);
    EXPECT_EQ(FilesInHome(), filesBefore);
}
