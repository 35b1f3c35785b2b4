// Writes the seed inputs of every fuzz target into <folder>/<target>/: small files of the kinds
// each reader meets (JPEG files with and without metadata, colour profiles, service replies,
// order manifests, a user-data backup, project files), made here rather than taken from anywhere.
#include "FuzzProjects.h"
#include "FuzzSupport.h"
#include "model/page/PageWrite.h"

#include "album/model/Album.h"
#include "album/model/AlbumModelRegistration.h"
#include "album/model/AlbumPage.h"
#include "core/events/EventManager.h"
#include "core/types/Guid.h"
#include "imaging/helpers/ProfileBuilder.h"
#include "model/dropzones/DropZone.h"
#include "model/page/CanvasText.h"
#include "model/project/Image.h"
#include "model/project/Project.h"
#include "model/project/ProjectManager.h"
#include "model/project/ProjectModelRegistration.h"
#include "online/orders/Manifest.h"
#include "online/service/RoFile.h"
#include "persistence/databases/DatabaseKeys.h"
#include "persistence/databases/DatabaseManager.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/PrintSize.h"
#include "persistence/settings/UserDataExporter.h"
#include "platform/Graphics.h"
#include "platform/MainThread.h"
#include "platform/Picture.h"
#include "platform/db/SQLiteDatabase.h"
#include "platform/db/SqlConnection.h"
#include "tests/support/LegacyAppDatabase.h"
#include "tests/support/media/JpegFiles.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <lcms2.h>

namespace {

using Bytes = std::string;

// A small textured picture at quality 80, so that the decoder meets blocks of every kind.
testsupport::FixtureJpeg SeedPhoto(int width, int height) {
    testsupport::FixtureJpeg photo;
    photo.width = width;
    photo.height = height;
    photo.quality = 80;
    photo.pixel = [](int x, int y) {
        const auto v = static_cast<std::uint32_t>(x * 21 + y * 13);
        return (v & 0xFF) << 24 | ((v + 7) & 0xFF) << 16 | ((v + 14) & 0xFF) << 8 | ((v + 21) & 0xFF);
    };
    return photo;
}

Bytes XmpBlock() {
    return testsupport::MakeXmpApp1(
        "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>"
        "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF "
        "xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
        "<rdf:Description rdf:about='' xmlns:xmp='http://ns.adobe.com/xap/1.0/' "
        "xmlns:dc='http://purl.org/dc/elements/1.1/' xmlns:lr='http://ns.adobe.com/lightroom/1.0/' "
        "xmp:Rating='4' xmp:Label='Red'>"
        "<dc:subject><rdf:Bag><rdf:li>wedding</rdf:li><rdf:li>bride</rdf:li></rdf:Bag></dc:subject>"
        "<lr:hierarchicalSubject><rdf:Bag><rdf:li>people|bride</rdf:li></rdf:Bag></lr:hierarchicalSubject>"
        "</rdf:Description></rdf:RDF></x:xmpmeta><?xpacket end='w'?>");
}

Bytes SaveProfile(cmsHPROFILE profile) {
    cmsUInt32Number length = 0;
    Bytes bytes;
    if (profile != nullptr && cmsSaveProfileToMem(profile, nullptr, &length)) {
        bytes.resize(length);
        cmsSaveProfileToMem(profile, bytes.data(), &length);
    }
    if (profile != nullptr)
        cmsCloseProfile(profile);
    return bytes;
}

Bytes ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The small application database is made in pages of 512 bytes, the smallest SQLite has, so that
// its compact copy in the program's pages holds no more than its schema and rows.
constexpr int kSeedPageSize = 512;

// The plain application database `application` (keyed with `key`) as a first start makes it, with
// two print sizes kept of each book line and two keywords of each category, and one lab (with its
// sizes) that the program orders from directly, so that the start's reading of the catalogue meets
// every kind of row in a file a fraction of the size: the fuzzer enciphers each input under the key
// and the update backs it up, both in time with its size. The plain file made.
std::filesystem::path SmallApplication(const std::filesystem::path& application, const std::string& key) {
    auto plain = application;
    plain.replace_extension(".small");
    if (!fuzzsupport::CopyDatabase(application, key, plain, "", kSeedPageSize))
        throw std::runtime_error("cannot decrypt the seed database " + application.string());
    {
        platform::SQLiteDatabase db(fuzzsupport::Connections(), plain, "");
        constexpr const char* kDirectLab =
            "(SELECT VendorId FROM PrintSize WHERE ProductType = 'ALBUM' ORDER BY VendorId LIMIT 1)";
        const bool small =
            db.Connect() &&
            db.SQLExecute("DELETE FROM PrintSize WHERE Id NOT IN (SELECT Id FROM PrintSize P WHERE "
                          "P.VendorId = PrintSize.VendorId AND P.GroupTag IS PrintSize.GroupTag "
                          "ORDER BY P.Id LIMIT 2)") &&
            db.SQLExecute("DELETE FROM KeywordCategoryAssignment WHERE rowid NOT IN (SELECT rowid FROM "
                          "KeywordCategoryAssignment A WHERE A.CategoryId = "
                          "KeywordCategoryAssignment.CategoryId ORDER BY A.KeywordId LIMIT 2)") &&
            db.SQLExecute("DELETE FROM Keywords WHERE Id NOT IN (SELECT KeywordId FROM "
                          "KeywordCategoryAssignment)") &&
            db.SQLExecute(std::string("UPDATE Company SET Direct = 1 WHERE Id = ") + kDirectLab) &&
            db.SQLExecute(std::string("UPDATE PrintSize SET Direct = 1 WHERE VendorId = ") + kDirectLab) &&
            db.SQLExecute("VACUUM");
        if (!small)
            throw std::runtime_error("cannot make the small application database: " + db.ErrorMessage());
    }
    fuzzsupport::Connections()->CloseDatabaseConnections(plain);
    return plain;
}

std::string SchemaOf(platform::SQLiteDatabase& db) {
    std::string schema;
    if (auto rows = db.SQLSelect("SELECT group_concat(name) FROM sqlite_master");
        rows && !rows->AfterLastRow())
        schema = rows->IdxField(1)->StringValue();
    if (auto rows = db.SQLSelect("PRAGMA user_version"); rows && !rows->AfterLastRow())
        schema += " version " + std::to_string(rows->IdxField(1)->IntegerValue());
    return schema;
}

// The targets that read enciphered files take the library's deciphered pages and encipher them
// page by page: the database `file` (keyed with `key`) as those pages, in pages of `pageSize`
// bytes, each ending in the bytes the cipher reserves. Each is checked here to come back, once
// enciphered as the targets encipher it, as a sound database under the key with the same schema
// and version, read by the library as the program reads its files.
Bytes PageBytes(const std::filesystem::path& file, const std::string& key, int pageSize,
                std::optional<std::string> fileKey = std::nullopt) {
    const auto pages = fuzzsupport::DecipheredPages(file, fileKey.value_or(key), key, pageSize);
    if (!pages)
        throw std::runtime_error("cannot decipher the seed database " + file.string());
    std::string expected, found, integrity;
    {
        platform::SQLiteDatabase source(fuzzsupport::Connections(), file, fileKey.value_or(key));
        if (source.Connect())
            expected = SchemaOf(source);
        source.Close();
    }
    const Bytes packed = fuzzsupport::PackPages(*pages, pageSize);
    const auto enciphered = fuzzsupport::EncipheredInput(reinterpret_cast<const std::uint8_t*>(packed.data()),
                                                         packed.size(), ".check", key, pageSize);
    if (!enciphered)
        throw std::runtime_error("the pages of the seed database " + file.string() + " do not read");
    {
        platform::SQLiteDatabase check(fuzzsupport::Connections(), *enciphered, key);
        if (check.Connect()) {
            found = SchemaOf(check);
            if (auto rows = check.SQLSelect("PRAGMA integrity_check"); rows && !rows->AfterLastRow())
                integrity = rows->IdxField(1)->StringValue();
        }
        check.Close();
    }
    fuzzsupport::Connections()->CloseAllDatabaseConnections();
    fuzzsupport::RemoveInputs();
    if (expected.empty() || found != expected || integrity != "ok")
        throw std::runtime_error("the seed database " + file.string() +
                                 " does not read back once enciphered: " + found + " (" + integrity +
                                 ") instead of " + expected);
    return *pages;
}

// The first `count` pages of `pages`, packed as the targets take them.
Bytes FirstPages(const Bytes& pages, std::size_t count, int pageSize) {
    return fuzzsupport::PackPages(pages.substr(0, count * static_cast<std::size_t>(pageSize)), pageSize);
}

void Write(const std::filesystem::path& folder, const std::string& name, const Bytes& bytes) {
    std::filesystem::create_directories(folder);
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", (folder / name).c_str());
        std::exit(1);
    }
}

