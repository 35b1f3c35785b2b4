#include "core/log/AppLog.h"
#include "imaging/helpers/ColorProfiles.h"
#include "imaging/helpers/JPEGImporterMBS.h"
#include "imaging/helpers/JPEGSegments.h"
#include "imaging/helpers/XMPData.h"
#include "support/RunProgram.h"
#include "support/TempHome.h"
#include "support/media/JpegFiles.h"

#include <gtest/gtest.h>

#include <exempi/xmp.h>
#include <exempi/xmpconsts.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

using namespace ImageHelper;

namespace {

class XmpMetadata : public ::testing::Test {
protected:
    XmpMetadata() {
        mPhoto = mHome.Root() / "photo.jpg";
        testsupport::FixtureJpeg photo;
        photo.width = 64;
        photo.height = 48;
        testsupport::WriteFixtureJpeg(mPhoto, photo);
    }

    int FilesInHome() const {
        int n = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(mHome.Root()))
            ++n;
        return n;
    }

    testsupport::TempHome mHome;
    std::filesystem::path mPhoto;
    // The keyword catalogue's names.
    const std::vector<std::string> mCatalogue{"Beach", "Family", "Sunset"};
};

} // namespace

TEST_F(XmpMetadata, WrittenRatingAndKeywordsReadBackEverywhere) {
    const int filesBefore = FilesInHome();
    {
        XMPData xmp(mPhoto);
        xmp.Open();
        xmp.SetRating(4);
        xmp.WriteKeywords({"Beach", "Sunset"}, mCatalogue);
        xmp.Save();
    }
    EXPECT_EQ(FilesInHome(), filesBefore); // no temporary file left behind

    XMPData ours(mPhoto);
    ours.ReadFile();
    EXPECT_EQ(ours.Rating(), 4);
    EXPECT_EQ(ours.KeyWords(), (std::vector<std::string>{"Beach", "Sunset"}));
    EXPECT_TRUE(ours.HierachicalKeyWords().empty()); // never written by the program
    ours.Close();                                    // after ReadFile it has nothing to close

    // The packet as the file's bytes hold it reads the same without the file.
    const auto header = ReadJPEGHeader(mPhoto);
    ASSERT_TRUE(header);
    XMPData packet(mHome.Root() / "elsewhere.jpg");
    packet.ReadPacket(header->XMPData);
    EXPECT_EQ(packet.Rating(), 4);
    EXPECT_EQ(packet.KeyWords(), ours.KeyWords());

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

    const auto report = testsupport::RunProgram(
        {"exiftool", "-s", "-s", "-s", "-XMP:Rating", "-XMP:Subject", mPhoto.string()});
    ASSERT_TRUE(report) << "exiftool (installed by scripts/install-deps) did not run";
    EXPECT_EQ(*report, "4\nBeach, Sunset\n");
}

// The label and the hierarchical keywords, which the program itself never writes, round-trip as
// the rating and the keywords do; a hierarchical path is kept as one text.
TEST_F(XmpMetadata, LabelAndHierarchicalKeywordsReadBackByTheToolkitAndExiftool) {
    {
        XMPData xmp(mPhoto);
        xmp.Open();
        xmp.SetRating(0);
        xmp.SetLabel("Red");
        xmp.WriteKeywords({"Beach", "Ceremony"}, mCatalogue);
        xmp.AddHierarchicalKeyword("People|Bride");
        xmp.AddHierarchicalKeyword("Places|Beach");
        xmp.Save();
    }
    XMPData ours(mPhoto);
    ours.ReadFile();
    EXPECT_EQ(ours.Rating(), 0);
    EXPECT_EQ(ours.Label(), "Red");
    EXPECT_EQ(ours.KeyWords(), (std::vector<std::string>{"Beach", "Ceremony"}));
    EXPECT_EQ(ours.HierachicalKeyWords(), (std::vector<std::string>{"People|Bride", "Places|Beach"}));

    XmpFilePtr file = xmp_files_open_new(mPhoto.c_str(), XMP_OPEN_READ);
    ASSERT_TRUE(file);
    XmpPtr xmp = xmp_files_get_new_xmp(file);
    ASSERT_TRUE(xmp);
    XmpStringPtr value = xmp_string_new();
    ASSERT_TRUE(xmp_get_property(xmp, NS_XAP, "Label", value, nullptr));
    EXPECT_STREQ(xmp_string_cstr(value), "Red");
    ASSERT_TRUE(xmp_get_property(xmp, NS_XAP, "Rating", value, nullptr));
    EXPECT_STREQ(xmp_string_cstr(value), "0"); // a rating of 0 is written, not removed
    ASSERT_TRUE(xmp_get_array_item(xmp, NS_LIGHTROOM, "hierarchicalSubject", 2, value, nullptr));
    EXPECT_STREQ(xmp_string_cstr(value), "Places|Beach");
    xmp_string_free(value);
    xmp_free(xmp);
    xmp_files_close(file, XMP_CLOSE_NOOPTION);
    xmp_files_free(file);

    const auto report =
        testsupport::RunProgram({"exiftool", "-s", "-s", "-s", "-sep", ";", "-XMP:Rating", "-XMP:Label",
                                 "-XMP:Subject", "-XMP:HierarchicalSubject", mPhoto.string()});
    ASSERT_TRUE(report) << "exiftool (installed by scripts/install-deps) did not run";
    EXPECT_EQ(*report, "0\nRed\nBeach;Ceremony\nPeople|Bride;Places|Beach\n");
}

