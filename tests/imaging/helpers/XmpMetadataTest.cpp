#include "core/log/AppLog.h"
#include "imaging/helpers/ColorProfiles.h"
#include "imaging/helpers/JPEGImporterMBS.h"
#include "imaging/helpers/JPEGSegments.h"
#include "imaging/helpers/XMPData.h"
#include "support/FileModes.h"
#include "support/RunProgram.h"
#include "support/SmallFileSystem.h"
#include "support/TempHome.h"
#include "support/XmpWrites.h"
#include "support/media/JpegFiles.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <exempi/xmp.h>
#include <exempi/xmpconsts.h>
#include <exempi/xmperrors.h>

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
        EXPECT_EQ(FilesInHome(), filesBefore); // nothing is written before the save
    }                                          // closed without saving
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

namespace {

// A packet of the given descriptions.
std::string Packet(const std::string& descriptions) {
    return "<?xpacket begin='\xEF\xBB\xBF' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
           "<x:xmpmeta xmlns:x='adobe:ns:meta/' x:xmptk='Camera XMP 2.1'>\n"
           "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>\n" +
           descriptions + "\n</rdf:RDF>\n</x:xmpmeta>\n" + std::string(200, ' ') + "\n<?xpacket end='w'?>";
}

// Every XMP property an outside reader finds in the file, each segment's, as "-Group:Tag=value"
// lines, list items set apart by '|'.
std::vector<std::string> ExiftoolXmp(const std::filesystem::path& photo) {
    const auto report =
        testsupport::RunProgram({"exiftool", "-args", "-a", "-G1", "-sep", "|", "-XMP:all", photo.string()});
    EXPECT_TRUE(report) << "exiftool (installed by scripts/install-deps) did not run";
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (report && at < report->size()) {
        const auto end = std::min(report->find('\n', at), report->size());
        lines.push_back(report->substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

} // namespace

// The toolkit's own file reading refuses a file for a damaged EXIF directory, outside the XMP; the
// record reads the packet as the import does and finds what other programs find there. A read that
// fails is an error, never a file without metadata.
TEST_F(XmpMetadata, ReadingFindsThePacketWhereTheToolkitsFileReadingRefusesTheFile) {
    testsupport::ExifFields exif;
    exif.orientation = 1;
    exif.dateTimeOriginal = "2024:06:01 14:00:00";
    exif.damagedInteropDirectory = true;
    testsupport::FixtureJpeg photo;
    photo.app1 = {testsupport::MakeExif(exif),
                  testsupport::MakeXmpApp1(Packet(
                      "<rdf:Description rdf:about='' xmlns:xmp='http://ns.adobe.com/xap/1.0/' "
                      "xmlns:dc='http://purl.org/dc/elements/1.1/' xmp:Rating='2'><dc:subject><rdf:Bag>"
                      "<rdf:li>Reception</rdf:li></rdf:Bag></dc:subject></rdf:Description>"))};
    testsupport::WriteFixtureJpeg(mPhoto, photo);

    XMPData xmp(mPhoto);
    xmp.ReadFile();
    EXPECT_EQ(xmp.Rating(), 2);
    EXPECT_EQ(xmp.KeyWords(), std::vector<std::string>{"Reception"});
    // The toolkit, started by the record's read, reading the file itself.
    XmpFilePtr file =
        xmp_files_open_new(mPhoto.c_str(), XmpOpenFileOptions(XMP_OPEN_READ | XMP_OPEN_ONLYXMP));
    ASSERT_TRUE(file);
    EXPECT_EQ(xmp_files_get_new_xmp(file), nullptr) << "the toolkit's file reading took the file";
    EXPECT_EQ(xmp_get_error(), XMPErr_BadTIFF);
    xmp_files_close(file, XMP_CLOSE_NOOPTION);
    xmp_files_free(file);
    const auto outside = ExiftoolXmp(mPhoto);
    EXPECT_NE(std::find(outside.begin(), outside.end(), "-XMP-xmp:Rating=2"), outside.end());
    EXPECT_NE(std::find(outside.begin(), outside.end(), "-XMP-dc:Subject=Reception"), outside.end());

    photo.app1[1] = testsupport::MakeXmpApp1("<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF");
    testsupport::WriteFixtureJpeg(mPhoto, photo);
    try {
        xmp.ReadFile();
        ADD_FAILURE() << "a packet that cannot be parsed read as " << xmp.Rating() << " stars";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "The XMP metadata of " + mPhoto.string() + " cannot be read: it is not well-formed XML");
    }
    testsupport::WriteFile(mPhoto, "not a photograph");
    EXPECT_THROW(xmp.ReadFile(), std::runtime_error);
}

// Packets as cameras and other programs write them, given a new rating and keyword: an outside
// reader finds every other property of every segment as it was, and the rating and keywords
// changed in each segment that holds them.
TEST_F(XmpMetadata, WritingKeepsEveryOtherPropertyAsAnOutsideReaderReadsIt) {
    constexpr const char* kTiff = "xmlns:tiff='http://ns.adobe.com/tiff/1.0/'";
    constexpr const char* kDc = "xmlns:dc='http://purl.org/dc/elements/1.1/'";
    constexpr const char* kXmp = "xmlns:xmp='http://ns.adobe.com/xap/1.0/'";
    struct Case {
        std::string name;
        std::vector<std::string> packets;  // one per XMP segment
        std::vector<std::string> subjects; // each segment's dc:subject after the write
    };
    const std::vector<Case> cases{
        {"legacy tiff: properties beside their dc: twins",
         {Packet(std::string("<rdf:Description rdf:about='' ") + kTiff +
                 ">\n  <tiff:Artist>Jane Doe</tiff:Artist>\n  <tiff:Copyright>(c) Jane Doe</tiff:Copyright>\n"
                 "  <tiff:ImageDescription>The first dance</tiff:ImageDescription>\n"
                 "  <tiff:Software>Camera 1.0</tiff:Software>\n  "
                 "<tiff:DateTime>2024-06-01T14:00:00</tiff:DateTime>\n"
                 " </rdf:Description>\n <rdf:Description rdf:about='' " +
                 kDc +
                 ">\n  <dc:creator><rdf:Seq><rdf:li>Jane Doe</rdf:li></rdf:Seq></dc:creator>\n"
                 "  <dc:rights><rdf:Alt><rdf:li xml:lang='x-default'>(c) Jane "
                 "Doe</rdf:li></rdf:Alt></dc:rights>\n"
                 "  <dc:description><rdf:Alt><rdf:li xml:lang='x-default'>The first dance</rdf:li></rdf:Alt>"
                 "</dc:description>\n </rdf:Description>")},
         {"Beach"}},
        {"exif: dates with sub-seconds and zones, an emptied derivation",
         {Packet(std::string("<rdf:Description rdf:about='' xmlns:exif='http://ns.adobe.com/exif/1.0/' "
                             "xmlns:xmpMM='http://ns.adobe.com/xap/1.0/mm/' ") +
                 kXmp + " " + kDc +
                 ">\n <exif:DateTimeDigitized>2024-06-01T14:00:00.25+02:00</exif:DateTimeDigitized>\n"
                 " <exif:DateTimeOriginal>2024-06-01T14:00:00.25+02:00</exif:DateTimeOriginal>\n"
                 " <xmp:CreateDate>2024-06-01T12:00:00Z</xmp:CreateDate>\n"
                 " <xmpMM:DerivedFrom>.</xmpMM:DerivedFrom>\n <xmp:Rating>2</xmp:Rating>\n"
                 " <dc:subject>\n  <rdf:Bag>\n   <rdf:li>Wedding</rdf:li>\n   <rdf:li>Family</rdf:li>\n"
                 "  </rdf:Bag>\n </dc:subject>\n</rdf:Description>")},
         {"Wedding|Beach"}},
        {"a rating and keywords as attributes and items of an editor's one description",
         {Packet(std::string("<rdf:Description rdf:about='' ") + kXmp + " " + kDc +
                 " xmlns:photoshop='http://ns.adobe.com/photoshop/1.0/' "
                 "xmlns:lr='http://ns.adobe.com/lightroom/1.0/' xmp:Rating='3' xmp:Label='Red' "
                 "photoshop:DateCreated='2024-06-01T14:00:00.25+02:00'>\n <dc:subject><rdf:Bag>"
                 "<rdf:li>beach</rdf:li><rdf:li>Tom &amp; Jerry</rdf:li></rdf:Bag></dc:subject>\n"
                 " <lr:hierarchicalSubject><rdf:Bag><rdf:li>People|Bride</rdf:li></rdf:Bag>"
                 "</lr:hierarchicalSubject>\n</rdf:Description>")},
         {"Tom & Jerry|Beach"}},
        {"one description for each namespace, the RDF namespace declared on the bag",
         {Packet("<rdf:Description rdf:about='uuid:faf5bdd5-ba3d-11da-ad31-d33d75182f1b' "
                 "xmlns:MicrosoftPhoto='http://ns.microsoft.com/photo/1.0/'><MicrosoftPhoto:Rating>50"
                 "</MicrosoftPhoto:Rating></rdf:Description><rdf:Description "
                 "rdf:about='uuid:faf5bdd5-ba3d-11da-ad31-d33d75182f1b' " +
                 std::string(kXmp) +
                 "><xmp:Rating>2</xmp:Rating></rdf:Description><rdf:Description "
                 "rdf:about='uuid:faf5bdd5-ba3d-11da-ad31-d33d75182f1b' " +
                 kDc +
                 "><dc:subject><rdf:Bag xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
                 "<rdf:li>Family</rdf:li></rdf:Bag></dc:subject></rdf:Description>")},
         {"Beach"}},
        {"the old prefix of the basic namespace, a description in one tag",
         {Packet("<rdf:Description rdf:about='' xmlns:xap='http://ns.adobe.com/xap/1.0/' "
                 "xap:CreatorTool='Scanner 2.0' xap:ModifyDate='2009-01-01T00:00:00+01:00'/>")},
         {"Beach"}},
        {"two XMP segments",
         {Packet(std::string("<rdf:Description rdf:about='' ") + kXmp + " " + kDc +
                 " xmp:Rating='2' xmp:Label='Red'><dc:subject><rdf:Bag><rdf:li>Family</rdf:li>"
                 "<rdf:li>Dusk</rdf:li></rdf:Bag></dc:subject></rdf:Description>"),
          Packet(std::string(
                     "<rdf:Description rdf:about='' xmlns:photoshop='http://ns.adobe.com/photoshop/1.0/' ") +
                 kXmp + " " + kDc +
                 " photoshop:City='Bern' xmp:Rating='5'><dc:subject><rdf:Bag><rdf:li>Reception</rdf:li>"
                 "</rdf:Bag></dc:subject></rdf:Description>")},
         {"Dusk|Beach", "Reception|Beach"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ExifFields exif;
        exif.orientation = 6;
        exif.dateTimeOriginal = "2024:06:01 14:00:00";
        exif.subSecTimeOriginal = "25";
        exif.offsetTimeOriginal = "+02:00";
        testsupport::FixtureJpeg photo;
        photo.width = 64;
        photo.height = 48;
        photo.icc = AdobeRGBProfile();
        photo.app1 = {testsupport::MakeExif(exif)};
        for (const auto& packet : c.packets)
            photo.app1.push_back(testsupport::MakeXmpApp1(packet));
        testsupport::WriteFixtureJpeg(mPhoto, photo);
        const auto isXmp = [](const testsupport::JpegPart& part) {
            return part.marker == 0xE1 && part.bytes.compare(4, 28, "http://ns.adobe.com/xap/1.0/") == 0;
        };
        auto keptParts = testsupport::JpegParts(testsupport::ReadFile(mPhoto));
        std::erase_if(keptParts, isXmp);
        const auto before = ExiftoolXmp(mPhoto);

        XMPData xmp(mPhoto);
        xmp.Open();
        xmp.SetRating(4);
        xmp.WriteKeywords({"Beach"}, {"Beach", "Family"});
        xmp.Save();

        // The rating and the keywords as written, wherever they stood; all else as it was.
        std::vector<std::string> expected;
        std::size_t subjects = 0;
        bool rated = false;
        for (const auto& line : before) {
            if (line.starts_with("-XMP-xmp:Rating=")) {
                expected.push_back("-XMP-xmp:Rating=4");
                rated = true;
            } else if (line.starts_with("-XMP-dc:Subject=")) {
                expected.push_back("-XMP-dc:Subject=" + c.subjects.at(subjects++));
            } else {
                expected.push_back(line);
            }
        }
        if (!rated)
            expected.push_back("-XMP-xmp:Rating=4");
        if (subjects == 0)
            expected.push_back("-XMP-dc:Subject=" + c.subjects.at(subjects++));
        EXPECT_EQ(subjects, c.subjects.size());
        auto after = ExiftoolXmp(mPhoto);
        std::sort(expected.begin(), expected.end());
        std::sort(after.begin(), after.end());
        EXPECT_EQ(after, expected);
        auto parts = testsupport::JpegParts(testsupport::ReadFile(mPhoto));
        EXPECT_EQ(std::count_if(parts.begin(), parts.end(), isXmp), static_cast<long>(c.packets.size()));
        std::erase_if(parts, isXmp);
        EXPECT_EQ(parts, keptParts);
        XMPData check(mPhoto);
        check.ReadFile();
        EXPECT_EQ(check.Rating(), 4);
    }
}

// Inside the packet only the changed properties' bytes change: a value where it stands, an item
// taken out with its line, new items and properties written as their neighbours are.
TEST_F(XmpMetadata, OnlyTheBytesOfTheChangedPropertiesChange) {
    const std::string xmpNs = "'http://ns.adobe.com/xap/1.0/'";
    const std::string dcNs = "'http://purl.org/dc/elements/1.1/'";
    struct Case {
        std::string descriptions;
        std::vector<std::string> keywords;
        std::string written;
    };
    const std::vector<Case> cases{
        {"<rdf:Description rdf:about='' xmlns:xmp=" + xmpNs + " xmlns:dc=" + dcNs +
             " xmp:Rating='2'>\n <dc:subject>\n  <rdf:Bag>\n   <rdf:li>Family</rdf:li>\n"
             "   <rdf:li>Dusk</rdf:li>\n  </rdf:Bag>\n </dc:subject>\n</rdf:Description>",
         {"Beach"},
         "<rdf:Description rdf:about='' xmlns:xmp=" + xmpNs + " xmlns:dc=" + dcNs +
             " xmp:Rating='4'>\n <dc:subject>\n  <rdf:Bag>\n   <rdf:li>Dusk</rdf:li>\n"
             "   <rdf:li>Beach</rdf:li>\n  </rdf:Bag>\n </dc:subject>\n</rdf:Description>"},
        {"<rdf:Description rdf:about='' xmlns:tiff='http://ns.adobe.com/tiff/1.0/' tiff:Artist='Jane'/>"
         "<rdf:Description rdf:about='' xmlns:xmp=" +
             xmpNs + ">\n <xmp:Rating>2</xmp:Rating>\n</rdf:Description>",
         {"Beach"},
         "<rdf:Description rdf:about='' xmlns:tiff='http://ns.adobe.com/tiff/1.0/' tiff:Artist='Jane'>\n"
         "<dc:subject xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><rdf:Bag><rdf:li>Beach</rdf:li></rdf:Bag>"
         "</dc:subject>\n</rdf:Description><rdf:Description rdf:about='' xmlns:xmp=" +
             xmpNs + ">\n <xmp:Rating>4</xmp:Rating>\n</rdf:Description>"},
        {"<rdf:Description rdf:about='' xmlns:xap=" + xmpNs + " xmlns:dc=" + dcNs +
             " xap:CreatorTool='Scanner'><dc:subject><rdf:Bag/></dc:subject></rdf:Description>",
         {"Beach"},
         "<rdf:Description rdf:about='' xmlns:xap=" + xmpNs + " xmlns:dc=" + dcNs +
             " xap:CreatorTool='Scanner'><dc:subject><rdf:Bag><rdf:li>Beach</rdf:li></rdf:Bag></dc:subject>"
             "<xap:Rating>4</xap:Rating></rdf:Description>"},
        {"<rdf:Description rdf:about='' xmlns:dc=" + dcNs +
             "><dc:subject><rdf:Seq><rdf:li>Tom &amp; "
             "Jerry</rdf:li></rdf:Seq></dc:subject></rdf:Description>",
         {"Bride & <Groom>"},
         "<rdf:Description rdf:about='' xmlns:dc=" + dcNs +
             "><dc:subject><rdf:Seq><rdf:li>Tom &amp; Jerry</rdf:li><rdf:li>Bride &amp; "
             "&lt;Groom&gt;</rdf:li>"
             "</rdf:Seq></dc:subject><xmp:Rating xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">4</xmp:Rating>"
             "</rdf:Description>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.descriptions);
        testsupport::FixtureJpeg photo;
        photo.app1 = {testsupport::MakeXmpApp1(Packet(c.descriptions))};
        testsupport::WriteFixtureJpeg(mPhoto, photo);
        XMPData xmp(mPhoto);
        xmp.Open();
        xmp.SetRating(4);
        xmp.WriteKeywords(c.keywords, {"Beach", "Family"});
        xmp.Save();
        const auto header = ReadJPEGHeader(mPhoto);
        ASSERT_TRUE(header);
        EXPECT_EQ(header->XMPData, Packet(c.written));
    }
    // Nothing changed: nothing is rewritten.
    const std::string unchanged = testsupport::ReadFile(mPhoto);
    XMPData again(mPhoto);
    again.Open();
    again.SetRating(4);
    again.WriteKeywords({"Bride & <Groom>"}, {"Beach", "Family"});
    again.Save();
    EXPECT_EQ(testsupport::ReadFile(mPhoto), unchanged);
}

// Packets the toolkit refuses, and one it reads but that cannot be changed without rewriting the
// rest, are not written, and the reason names the file; the file stays as it was.
TEST_F(XmpMetadata, PacketsThatCannotBeChangedInPlaceAreLeftAsTheyWereAndSayWhy) {
    const std::string xmpNs = "xmlns:xmp='http://ns.adobe.com/xap/1.0/'";
    const std::string unreadable = "The XMP metadata of " + mPhoto.string() + " cannot be read: ";
    const std::string duplicate = "it holds a property twice, or a property in a form XMP does not allow";
    const std::vector<std::pair<std::string, std::string>> cases{
        {"<rdf:Description rdf:about='' " + xmpNs +
             " xmp:Rating='2'><xmp:Rating>3</xmp:Rating></rdf:Description>",
         unreadable + duplicate},
        {"<rdf:Description rdf:about='' " + xmpNs +
             "><xmp:Label>a</xmp:Label></rdf:Description>"
             "<rdf:Description rdf:about='' " +
             xmpNs + "><xmp:Label>b</xmp:Label></rdf:Description>",
         unreadable + duplicate},
        {"<rdf:Description rdf:about='' " + xmpNs + "><rdf:li>x</rdf:li></rdf:Description>",
         unreadable + "it holds an element where XMP allows none"},
        // A rating with a qualifier, which a new value would keep without its meaning.
        {"<rdf:Description rdf:about='' " + xmpNs +
             "><xmp:Rating xml:lang='x-default'>2</xmp:Rating>"
             "</rdf:Description>",
         "The rating and keywords cannot be written into " + mPhoto.string() +
             ": its XMP metadata is laid out in a way that cannot be changed without rewriting its other "
             "properties"},
        {"", "The rating and keywords cannot be written into " + mPhoto.string() +
                 ": its XMP metadata is spread over 40 segments, far more than a camera or an editor writes"},
    };
    for (const auto& [descriptions, reason] : cases) {
        SCOPED_TRACE(descriptions);
        testsupport::FixtureJpeg photo;
        photo.app1 = {testsupport::MakeXmpApp1(Packet(descriptions))};
        if (descriptions.empty())
            // A crafted file of many XMP segments: refused at once, before any is parsed.
            photo.app1.assign(40, testsupport::MakeXmpApp1(Packet("<rdf:Description rdf:about='' " + xmpNs +
                                                                  " xmp:Rating='2'/>")));
        testsupport::WriteFixtureJpeg(mPhoto, photo);
        const std::string before = testsupport::ReadFile(mPhoto);
        const int files = FilesInHome();
        try {
            XMPData xmp(mPhoto);
            xmp.Open();
            xmp.SetRating(4);
            xmp.Save();
            ADD_FAILURE() << "written";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), reason);
        }
        EXPECT_EQ(testsupport::ReadFile(mPhoto), before);
        EXPECT_EQ(FilesInHome(), files);
    }
}

// The write goes into the photograph itself: the same file, with its owner, mode, extended
// attributes and links, and nothing left beside it.
TEST_F(XmpMetadata, AWriteKeepsThePhotographTheSameFile) {
    ::chmod(mPhoto.c_str(), 0640);
    const auto link = mHome.Root() / "linked.jpg";
    std::filesystem::create_hard_link(mPhoto, link);
    const bool attributes = ::setxattr(mPhoto.c_str(), "user.client", "Smith", 5, 0) == 0;
    struct stat before {};
    ASSERT_EQ(::stat(mPhoto.c_str(), &before), 0);
    const int files = FilesInHome();

    XMPData xmp(mPhoto);
    xmp.Open();
    xmp.SetRating(4);
    xmp.AddKeyword("Ceremony");
    xmp.Save();

    struct stat after {};
    ASSERT_EQ(::stat(mPhoto.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the photograph was replaced by another file";
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(after.st_nlink, 2u);
    if (attributes) {
        char value[16] = {};
        EXPECT_EQ(::getxattr(mPhoto.c_str(), "user.client", value, sizeof value), 5);
        EXPECT_STREQ(value, "Smith");
    }
    XMPData linked(link);
    linked.ReadFile();
    EXPECT_EQ(linked.Rating(), 4) << "the second link still shows the old bytes";
    EXPECT_EQ(FilesInHome(), files);
}

// A photograph nobody may write is refused, named, and left as it was.
TEST_F(XmpMetadata, AReadOnlyPhotographIsRefusedByNameAndLeftAsItWas) {
    ::chmod(mPhoto.c_str(), 0444);
    const auto original = testsupport::ReadFile(mPhoto);
    XMPData xmp(mPhoto);
    try {
        xmp.Open();
        xmp.SetRating(3);
        xmp.Save();
        ADD_FAILURE() << "a read-only photograph was written";
    } catch (const std::runtime_error& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(mPhoto.string()), std::string::npos) << message;
        EXPECT_NE(message.find("read-only"), std::string::npos) << message;
    }
    EXPECT_TRUE(testsupport::ReadFile(mPhoto) == original);
    ::chmod(mPhoto.c_str(), 0644);
}

// Another user's photograph in a folder anybody may write (a studio's shared folder): one that only
// its owner may write is refused saying whose it is, and left as it was; one every photographer
// of the studio may write is written as any other, staying its owner's file with its mode.
TEST_F(XmpMetadata, AnotherUsersPhotographIsWrittenOnlyWhenItsModeLetsEveryoneWriteIt) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "another user's file can be made only by root";
    std::string pattern = (std::filesystem::temp_directory_path() / "orvix-shared-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path shared = pattern;
    ::chmod(shared.c_str(), 01777);
    for (const mode_t mode : {0644, 0666}) {
        SCOPED_TRACE(mode);
        const auto photo = shared / ("IMG_" + std::to_string(mode) + ".JPG");
        std::filesystem::copy_file(mPhoto, photo);
        ::chmod(photo.c_str(), mode);
        const auto original = testsupport::ReadFile(photo);
        int toParent[2];
        ASSERT_EQ(::pipe(toParent), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(toParent[0]);
            std::string message = "written";
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) {
                message = "cannot become another user";
            } else {
                // The other photographer's own home, with the program's own data in it.
                testsupport::TempHome own;
                try {
                    XMPData xmp(photo);
                    xmp.Open();
                    xmp.SetRating(2);
                    xmp.Save();
                } catch (const std::runtime_error& e) {
                    message = e.what();
                }
            }
            static_cast<void>(::write(toParent[1], message.data(), message.size()));
            std::_Exit(0);
        }
        ::close(toParent[1]);
        std::string message;
        char buffer[512];
        for (ssize_t n; (n = ::read(toParent[0], buffer, sizeof buffer)) > 0;)
            message.append(buffer, static_cast<std::size_t>(n));
        ::close(toParent[0]);
        ::waitpid(child, nullptr, 0);
        struct stat info {};
        ASSERT_EQ(::stat(photo.c_str(), &info), 0);
        EXPECT_EQ(info.st_uid, 0u);
        EXPECT_EQ(info.st_mode & 07777, mode);
        XMPData check(photo);
        check.ReadFile();
        if (mode == 0644) {
            EXPECT_NE(message.find(photo.string()), std::string::npos) << message;
            EXPECT_NE(message.find("the photograph belongs to another user"), std::string::npos) << message;
            EXPECT_TRUE(testsupport::ReadFile(photo) == original);
        } else {
            EXPECT_EQ(message, "written");
            EXPECT_EQ(check.Rating(), 2);
        }
    }
    std::filesystem::remove_all(shared);
}

// A write killed at any point leaves the photograph whole: either as it was or as written, once
// the next start has put back what a cut-short write kept; nothing stays beside it, and nothing
// of the journal stays in flight.
TEST_F(XmpMetadata, AWriteKilledAtAnyPointLeavesThePhotographWhole) {
    const auto original = testsupport::ReadFile(mPhoto);
    const auto scan = [](const std::string& bytes) { return bytes.substr(bytes.find("\xFF\xDA")); };
    const int files = FilesInHome();
    int cut = 0;
    for (int delay = 0; delay < 4000; delay += 97) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int rating = 1;; rating = rating % 5 + 1) {
                XMPData xmp(mPhoto);
                xmp.Open();
                xmp.SetRating(rating);
                xmp.AddKeyword("Keyword " + std::to_string(rating));
                xmp.Save();
            }
        }
        ::usleep(static_cast<useconds_t>(delay));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        cut += XMPData::RecoverInterruptedWrites();
        SCOPED_TRACE("killed after " + std::to_string(delay) + " us");
        const auto now = testsupport::ReadFile(mPhoto);
        ASSERT_EQ(scan(now), scan(original)) << "the picture's data changed";
        XMPData read(mPhoto);
        ASSERT_NO_THROW(read.ReadFile());
        EXPECT_EQ(FilesInHome(), files) << "something was left beside the photograph";
        EXPECT_EQ(testsupport::WritesInFlight(), 0);
    }
    std::printf("%d of the kills cut a write short and were put back\n", cut);
}