// The JPEG's bytes with marker segments (marker, body) put right after its start: the segments
// different cameras and editors lay out before the picture.
Bytes WithSegmentsFirst(const Bytes& jpeg, const std::vector<std::pair<int, Bytes>>& segments) {
    Bytes added;
    for (const auto& [marker, body] : segments) {
        const std::size_t length = body.size() + 2;
        added += '\xFF';
        added += static_cast<char>(marker);
        added += static_cast<char>(length >> 8);
        added += static_cast<char>(length & 0xFF);
        added += body;
    }
    return jpeg.substr(0, 2) + added + jpeg.substr(2);
}

// The segment layouts of several makers' cameras and of editors, with pictures as they write
// them (4:2:0 colour, progressive scans, Adobe RGB or grey profiles), each generated here: a
// JFIF header before the EXIF block, a multi-picture index and a maker's own block after it, an
// editor's Photoshop and Adobe blocks, an XMP packet spread over a few segments and over more
// than the write changes.
std::map<std::string, Bytes> CameraLayouts() {
    const Bytes jfif("JFIF\0\x01\x02\x01\x00\x48\x00\x48\0\0", 14);
    const Bytes mpf = Bytes("MPF\0", 4) + testsupport::MakeExif(0, "", true, false);
    const Bytes makerBlock = Bytes("MAKR\0", 5) + Bytes(96, '\x11');
    const Bytes photoshop = Bytes("Photoshop 3.0\0"
                                  "8BIM\x04\x04\0\0\0\0\0\x07"
                                  "\x1C\x02\x00\x00\x02\x00\x04\0",
                                  34);
    const Bytes adobe("Adobe\0\x64\0\0\0\0\x01", 12);
    testsupport::ExifFields camera{.orientation = 8,
                                   .dateTime = "2024:05:18 16:41:07",
                                   .dateTimeOriginal = "2024:05:18 16:41:07",
                                   .subSecTimeOriginal = "42",
                                   .bodySerialNumber = "4021178",
                                   .resolution = 300,
                                   .pixelWidth = 48,
                                   .pixelHeight = 32,
                                   .thumbnail = true};

    auto colour = SeedPhoto(48, 32);
    colour.progressive = true;
    colour.icc = ImageHelper::BuildAdobeRGBProfile();
    colour.app1 = {testsupport::MakeExif(camera), XmpBlock()};
    const Bytes progressiveAdobe = testsupport::MakeFixtureJpeg(colour);

    auto gray = SeedPhoto(40, 24);
    gray.components = 1;
    gray.icc = testsupport::MakeGrayProfile();
    camera.bigEndian = true;
    gray.app1 = {testsupport::MakeExif(camera)};
    const Bytes grayBaseline = testsupport::MakeFixtureJpeg(gray);

    auto plain = SeedPhoto(24, 16);
    const auto xmpSegments = [&](int count) {
        auto photo = plain;
        for (int i = 0; i < count; ++i)
            photo.app1.push_back(XmpBlock());
        return testsupport::MakeFixtureJpeg(photo);
    };
    return {
        {"jfif-exif-adobe-rgb-progressive.jpg", WithSegmentsFirst(progressiveAdobe, {{0xE0, jfif}})},
        {"exif-mpf-maker-gray.jpg", WithSegmentsFirst(grayBaseline, {{0xE2, mpf}, {0xE4, makerBlock}})},
        {"editor-photoshop-adobe.jpg",
         WithSegmentsFirst(testsupport::MakeFixtureJpeg(plain), {{0xED, photoshop}, {0xEE, adobe}})},
        {"camera-progressive-ten-scans.jpg", testsupport::CameraProgressiveJpeg()},
        {"sixty-scans.jpg", testsupport::WithScansRepeated(testsupport::MakeFixtureJpeg(colour), 60)},
        {"many-scans.jpg", testsupport::WithScansRepeated(testsupport::MakeFixtureJpeg(colour), 150)},
        {"claims-progressive-20000.jpg", testsupport::JpegClaimingSize(20000, 20000, 1, true)},
        {"claims-colour-3000.jpg", testsupport::JpegClaimingSize(3000, 2000, 3)},
        {"xmp-three-segments.jpg", xmpSegments(3)},
        {"xmp-many-segments.jpg", xmpSegments(12)},
    };
}