// A rating another program wrote as something other than a whole number counts as no rating;
// the keywords of the packet are read all the same, from the file and from the packet alone.
TEST_F(XmpMetadata, ANonIntegerRatingReadsAsMissingAndTheKeywordsStillRead) {
    const std::string packet =
        "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF "
        "xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
        "<rdf:Description rdf:about='' xmlns:xmp='http://ns.adobe.com/xap/1.0/' "
        "xmlns:dc='http://purl.org/dc/elements/1.1/' xmp:Rating='four'><dc:subject><rdf:Bag>"
        "<rdf:li>Wedding</rdf:li><rdf:li>Beach</rdf:li></rdf:Bag></dc:subject></rdf:Description></rdf:RDF>"
        "</x:xmpmeta>";
    testsupport::FixtureJpeg photo;
    photo.app1.push_back(std::string(kXmpHeader) + packet);
    testsupport::WriteFixtureJpeg(mPhoto, photo);
    const std::vector<std::string> keywords{"Wedding", "Beach"};

    XMPData fromPacket(mPhoto);
    fromPacket.ReadPacket(packet);
    EXPECT_EQ(fromPacket.Rating(), 0);
    EXPECT_EQ(fromPacket.KeyWords(), keywords);
    XMPData fromFile(mPhoto);
    fromFile.ReadFile();
    EXPECT_EQ(fromFile.Rating(), 0);
    EXPECT_EQ(fromFile.KeyWords(), keywords);
    // Writing a rating replaces the unreadable one.
    XMPData update(mPhoto);
    update.Open();
    EXPECT_EQ(update.KeyWords(), keywords);
    update.SetRating(3);
    update.Save();
    fromFile.ReadFile();
    EXPECT_EQ(fromFile.Rating(), 3);
    EXPECT_EQ(fromFile.KeyWords(), keywords);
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
        // A catalogue keyword the image no longer has goes however often and however spelt.
        {{"Family", "Dusk", "family", "FAMILY"}, {}, {"Dusk"}},
        // A catalogue keyword the image has is written once, as the catalogue spells it.
        {{"beach", "BEACH"}, {"Beach"}, {"Beach"}},
        // Each name once, whatever its spelling, also beside the file's own keywords.
        {{"rings"}, {"Rings", "Beach", "RINGS", "beach"}, {"rings", "Beach"}},
        {{}, {"Rings", "Rings"}, {"Rings"}},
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
        xmp.WriteKeywords(c.image, mCatalogue);
        xmp.Save();
        XMPData check(mPhoto);
        check.ReadFile();
        EXPECT_EQ(check.KeyWords(), c.result) << testing::PrintToString(c.inFile);
        EXPECT_TRUE(check.HierachicalKeyWords().empty());
    }
}

// An empty packet (a file without XMP) has no rating and no keywords; one that cannot be parsed
// is an error.
TEST_F(XmpMetadata, PacketsReadWithoutTheFile) {
    XMPData xmp(mPhoto);
    xmp.ReadPacket("<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF "
                   "xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'><rdf:Description "
                   "xmlns:xmp='http://ns.adobe.com/xap/1.0/' xmp:Rating='2'/></rdf:RDF></x:xmpmeta>");
    EXPECT_EQ(xmp.Rating(), 2);
    xmp.ReadPacket("");
    EXPECT_EQ(xmp.Rating(), 0);
    EXPECT_TRUE(xmp.KeyWords().empty());
    EXPECT_THROW(xmp.ReadPacket("<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF"), std::runtime_error);
}