// A disk too full for the write refuses it naming the photograph (not a file of its own), and
// leaves the photograph as it was.
TEST_F(XmpMetadata, AFullDiskRefusesTheWriteNamingThePhotograph) {
    const auto folder = mHome.Root() / "Card";
    std::filesystem::create_directories(folder);
    std::string refusal;
    const auto disk = testsupport::SmallFileSystem::Mount(folder, 1 << 20, refusal);
    if (!disk)
        GTEST_SKIP() << "cannot mount a small disk here: " << refusal;
    const auto photo = folder / "IMG_0001.JPG";
    std::filesystem::copy_file(mPhoto, photo);
    disk->Fill(folder / "filler", 0);
    const auto original = testsupport::ReadFile(photo);
    XMPData xmp(photo);
    try {
        xmp.Open();
        xmp.SetRating(5);
        for (int i = 0; i < 50; ++i)
            xmp.AddKeyword("A keyword long enough to grow the packet past its padding " + std::to_string(i));
        xmp.Save();
        ADD_FAILURE() << "written on a full disk";
    } catch (const std::runtime_error& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(photo.string()), std::string::npos) << message;
        EXPECT_NE(message.find("the disk is full"), std::string::npos) << message;
        EXPECT_EQ(message.find(".xmp-"), std::string::npos) << message;
    }
    EXPECT_TRUE(testsupport::ReadFile(photo) == original);
    EXPECT_EQ(testsupport::WritesInFlight(), 0);
}