// Camera-like photographs (a sensor's grain over broad gradients, which the codec cannot squeeze)
// in the layouts cameras and editors write, turned by their EXIF, one with its colour profile: what
// photographers hand the readers, each within an input's largest length. Beside them, such a
// photograph and a flat picture of the run's largest size cut part way through their scan and
// followed by their own frame again, which the codec fails on after making the whole picture, so
// that the picture is read again as the file cut before its damage.
std::map<std::string, Bytes> CameraLikePhotographs() {
    const auto photo = [](int lumaH, int lumaV, int components, bool progressive, bool arithmetic) {
        auto camera = testsupport::CameraLikeFixture(240, 180);
        camera.lumaH = lumaH;
        camera.lumaV = lumaV;
        camera.components = components;
        camera.progressive = progressive;
        camera.arithmetic = arithmetic;
        camera.quality = 85;
        camera.app1 = {testsupport::MakeExif(6, "2024:05:18 16:41:07")};
        return camera;
    };
    auto profiled = photo(2, 2, 3, false, false);
    profiled.icc = ImageHelper::BuildAdobeRGBProfile();
    auto restarts = photo(2, 1, 3, false, false);
    restarts.restartRows = 2;
    const Bytes baseline = testsupport::MakeFixtureJpeg(photo(2, 2, 3, false, false));
    // The flat picture's bytes, with a block of an editor's before them, allow the run's largest
    // picture.
    const Bytes flatCut = testsupport::WithApplicationSegments(
        testsupport::WithFrameAgainAfterCut(
            testsupport::FlatGreyJpeg(testsupport::FlatJpegLayout::GrayBaseline, 2000, 2000), 0.4),
        1, 0xED, Bytes("Photoshop 3.0\0", 14) + Bytes(36'000, '\x20'));
    return {
        {"camera-like-baseline.jpg", baseline},
        {"camera-like-with-profile.jpg", testsupport::MakeFixtureJpeg(profiled)},
        {"camera-like-422-restarts.jpg", testsupport::MakeFixtureJpeg(restarts)},
        {"camera-like-progressive-444.jpg", testsupport::MakeFixtureJpeg(photo(1, 1, 3, true, false))},
        {"camera-like-gray.jpg", testsupport::MakeFixtureJpeg(photo(1, 1, 1, false, false))},
        {"camera-like-arithmetic-progressive.jpg", testsupport::MakeFixtureJpeg(photo(2, 2, 3, true, true))},
        {"camera-like-frame-again-after-a-cut.jpg", testsupport::WithFrameAgainAfterCut(baseline, 0.4)},
        {"flat-frame-again-after-a-cut.jpg", flatCut},
    };
}

void WriteImageSeeds(const std::filesystem::path& out) {
    const Bytes srgb = ImageHelper::BuildSRGBProfile();
    // Turned a quarter, with a date, keywords and a profile.
    auto full = SeedPhoto(16, 12);
    full.app1 = {testsupport::MakeExif(6, "2019:06:21 14:03:59"), XmpBlock()};
    full.icc = srgb;
    const Bytes tagged = testsupport::MakeFixtureJpeg(full);
    auto gray = SeedPhoto(9, 7);
    gray.components = 1;
    gray.progressive = true;
    gray.icc = testsupport::MakeGrayProfile();
    auto cmyk = SeedPhoto(8, 8);
    cmyk.components = 4;
    auto restarts = SeedPhoto(40, 24);
    restarts.restartRows = 1;
    restarts.app1 = {XmpBlock()};
    const Bytes plain = testsupport::MakeFixtureJpeg(SeedPhoto(16, 12));
    // Turned and mirrored, with the zones of its dates, a density, sizes and a thumbnail directory.
    testsupport::ExifFields camera{.orientation = 7,
                                   .dateTime = "2019:06:21 14:03:59",
                                   .offsetTime = "+02:00",
                                   .dateTimeOriginal = "2019:06:21 14:03:58",
                                   .offsetTimeOriginal = "-09:30",
                                   .resolution = 240,
                                   .imageWidth = 16,
                                   .imageHeight = 8,
                                   .pixelWidth = 16,
                                   .pixelHeight = 8,
                                   .thumbnail = true};
    auto zoned = SeedPhoto(16, 8);
    zoned.app1 = {testsupport::MakeExif(camera)};
    camera.bigEndian = true;
    auto zonedBigEndian = SeedPhoto(8, 16);
    zonedBigEndian.app1 = {testsupport::MakeExif(camera), XmpBlock()};

    const std::map<std::string, Bytes> jpegs{
        {"tagged.jpg", tagged},
        {"plain.jpg", plain},
        {"gray-progressive.jpg", testsupport::MakeFixtureJpeg(gray)},
        {"cmyk.jpg", testsupport::MakeFixtureJpeg(cmyk)},
        {"restarts.jpg", testsupport::MakeFixtureJpeg(restarts)},
        {"truncated.jpg", tagged.substr(0, tagged.size() * 3 / 4)},
        {"claims-too-large.jpg", testsupport::WithClaimedSize(plain, 30000, 30000)},
        {"zoned.jpg", testsupport::MakeFixtureJpeg(zoned)},
        {"zoned-big-endian.jpg", testsupport::MakeFixtureJpeg(zonedBigEndian)},
    };
    for (const auto& [name, bytes] : jpegs) {
        Write(out / "jpeg_header", name, bytes);
        Write(out / "jpeg_decode", name, bytes);
    }
    // The camera and editor layouts reach every reader of photographs.
    for (const auto& [name, bytes] : CameraLayouts())
        for (const char* target :
             {"jpeg_header", "jpeg_decode", "photo_import", "xmp", "xmp_write", "downloaded_picture"})
            Write(out / target, name, bytes);
    // The flat picture of the run's largest size not for the import, which would spend most of its
    // time on the proxies of its offspring.
    for (const auto& [name, bytes] : CameraLikePhotographs()) {
        for (const char* target : {"jpeg_header", "jpeg_decode", "downloaded_picture"})
            Write(out / target, name, bytes);
        if (!name.starts_with("flat-"))
            Write(out / "photo_import", name, bytes);
        Write(out / "catalogue_picture", name + ".txt", "0f8fad5b-d9cb-469f-a165-70867728950e\n" + bytes);
    }
    Write(out / "xmp", "tagged.jpg", tagged);
    Write(out / "xmp", "restarts.jpg", jpegs.at("restarts.jpg"));
    Write(out / "xmp", "plain.jpg", jpegs.at("plain.jpg"));
    for (const auto* name : {"tagged.jpg", "plain.jpg", "restarts.jpg", "zoned.jpg", "zoned-big-endian.jpg"})
        Write(out / "xmp_write", name, jpegs.at(name));
    // Packets as cameras and other programs lay them out, which a write changes in place: legacy
    // properties beside their twins, a description per namespace with the RDF namespace declared
    // on a bag, the old prefix in a description of one tag, and a second XMP segment.
    const auto packet = [](const std::string& descriptions) {
        return testsupport::MakeXmpApp1("<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
                                        "<x:xmpmeta xmlns:x='adobe:ns:meta/'>\n <rdf:RDF "
                                        "xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>\n" +
                                        descriptions +
                                        "\n </rdf:RDF>\n</x:xmpmeta>\n    \n<?xpacket end='w'?>");
    };
    const std::map<std::string, std::vector<Bytes>> layouts{
        {"legacy.jpg",
         {packet("<rdf:Description rdf:about='' xmlns:tiff='http://ns.adobe.com/tiff/1.0/' "
                 "xmlns:dc='http://purl.org/dc/elements/1.1/' xmlns:xmp='http://ns.adobe.com/xap/1.0/'>\n"
                 "  <tiff:Artist>Jane</tiff:Artist>\n  <xmp:Rating>2</xmp:Rating>\n"
                 "  <dc:creator><rdf:Seq><rdf:li>Jane</rdf:li></rdf:Seq></dc:creator>\n"
                 "  <dc:subject>\n   <rdf:Bag>\n    <rdf:li>Beach</rdf:li>\n    <rdf:li>Dusk &amp; "
                 "Dawn</rdf:li>\n"
                 "   </rdf:Bag>\n  </dc:subject>\n </rdf:Description>")}},
        {"per-namespace.jpg",
         {packet("<rdf:Description rdf:about='uuid:1' xmlns:xmp='http://ns.adobe.com/xap/1.0/'>"
                 "<xmp:Rating>3</xmp:Rating></rdf:Description><rdf:Description rdf:about='uuid:1' "
                 "xmlns:dc='http://purl.org/dc/elements/1.1/'><dc:subject><rdf:Bag "
                 "xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'><rdf:li>Family</rdf:li></rdf:Bag>"
                 "</dc:subject></rdf:Description>")}},
        {"old-prefix.jpg",
         {packet("<rdf:Description rdf:about='' xmlns:xap='http://ns.adobe.com/xap/1.0/' "
                 "xap:CreatorTool='Scanner'/>")}},
        {"two-segments.jpg",
         {packet("<rdf:Description rdf:about='' xmlns:xmp='http://ns.adobe.com/xap/1.0/' xmp:Rating='1'/>"),
          packet(
              "<rdf:Description rdf:about='' xmlns:xmp='http://ns.adobe.com/xap/1.0/' "
              "xmlns:dc='http://purl.org/dc/elements/1.1/' xmp:Rating='5'><dc:subject><rdf:Bag/></dc:subject>"
              "</rdf:Description>")}},
    };
    for (const auto& [name, segments] : layouts) {
        auto photo = SeedPhoto(8, 8);
        photo.app1 = segments;
        Write(out / "xmp_write", name, testsupport::MakeFixtureJpeg(photo));
    }

    // What the service sends for logos and backgrounds: pictures with and without transparency.
    auto logo = platform::Picture::Create(12, 8);
    logo->Graphics()->SetForeColor(0x00C02040);
    logo->Graphics()->FillRect(2, 2, 6, 4);
    const auto png = logo->Encode(platform::Picture::FileFormat::PNG);
    Write(out / "downloaded_picture", "logo.png", Bytes(png.begin(), png.end()));
    Write(out / "downloaded_picture", "background.jpg", plain);
    Write(out / "downloaded_picture", "tagged.jpg", tagged);
    Write(out / "downloaded_picture", "claims-too-large.jpg", testsupport::JpegClaimingSize(18904, 65496));

    // Photographs of every shape the import meets, among them a file whose header claims far more
    // than it holds.
    const std::map<std::string, Bytes> shapes{
        {"panorama.jpg", testsupport::MakeFixtureJpeg(SeedPhoto(2400, 8))},
        {"tower.jpg", testsupport::MakeFixtureJpeg(SeedPhoto(8, 2400))},
        {"line.jpg", testsupport::MakeFixtureJpeg(SeedPhoto(4000, 1))},
        {"claims-wide.jpg", testsupport::WithClaimedSize(plain, 65500, 12)},
    };
    for (const auto& [name, bytes] : shapes)
        Write(out / "photo_import", name, bytes);
    for (const auto* name : {"tagged.jpg", "gray-progressive.jpg", "cmyk.jpg", "truncated.jpg", "zoned.jpg"})
        Write(out / "photo_import", name, jpegs.at(name));

    // Catalogue pictures by the id stored with their row: a well-formed id, one that climbs out of
    // the folder, one naming an absolute path.
    Write(out / "catalogue_picture", "logo.txt", "0f8fad5b-d9cb-469f-a165-70867728950e\n" + plain);
    Write(out / "catalogue_picture", "png-logo.txt",
          "7c9e6679-7425-40de-944b-e07fc1f90ae7\n" + Bytes(png.begin(), png.end()));
    Write(out / "catalogue_picture", "climbing.txt", "./../../-abcd-efgh-ijkl-mnopqrstuvwx\n" + plain);
    Write(out / "catalogue_picture", "absolute.txt", "/tmp/orv-abcd-efgh-ijkl-000000000001\n" + plain);

    // Every scan layout whose decoding keeps the whole picture's coefficients and passes over it a
    // scan at a time (a scan a component, Huffman or arithmetic; two progressive scans), or that
    // carries a flat picture in a few bytes, each claiming sizes from a camera's and beyond (which
    // the program refuses) to the run's largest photograph and a picture the run reads; the
    // largest in a few kilobytes of coded bytes, as a file that carries its blocks would.
    using Kind = testsupport::JpegScanKind;
    const std::pair<const char*, Kind> kinds[] = {
        {"one-component-scan", Kind::OneComponentScan},
        {"arithmetic-component-scans", Kind::ArithmeticComponentScans},
        {"arithmetic-flat", Kind::ArithmeticFlat},
        {"progressive-two-scans", Kind::ProgressiveTwoScans}};
    for (const auto& [kindName, kind] : kinds)
        for (const auto& [side, added] : {std::pair{20000, 0}, {2000, 6000}, {1000, 0}, {400, 0}}) {
            const Bytes bytes = testsupport::WithScanBytesAdded(
                testsupport::JpegOfScanKindClaimingSize(kind, side, side), static_cast<std::size_t>(added));
            const std::string name = std::string(kindName) + "-" + std::to_string(side) + ".jpg";
            for (const char* target : {"jpeg_decode", "jpeg_header", "photo_import", "downloaded_picture"})
                Write(out / target, name, bytes);
            Write(out / "catalogue_picture", name + ".txt", "0f8fad5b-d9cb-469f-a165-70867728950e\n" + bytes);
        }

    // Scans hidden behind a marker that is no marker, which the codec passes over where a restart
    // is due and reads on from; a photograph whose tail a copy turned to garbage; sound files of
    // one flat colour whose few bytes carry every block: of more pixels than the run lets so few
    // bytes claim, and in ten scans of more memory than any file may take whatever its bytes, each
    // no larger than that needs (the decoding target reads every input four times), and not for the
    // import, which would spend most of its time on the proxies of their offspring.
    std::map<std::string, Bytes> hostile;
    for (const auto& [kindName, kind] : {std::pair{"arithmetic", Kind::ArithmeticComponentScans},
                                         std::pair{"progressive", Kind::ProgressiveTwoScans}})
        for (const auto& [side, hidden] : {std::pair{600, 150}, std::pair{200, 20}})
            hostile[std::string("scans-behind-an-invalid-marker-") + kindName + "-" + std::to_string(side) +
                    ".jpg"] = testsupport::JpegWithScansBehindAnInvalidMarker(kind, side, side, hidden);
    auto damaged = SeedPhoto(96, 64);
    damaged.progressive = true;
    hostile["garbled-tail-progressive.jpg"] =
        testsupport::WithTailGarbled(testsupport::MakeFixtureJpeg(damaged), 0.05, 1);
    damaged.progressive = false;
    damaged.restartRows = 1;
    hostile["garbled-tail-restarts.jpg"] =
        testsupport::WithTailGarbled(testsupport::MakeFixtureJpeg(damaged), 0.05, 2);
    for (const auto& [name, bytes] : hostile)
        Write(out / "photo_import", name, bytes);
    using Flat = testsupport::FlatJpegLayout;
    hostile["flat-baseline.jpg"] = testsupport::FlatGreyJpeg(Flat::Baseline, 800, 400);
    hostile["flat-two-scans.jpg"] = testsupport::FlatGreyJpeg(Flat::ProgressiveTwoScans, 2000, 2000);
    hostile["flat-ten-scans.jpg"] = testsupport::FlatGreyJpeg(Flat::ProgressiveTenScans, 1000, 800);
    for (const auto& [name, bytes] : hostile) {
        for (const char* target : {"jpeg_decode", "jpeg_header", "downloaded_picture"})
            Write(out / target, name, bytes);
        Write(out / "catalogue_picture", name + ".txt", "0f8fad5b-d9cb-469f-a165-70867728950e\n" + bytes);
    }

    Write(out / "icc_profile", "srgb.icc", srgb);
    Write(out / "icc_profile", "adobergb.icc", ImageHelper::BuildAdobeRGBProfile());
    Write(out / "icc_profile", "gray.icc", testsupport::MakeGrayProfile());
    Write(out / "icc_profile", "lab.icc", SaveProfile(cmsCreateLab4Profile(nullptr)));
    Write(out / "icc_profile", "truncated.icc", srgb.substr(0, srgb.size() / 2));
}

void WriteJsonSeeds(const std::filesystem::path& out) {
    const std::map<std::string, std::string> service{
        {"product.json",
         R"({"id":"p-1","name":"Album 10x10","active":true,"price":129.5,"lastModified":1718000000,)"
         R"("productType":"album","vendorCode":"A10","groupTag":"albums","thumbUrl":"https://x/t.jpg"})"},
        {"products.json", R"([{"id":"p-1","price":1},{"id":"p-2","direct":false,"fileLastModified":-5}])"},
        {"user.json",
         R"({"id":"u-9","email":"a@b.c","firstName":"Ann","passwordHash":"x","salt":"y","social":)"
         R"({"id":"s-1","pages":[{"id":"pg"}]},"log":[],"unknownKey":null})"},
        {"order.json", R"({"id":"o-1","status":"open","items":[{"id":"i-1","quantity":2,"productId":"p-1"}],)"
                       R"("meta":{"key":"k","value":"v"},"total":"12.50","created":"\u00e9\ud83d\ude00"})"},
        {"health.json", R"({"status":"ok","version":"7.0.1","time":1.5e3})"},
        {"scalars.json", R"([null,true,false,0,-0,9223372036854775807,1e308,"\/\b\f\n\r\t"])"},
    };
    for (const auto& [name, text] : service)
        Write(out / "service_json", name, text);

    std::map<std::string, std::string> progress{
        {"catalogue.json",
         R"({"labs":[{"id":"l1","name":"Lab","sizes":[{"w":8,"h":10,"price":1.25},{"w":5,"h":7}]}],"count":2})"},
        {"sloppy.json", R"({"a":[1,2,,],"b":TRUE,"c":Null,"d":"\q\u0041",})"},
        {"unicode.json", "{\"naïve\":\"日本語\",\"e\":\"\\ud83d\\ude00\"}"},
        {"number-forms.json", R"([-1.5e-3,0.0,12,1E5,-0])"},
    };
    progress["nested.json"] = std::string(100, '[') + std::string(100, ']');
    for (const auto& [name, text] : progress)
        Write(out / "progress_json", name, text);
}

// Manifests as the two ordering wizards and the upload processing write them, and as a hand-edited
// or older file might hold them.
void WriteManifestSeeds(const std::filesystem::path& out) {
    const auto folder = fuzzsupport::RunFolder() / "manifests";
    std::filesystem::create_directories(folder);
    const auto written = [&](Manifest& manifest, GlobalDefs::UploadStatus status) {
        const auto file = folder / Manifest::kFileName;
        manifest.SetFile(platform::FolderItem(file));
        manifest.WriteManifest(status);
        return ReadBytes(file);
    };

    Manifest album;
    album.OrderId = "5f2c9a";
    album.CompanyName = "North Lab";
    album.AlbumName = "Anna & Tom/2026";
    album.BookName = "10x10 Layflat";
    for (int page = 0; page < 3; ++page) {
        RoFile file;
        file.FileData = "page-" + std::to_string(page) + ".jpg";
        file.FileName = file.FileData;
        file.OrderItemId = page == 0 ? "cover-item" : "album-item";
        file.PageNumber = page;
        file.Width = 3000;
        file.Height = 1500;
        file.CropWidth = 1.0;
        file.CropHeight = 0.5;
        file.PosX = 0.125;
        file.LayoutWidth = 20.32;
        album.Files.push_back(file.ToJSON());
    }
    Write(out / "order_manifest", "album.json", written(album, GlobalDefs::UploadStatus::Pending));
    album.Error = "The service refused the file \"page-2.jpg\".";
    Write(out / "order_manifest", "album-failed.json", written(album, GlobalDefs::UploadStatus::Failed));

    Manifest gallery;
    gallery.OrderId = "g-77";
    gallery.CompanyName = "North Lab";
    gallery.AlbumName = gallery.SubprojectName = "Spring";
    gallery.OrderType = "WALLART";
    RoFile piece;
    piece.FileData = "wall-1.jpg";
    gallery.Files.push_back(piece.ToJSON());
    Write(out / "order_manifest", "gallery.json", written(gallery, GlobalDefs::UploadStatus::Uploaded));

    const std::map<std::string, std::string> edited{
        {"minimal.json", R"({"orderId":"o","files":[]})"},
        {"unknown-members.json",
         R"({"orderId":"o","version":2,"meta":{"a":[1,2.5,null]},"files":[{"fileData":"a.jpg","x":true}]})"},
        {"spaced.json", "{\n  \"orderId\" : \"o\",\n  \"uploadStatus\" : \"4\",\n  \"files\" : [ {} ]\n}\n"},
        {"wrong-kinds.json", R"({"orderId":7,"albumName":null,"uploadStatus":2.9,"files":[{},[]]})"},
        {"files-not-a-list.json", R"({"orderId":"o","files":{"fileData":"a.jpg"}})"},
    };
    for (const auto& [name, text] : edited)
        Write(out / "order_manifest", name, text);
}

void WriteDatabaseSeeds(const std::filesystem::path& out) {
    const auto home = fuzzsupport::RunFolder();
    auto& manager = DatabaseManager::Instance();
    const platform::FolderItem application(manager.AppDataDb()->DatabaseFile());

    const auto backup = home / "backup.osa";
    UserDataExporter exporter(fuzzsupport::Connections(), application,
                              DatabaseKeys::Derived(DatabaseKeys::ApplicationKey()),
                              DatabaseManager::kAppSchemaVersion);
    exporter.DoExport(platform::FolderItem(backup));
    fuzzsupport::Connections()->CloseAllDatabaseConnections();
    const Bytes backupBytes = PageBytes(backup, DatabaseKeys::Derived(DatabaseKeys::ApplicationKey()),
                                        platform::kLegacyDatabasePageSize);
    Write(out / "backup_import", "backup.db",
          fuzzsupport::PackPages(backupBytes, platform::kLegacyDatabasePageSize));
    Write(out / "backup_import", "backup-first-page.db",
          FirstPages(backupBytes, 1, platform::kLegacyDatabasePageSize));

    ProjectFileInfo project;
    project.ProjectDbFile = platform::FolderItem(home / "Seed.osd");
    project.Name = "Seed";
    project.Desc = "A project file for the fuzzer";
    manager.CreateProjectDatabase(project);
    fuzzsupport::Connections()->CloseAllDatabaseConnections();
    const Bytes projectBytes = PageBytes(home / "Seed.osd", DatabaseKeys::Derived(DatabaseKeys::ProjectKey()),
                                         platform::kDatabasePageSize);
    const std::size_t projectPages = projectBytes.size() / platform::kDatabasePageSize;
    Write(out / "project_open", "new-project.db",
          fuzzsupport::PackPages(projectBytes, platform::kDatabasePageSize));
    Write(out / "project_open", "half-project.db",
          FirstPages(projectBytes, projectPages / 2, platform::kDatabasePageSize));
    Write(out / "project_open", "first-page.db", FirstPages(projectBytes, 1, platform::kDatabasePageSize));

    // The application database as a start finds it: the one a first start makes (made small), one of the
    // first release (schema version 1), and a file cut short.
    const std::string applicationKey = DatabaseKeys::ApplicationKey();
    const Bytes applicationBytes =
        PageBytes(SmallApplication(application.NativePath(), DatabaseKeys::Derived(applicationKey)),
                  DatabaseKeys::Derived(applicationKey), platform::kLegacyDatabasePageSize, "");
    Write(out / "app_database", "first-start.db",
          fuzzsupport::PackPages(applicationBytes, platform::kLegacyDatabasePageSize));
    Write(out / "app_database", "first-pages.db",
          FirstPages(applicationBytes, 3, platform::kLegacyDatabasePageSize));
    const auto legacy = home / "legacy-plain.db";
    testsupport::WriteLegacyAppDatabase(fuzzsupport::Connections(), legacy, "");
    fuzzsupport::Connections()->CloseAllDatabaseConnections();
    Write(out / "app_database", "first-release.db",
          fuzzsupport::PackPages(PageBytes(legacy, applicationKey, platform::kLegacyDatabasePageSize, ""),
                                 platform::kLegacyDatabasePageSize));
}

// A project as a photographer leaves it: photographs with their stored proxies and thumbnails,
// an album of a print size with a cover, spreads whose zones hold the photographs and a text.
void WriteProjectContentSeeds(const std::filesystem::path& out) {
    const auto home = fuzzsupport::RunFolder();
    EventManager bus;
    RegisterProjectModel();
    RegisterAlbumModel(ProjectManager::Instance());
    auto& manager = ProjectManager::Instance();
    // Stored through the program's engine, as every record the project manager is handed.
    auto& engine = PersistenceManager::Instance();
    auto project = std::make_shared<Project>(engine, "Smith wedding");
    project->ProjectDbFile = platform::FolderItem(home / "Content.osd");
    project->Save(SaveFlags::None);
    manager.SetCurrentProject(project);
    std::vector<std::shared_ptr<Image>> photos;
    for (const auto& [width, height] : {std::pair{24, 16}, {16, 24}, {40, 2}}) {
        auto proxy = platform::Picture::Create(width, height, 32);
        proxy->Graphics()->SetForeColor(0x3366CC);
        proxy->Graphics()->FillRect(0, 0, width, height);
        auto image = std::make_shared<Image>(engine, proxy, "IMG_" + std::to_string(width) + ".jpg",
                                             (home / "shoot" / "IMG.jpg").string(), std::nullopt);
        image->SetOriginalSize(width * 100, height * 100);
        image->Save(SaveFlags::None);
        manager.ImageRecords().AddImage(image);
        photos.push_back(image);
    }
    auto size = std::make_shared<PrintSize>(PersistenceManager::Instance());
    size->SetDpi(300);
    size->SetWidth(20);
    size->SetHeight(10);
    auto album = std::make_shared<Album>(engine);
    album->Name = "Ceremony";
    album->SetPrintSize(size);
    for (int i = 0; i < 2; ++i) {
        auto spread = std::make_shared<AlbumPage>(PersistenceManager::Instance(), album->Id());
        auto zone = DropZone::Create(spread->Engine(), 0.1, 0.1, 0.4, 0.8, spread->Id());
        for (const auto& photo : photos)
            zone->AddImage(photo, {});
        spread->AddChild(zone, {});
        auto text = std::make_shared<CanvasText>(PersistenceManager::Instance(), spread->Id());
        spread->AddChild(text, {});
        album->InsertPage(album->Pages.size(), spread);
    }
    album->SetPageIndexProperties();
    album->Save(SaveFlags::Forward);
    manager.CloseProject();
    fuzzsupport::Connections()->CloseAllDatabaseConnections();
    const Bytes bytes = PageBytes(home / "Content.osd", DatabaseKeys::Derived(DatabaseKeys::ProjectKey()),
                                  platform::kDatabasePageSize);
    Write(out / "project_content", "wedding.db", fuzzsupport::PackPages(bytes, platform::kDatabasePageSize));
    Write(out / "project_content", "wedding-half.db",
          FirstPages(bytes, bytes.size() / platform::kDatabasePageSize / 2, platform::kDatabasePageSize));
}

// Update descriptions as the feed serves them, and as a broken or hostile one might.
void WriteUpdateFeedSeeds(const std::filesystem::path& out) {
    const std::map<std::string, std::string> feeds{
        {"offer.xml", R"(<?xml version="1.0"?><updates><direct-update version="7.3.0" last-supported="7.0")"
                      R"( url="https://updates.example/OrvixZudodadu-7.3.0.dmg"/></updates>)"},
        {"namespaced.xml",
         R"(<u:updates xmlns:u="urn:u"><u:direct-update version="7.2-rc3" url="x"/></u:updates>)"},
        {"nested.xml", "<a><b><c>" + std::string(40, ' ') +
                           R"(<direct-update version="8" url="https://h/..\setup.exe"/></c></b></a>)"},
        {"no-version.xml", R"(<updates><direct-update url="https://h/a.dmg"/></updates>)"},
        {"entity.xml", R"(<!DOCTYPE u [<!ENTITY v "9.9">]><u><direct-update version="&v;"/></u>)"},
        {"malformed.xml", R"(<updates><direct-update version="9">)"},
    };
    for (const auto& [name, text] : feeds)
        Write(out / "update_feed", name, text);
}

// Replies as a server sends them after the TLS handshake: sized, chunked (with extensions and
// trailers), ended by closing, interim "100 Continue", bodiless, and a chunk size near 2^64.
void WriteHttpSeeds(const std::filesystem::path& out) {
    const std::map<std::string, std::string> replies{
        {"sized.txt", "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 11\r\n"
                      "Connection: close\r\n\r\n{\"ok\":true}"},
        {"chunked.txt", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nX-A: b\r\n\r\n"
                        "3\r\nabc\r\n1;ext=1\r\nd\r\n0\r\nTrailer: t\r\n\r\n"},
        {"close-ended.txt", "HTTP/1.0 404 Not Found\r\nContent-Type: text/html\r\n\r\n<html>gone</html>"},
        {"continue.txt", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 201 Created\r\nContent-Length: 2\r\n\r\n{}"},
        {"no-content.txt", "HTTP/1.1 204 No Content\r\nContent-Length: 0\r\n\r\n"},
        {"huge-chunk.txt", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nfffffffffffffff0\r\nxxxx"},
        {"folded.txt", "HTTP/1.1 500 Internal Server Error\r\nX-Long: a\r\n b\r\nContent-Length: 1\r\n\r\n!"},
    };
    for (const auto& [name, text] : replies)
        Write(out / "http_reply", name, text);
}

// Catalogue packages as the service sends them, one with a product id that only has a GUID's
// group lengths; print sizes as projects keep them; installation files as installers write them.
void WriteCatalogueAndSettingsSeeds(const std::filesystem::path& out) {
    const std::string product =
        R"({"id":"0f8fad5b-d9cb-469f-a165-70867728950e","vendorId":"7c9e6679-7425-40de-944b-e07fc1f90ae7",)"
        R"("name":"Album","description":"d","lastModified":1425719100000,"active":true,"direct":null,)"
        R"("thumbUrl":"","fileUrl":"https://h/a.jpg","fileLastModified":1425719100000,"groupTag":"Layflat",)"
        R"("productType":"ALBUM"})";
    const std::string size =
        R"({"productId":"0f8fad5b-d9cb-469f-a165-70867728950e","units":"Inches","width":20,"height":10,)"
        R"("dpi":300,"innerBleed":0.125,"outerBleed":0,"colorSpace":"sRGB","singleFirstLast":true,)"
        R"("singleWidth":10,"singleHeight":10,"minPages":10,"maxPages":80,"exportAsSplits":false,"rotation":0})";
    const std::string link = R"({"id":"l1","linkType":"ALBUMCOVER","productA":"a","productB":"b"})";
    const std::string meta =
        R"({"id":"m1","productId":"a","metaKey":"k","valueType":"STRING","boolVal":null,)"
        R"("stringVal":"s","intVal":null,"doubleVal":9.975,"dateVal":null,"bigDecVal":null})";
    auto package = [](const std::string& products, const std::string& sizes, const std::string& links,
                      const std::string& metas) {
        return R"({"productList":[)" + products + R"(],"productSizeList":[)" + sizes +
               R"(],"productLinkList":[)" + links + R"(],"productMetaList":[)" + metas + "]}";
    };
    std::string climbing = product;
    climbing.replace(climbing.find("0f8fad5b"), 8, "./../../");
    Write(out / "catalogue_sync", "package.json", package(product, size, link, meta));
    Write(out / "catalogue_sync", "climbing-id.json", package(climbing, "", "", ""));
    Write(out / "catalogue_sync", "empty.json", package("", "", "", ""));

    PrintSize printSize(PersistenceManager::Instance());
    printSize.SetId(Guid("0f8fad5b-d9cb-469f-a165-70867728950e"));
    printSize.Name = "Album 10x10";
    printSize.SetUnits("Inches");
    printSize.SetWidth(20);
    printSize.SetHeight(10);
    printSize.SetDpi(300);
    printSize.SetInnerBleed(0.125);
    printSize.GroupTag = "Layflat";
    printSize.MinPages = 10;
    printSize.MaxPages = 80;
    Write(out / "print_size_json", "size.json", printSize.ToJsonItem().ToString());
    Write(out / "print_size_json", "older-copy.json",
          R"({"Id":"0f8fad5b-d9cb-469f-a165-70867728950e","ColorSpace":"sRGB","CompanyId":"",)"
          R"("Dpi":"300","Height":10.5,"InnerBleed":0,"OuterBleed":"8x10 Print","PrintType":1,)"
          R"("SingleFirstLast":"True","SingleHeight":0,"SingleWidth":0,"Units":"Inches","Width":8})");

    Write(out / "installation_conf", "installation.conf",
          "# service\nservice.host.production = service.example\nservice.access_token=abc123\n"
          "\tdatabase.project.key =  k e y \r\n=novalue\nno equals sign\n#direct.promo.site=x\n");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <seed folder>\n", argv[0]);
        return 2;
    }
    platform::MarkMainThread();
    fuzzsupport::MakeProjectsAsTheProgramDoes();
    const std::filesystem::path out = std::filesystem::absolute(argv[1]);
    WriteImageSeeds(out);
    WriteJsonSeeds(out);
    WriteManifestSeeds(out);
    WriteDatabaseSeeds(out);
    WriteProjectContentSeeds(out);
    WriteUpdateFeedSeeds(out);
    WriteHttpSeeds(out);
    WriteCatalogueAndSettingsSeeds(out);
    return 0;
}