// The photographer's file changes in its XMP alone: EXIF (dates on the whole minute and at
// midnight among it), IPTC, the colour profile and the pixels stay byte for byte, whether the
// file had a packet to replace or gets its first. The packet keeps what other programs wrote.
TEST_F(XmpMetadata, WritingChangesTheXmpSegmentAlone) {
    ASSERT_TRUE(testsupport::RunProgram({"exiftool", "-ver"}))
        << "exiftool (installed by scripts/install-deps)";
    for (const bool withXmp : {true, false}) {
        SCOPED_TRACE(withXmp ? "with a packet" : "without a packet");
        testsupport::FixtureJpeg photo;
        photo.width = 64;
        photo.height = 48;
        photo.icc = AdobeRGBProfile();
        testsupport::WriteFixtureJpeg(mPhoto, photo);
        std::vector<std::string> tags{"exiftool",
                                      "-q",
                                      "-overwrite_original",
                                      "-EXIF:DateTimeOriginal=2024:06:01 14:00:00",
                                      "-EXIF:CreateDate=2024:06:01 00:00:00",
                                      "-EXIF:Model=Camera",
                                      "-IPTC:Keywords=Ceremony",
                                      "-IPTC:By-line=Photographer"};
        if (withXmp)
            tags.insert(tags.end(), {"-XMP-dc:Subject=Wedding", "-XMP-dc:Subject=Beach",
                                     "-XMP-lr:HierarchicalSubject=People|Bride", "-XMP-xmp:Rating=2"});
        tags.push_back(mPhoto.string());
        ASSERT_TRUE(testsupport::RunProgram(tags));
        const auto before = testsupport::JpegParts(testsupport::ReadFile(mPhoto));

        XMPData xmp(mPhoto);
        xmp.Open();
        EXPECT_EQ(xmp.HierachicalKeyWords(),
                  withXmp ? std::vector<std::string>{"People|Bride"} : std::vector<std::string>{});
        xmp.SetRating(4);
        xmp.WriteKeywords({"Beach", "Sunset"}, mCatalogue);
        xmp.Save();

        // Every part but the XMP segment is as it was, in the same order.
        const auto isXmp = [](const testsupport::JpegPart& part) {
            return part.marker == 0xE1 && part.bytes.compare(4, 28, "http://ns.adobe.com/xap/1.0/") == 0;
        };
        auto after = testsupport::JpegParts(testsupport::ReadFile(mPhoto));
        auto kept = before;
        std::erase_if(kept, isXmp);
        ASSERT_EQ(std::count_if(after.begin(), after.end(), isXmp), 1);
        std::erase_if(after, isXmp);
        EXPECT_EQ(after, kept);

        const auto report = testsupport::RunProgram(
            {"exiftool", "-s", "-s", "-s", "-EXIF:DateTimeOriginal", "-EXIF:CreateDate", "-IPTC:Keywords",
             "-XMP:Rating", "-XMP:Subject", "-XMP:HierarchicalSubject", mPhoto.string()});
        ASSERT_TRUE(report);
        EXPECT_EQ(*report, std::string("2024:06:01 14:00:00\n2024:06:01 00:00:00\nCeremony\n4\n") +
                               (withXmp ? "Wedding, Beach, Sunset\nPeople|Bride\n" : "Beach, Sunset\n"));
        XMPData check(mPhoto);
        check.ReadFile();
        EXPECT_EQ(check.Rating(), 4);
        EXPECT_EQ(check.HierachicalKeyWords(),
                  withXmp ? std::vector<std::string>{"People|Bride"} : std::vector<std::string>{});
    }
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

// Two records updating one file take turns: the second opens once the first has saved, so it
// starts from the first one's changes and neither is lost.
TEST_F(XmpMetadata, OneWriterAtATimePerFile) {
    XMPData first(mPhoto);
    first.Open();
    first.SetRating(2);
    first.AddKeyword("First");
    std::atomic<bool> secondOpened = false;
    std::thread second([&] {
        XMPData xmp(mPhoto);
        xmp.Open();
        secondOpened = true;
        xmp.AddKeyword("Second");
        xmp.Save();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(secondOpened) << "the second writer did not wait";
    first.Save();
    second.join();
    // A reader never waits.
    XMPData check(mPhoto);
    check.ReadFile();
    EXPECT_EQ(check.Rating(), 2);
    EXPECT_EQ(check.KeyWords(), (std::vector<std::string>{"First", "Second"}));
    // A failed open lets the next writer in.
    const auto missing = mHome.Root() / "missing.jpg";
    XMPData gone(missing);
    EXPECT_THROW(gone.Open(), std::runtime_error);
    testsupport::WriteFixtureJpeg(missing, {});
    XMPData again(missing);
    again.Open();
    again.Close();
}

// Only regular JPEG files are written; what is refused stays as it was.
TEST_F(XmpMetadata, OnlyRegularJpegFilesAreOpenedForUpdate) {
    const auto link = mHome.Root() / "link.jpg";
    std::filesystem::create_symlink(mPhoto, link);
    const auto png = mHome.Root() / "photo.png";
    std::filesystem::copy_file(mPhoto, png);
    const auto text = mHome.Root() / "notes.jpg";
    testsupport::WriteFile(text, "not a photograph");
    const auto folder = mHome.Root() / "folder.jpg";
    std::filesystem::create_directory(folder);
    const std::string before = testsupport::ReadFile(mPhoto);
    for (const auto& path : {link, png, text, folder}) {
        XMPData xmp(path);
        EXPECT_THROW(xmp.Open(), std::runtime_error) << path;
    }
    EXPECT_EQ(testsupport::ReadFile(mPhoto), before);
    EXPECT_EQ(testsupport::ReadFile(text), "not a photograph");
    // A record never opened writes nothing.
    XMPData never(mPhoto);
    EXPECT_THROW(never.SetRating(1), std::runtime_error);
    EXPECT_THROW(never.Save(), std::runtime_error);
}