// A packet nested far deeper than any camera or editor writes (a crafted caller could hand one
// over) is refused as unreadable instead of exhausting the stack, however small it is.
TEST_F(XmpMetadata, APacketNestedBeyondReasonIsRefusedAsUnreadable) {
    constexpr int kLevels = 1'500;
    std::string packet = "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
                         "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"><rdf:Description "
                         "rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:subject>";
    for (int i = 0; i < kLevels; ++i)
        packet += "<rdf:Bag><rdf:li>";
    for (int i = 0; i < kLevels; ++i)
        packet += "</rdf:li></rdf:Bag>";
    packet += "</dc:subject></rdf:Description></rdf:RDF></x:xmpmeta>";
    XMPData xmp(mPhoto);
    try {
        xmp.ReadPacket(packet);
        ADD_FAILURE() << "a packet nested 1,500 deep was read";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("nested deeper than any camera or editor writes"),
                  std::string::npos)
            << e.what();
    }
    // A camera's packet, a few levels deep, still reads.
    xmp.ReadPacket(
        "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
        "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"><rdf:Description rdf:about=\"\" "
        "xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" xmp:Rating=\"3\"/></rdf:RDF></x:xmpmeta>");
    EXPECT_EQ(xmp.Rating(), 3);
}

// A packet larger than an XMP segment of a JPEG file can hold (a reader of outside input is
// handed whatever it is handed: 4 million keywords took 22 s and 2.7 GB to read) is refused as
// unreadable before it is parsed; the largest a segment holds still reads.
TEST_F(XmpMetadata, APacketLargerThanASegmentHoldsIsRefusedAsUnreadable) {
    const auto keywords = [](std::size_t bytes) {
        std::string packet =
            "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
            "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"><rdf:Description "
            "rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:subject><rdf:Bag>";
        const std::string end = "</rdf:Bag></dc:subject></rdf:Description></rdf:RDF></x:xmpmeta>";
        while (packet.size() + end.size() + 20 <= bytes)
            packet += "<rdf:li>k</rdf:li>";
        packet.append(bytes - packet.size() - end.size(), ' ');
        return packet + end;
    };
    constexpr std::size_t kLargest = 0xFFFF - 2 - 29;
    XMPData xmp(mPhoto);
    xmp.ReadPacket(keywords(kLargest));
    EXPECT_GT(xmp.KeyWords().size(), 3000u);
    for (const std::size_t size : {kLargest + 1, std::size_t(8) << 20}) {
        SCOPED_TRACE(size);
        try {
            xmp.ReadPacket(keywords(size));
            ADD_FAILURE() << "a packet no JPEG segment holds was read";
        } catch (const std::runtime_error& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("cannot be read"), std::string::npos) << message;
            EXPECT_NE(message.find("larger than a JPEG file's XMP segment can hold"), std::string::npos)
                << message;
        }
    }
}

// A photograph that may be written in a folder that may not (locked, as a card can be): the write
// keeps nothing beside the photograph, so it is written all the same, and the folder holds what
// it held.
TEST_F(XmpMetadata, APhotographInAFolderThatCannotBeWrittenIsWrittenAllTheSame) {
    const auto folder = mHome.Root() / "Locked card";
    std::filesystem::create_directories(folder);
    const auto photo = folder / "IMG_0001.JPG";
    std::filesystem::copy_file(mPhoto, photo);
    const testsupport::ScopedImmutable locked(folder);
    if (!locked.Held())
        GTEST_SKIP() << "the file system here cannot lock a folder";
    XMPData xmp(photo);
    xmp.Open();
    xmp.SetRating(4);
    xmp.Save();
    XMPData read(photo);
    read.ReadFile();
    EXPECT_EQ(read.Rating(), 4);
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++entries;
    EXPECT_EQ(entries, 1);
}
