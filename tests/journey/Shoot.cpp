#include "Shoot.h"

#include "imaging/helpers/ColorProfiles.h"
#include "platform/FolderItem.h"
#include "platform/Picture.h"
#include "support/PhotoMarks.h"
#include "support/TempHome.h"
#include "support/media/JpegFiles.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace journey {

namespace {

// Three days of a wedding: the day before, the day, the day after.
std::string CaptureDate(int index) {
    const int day = 12 + index / 20;
    const int minutes = 9 * 60 + (index % 20) * 23;
    char text[32];
    std::snprintf(text, sizeof text, "2026:06:%02d %02d:%02d:%02d", day, minutes / 60, minutes % 60,
                  index % 60);
    return text;
}

std::string Xmp(const ShotPhoto& photo) {
    std::string packet =
        "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF "
        "xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'><rdf:Description "
        "xmlns:xmp='http://ns.adobe.com/xap/1.0/' xmlns:dc='http://purl.org/dc/elements/1.1/' xmp:Rating='" +
        std::to_string(photo.rating) + "'>";
    if (!photo.keywords.empty()) {
        packet += "<dc:subject><rdf:Bag>";
        for (const auto& keyword : photo.keywords)
            packet += "<rdf:li>" + keyword + "</rdf:li>";
        packet += "</rdf:Bag></dc:subject>";
    }
    return packet + "</rdf:Description></rdf:RDF></x:xmpmeta>";
}

// The photograph's pixels with the cells of `mark` over them (support/PhotoMarks.h): each cell in
// ink keeps the pixel's colour, each other takes its paper.
void Mark(testsupport::FixtureJpeg& jpeg, std::uint32_t mark) {
    // Which cell of the marks each column and each row lies in.
    auto cellColumns = std::make_shared<std::vector<int>>(static_cast<std::size_t>(jpeg.width));
    auto cellRows = std::make_shared<std::vector<int>>(static_cast<std::size_t>(jpeg.height));
    for (int x = 0; x < jpeg.width; ++x)
        (*cellColumns)[static_cast<std::size_t>(x)] = x * testsupport::kMarkColumns / jpeg.width;
    for (int y = 0; y < jpeg.height; ++y)
        (*cellRows)[static_cast<std::size_t>(y)] = y * testsupport::kMarkRows / jpeg.height;
    jpeg.pixel = [plain = jpeg.pixel, cellColumns, cellRows, mark](int x, int y) {
        const std::uint32_t colour = plain(x, y);
        return testsupport::MarkCellInk(mark, (*cellColumns)[static_cast<std::size_t>(x)],
                                        (*cellRows)[static_cast<std::size_t>(y)])
                   ? testsupport::MarkPaper(colour)
                   : colour;
    };
}

// Broad bands of colour with soft edges, different for every photograph: enough detail for a
// crop or a misplaced frame to show, little enough to keep the files small and quick to write.
testsupport::FixtureJpeg Pixels(int index, const ShotPhoto& photo, bool marked) {
    testsupport::FixtureJpeg jpeg;
    jpeg.width = photo.width;
    jpeg.height = photo.height;
    jpeg.quality = 85;
    // Red in bands across, green down, blue both ways: two small tables instead of arithmetic
    // for each of the photograph's twenty-odd million pixels.
    const std::uint32_t base = static_cast<std::uint32_t>(index) * 2654435761u;
    const int bands = 3 + index % 4;
    auto columns = std::make_shared<std::vector<std::uint32_t>>(static_cast<std::size_t>(photo.width));
    auto rows = std::make_shared<std::vector<std::uint32_t>>(static_cast<std::size_t>(photo.height));
    for (int x = 0; x < photo.width; ++x)
        (*columns)[static_cast<std::size_t>(x)] =
            (((base >> 8) + static_cast<std::uint32_t>(x * bands / photo.width * 53)) & 0xFF) << 16 |
            (((base >> 16) + static_cast<std::uint32_t>(x * 60 / photo.width)) & 0x7F);
    for (int y = 0; y < photo.height; ++y)
        (*rows)[static_cast<std::size_t>(y)] =
            (static_cast<std::uint32_t>(y * 200 / photo.height + 30) & 0xFF) << 8 |
            static_cast<std::uint32_t>(y * 60 / photo.height);
    jpeg.pixel = [columns, rows](int x, int y) {
        const std::uint32_t column = (*columns)[static_cast<std::size_t>(x)];
        const std::uint32_t row = (*rows)[static_cast<std::size_t>(y)];
        return (column & 0xFF0000) | (row & 0xFF00) | (((column & 0xFF) + (row & 0xFF)) & 0xFF);
    };
    if (marked)
        Mark(jpeg, base);
    return jpeg;
}

// Calls write(i) for every i below count on a few threads at once (libjpeg's encoding is the
// cost); the first failure of any is raised once all have stopped.
void WriteInParallel(std::size_t count, const std::function<void(std::size_t)>& write) {
    std::atomic<std::size_t> next{0};
    const unsigned workers = std::clamp(std::thread::hardware_concurrency() / 2, 1u, 4u);
    std::vector<std::thread> threads;
    std::vector<std::exception_ptr> failures(workers);
    for (unsigned w = 0; w < workers; ++w)
        threads.emplace_back([&, w] {
            try {
                for (std::size_t i = next++; i < count; i = next++)
                    write(i);
            } catch (...) {
                failures[w] = std::current_exception();
            }
        });
    for (auto& thread : threads)
        thread.join();
    for (const auto& failure : failures)
        if (failure)
            std::rethrow_exception(failure);
}

} // namespace

std::vector<ShotPhoto> ShootPlan() {
    std::vector<ShotPhoto> plan;
    for (int i = 0; i < kShootSize; ++i) {
        ShotPhoto photo;
        char name[32];
        std::snprintf(name, sizeof name, "DSC_%04d.jpg", 1001 + i);
        photo.name = name;
        // Long sides of 4000, 5000 and 6000 pixels at 3:2; every fourth photograph upright.
        const int longSide = 4000 + (i % 3) * 1000;
        const int shortSide = longSide * 2 / 3;
        const bool portrait = i % 4 == 1;
        photo.width = portrait ? shortSide : longSide;
        photo.height = portrait ? longSide : shortSide;
        if (i % 3 == 0)
            photo.rating = 1 + i % 5;
        if (i % 5 == 0)
            photo.keywords = {i % 2 == 0 ? "Ceremony" : "Reception", "Wedding"};
        photo.adobeRgb = i == 7;
        plan.push_back(photo);
    }
    return plan;
}

void WriteShoot(const std::filesystem::path& folder, std::size_t count, bool marked) {
    std::filesystem::create_directories(folder);
    auto plan = ShootPlan();
    plan.resize(std::min(count, plan.size()));
    const std::string adobeRgb = AdobeRGBProfile();
    WriteInParallel(plan.size(), [&](std::size_t i) {
        const auto& photo = plan[i];
        auto jpeg = Pixels(static_cast<int>(i), photo, marked);
        testsupport::ExifFields exif;
        exif.dateTimeOriginal = CaptureDate(static_cast<int>(i));
        jpeg.app1 = {testsupport::MakeExif(exif)};
        if (photo.rating > 0 || !photo.keywords.empty())
            jpeg.app1.push_back(testsupport::MakeXmpApp1(Xmp(photo)));
        if (photo.adobeRgb)
            jpeg.icc = adobeRgb;
        testsupport::WriteFixtureJpeg(folder / photo.name, jpeg);
    });
}

int BodyOrientation(int number) {
    if (number % 4 == 0)
        return 6;
    if (number == 3)
        return 3;
    if (number == 5)
        return 8;
    return 1;
}

void WriteCameraBodies(const std::filesystem::path& folder, int perBody, bool marked) {
    struct Shot {
        char body;
        int number;
    };
    std::vector<Shot> shots;
    for (const char body : {'A', 'B'})
        for (int number = 1; number <= perBody; ++number)
            shots.push_back({body, number});
    WriteInParallel(shots.size(), [&](std::size_t i) {
        const auto [body, number] = shots[i];
        const int orientation = BodyOrientation(number);
        const bool sideways = orientation == 6 || orientation == 8;
        testsupport::FixtureJpeg jpeg;
        // As stored: a portrait held sideways is stored wide.
        jpeg.width = 3000;
        jpeg.height = 2000;
        jpeg.quality = 90;
        const std::uint32_t tint = body == 'A' ? 0x2050A0 : 0xA05020;
        const int shade = number % 16;
        jpeg.pixel = [tint, shade, sideways](int x, int y) {
            const int band = (sideways ? y : x) * 8 / 3000;
            // Bands that stay within each channel: no photograph shows another's colours.
            return tint + static_cast<std::uint32_t>(band * 0x080808 + shade * 0x030303);
        };
        char name[32];
        std::snprintf(name, sizeof name, "IMG_%04d.JPG", number);
        if (std::string(kFlatPhoto) == name) {
            const std::uint32_t flat = body == 'A' ? kFlatColour : kFlatAdobeColour;
            jpeg.pixel = [flat](int, int) { return flat; };
            if (body == 'B')
                jpeg.icc = AdobeRGBProfile();
        } else if (marked) {
            Mark(jpeg, static_cast<std::uint32_t>(body) << 8 | static_cast<std::uint32_t>(number));
        }
        testsupport::ExifFields exif;
        exif.orientation = orientation;
        // The two photographers fired through the same hours, three minutes apart.
        const int minutes = 14 * 60 + number * 9 + (body == 'B' ? 3 : 0);
        char date[32];
        std::snprintf(date, sizeof date, "2026:06:%02d %02d:%02d:%02d", 13 + minutes / (24 * 60),
                      minutes / 60 % 24, minutes % 60, number % 60);
        exif.dateTimeOriginal = date;
        exif.subSecTimeOriginal = std::to_string(10 * number);
        exif.bodySerialNumber = std::string("SN-") + body;
        jpeg.app1 = {testsupport::MakeExif(exif)};
        const auto path = folder / (std::string("body") + body) / name;
        std::filesystem::create_directories(path.parent_path());
        testsupport::WriteFixtureJpeg(path, jpeg);
    });
}

void WriteTwoBodiesShoot(const std::filesystem::path& folder, bool marked) {
    const auto write = [](const std::filesystem::path& path, testsupport::FixtureJpeg jpeg) {
        std::filesystem::create_directories(path.parent_path());
        testsupport::WriteFixtureJpeg(path, jpeg);
    };
    WriteCameraBodies(folder, kPhotosPerBody, marked);
    const auto extras = folder / "extras";
    testsupport::FixtureJpeg snapshot;
    snapshot.width = 640;
    snapshot.height = 480;
    snapshot.pixel = [](int x, int y) {
        return static_cast<std::uint32_t>(0x603000 + (x / 80) * 0x101010 + y / 60);
    };
    testsupport::ExifFields phone;
    phone.dateTimeOriginal = "2026:06:13 15:02:30";
    snapshot.app1 = {testsupport::MakeExif(phone)};
    write(extras / "PXL_20260613_150230.jpg", snapshot);
    const std::string whole = testsupport::ReadFile(folder / "bodyA" / "IMG_0001.JPG");
    testsupport::WriteFile(extras / "truncated.jpg", whole.substr(0, whole.size() / 2));
    std::string garbage = whole;
    for (std::size_t i = garbage.size() / 3; i < garbage.size() / 3 + 4000 && i < garbage.size(); ++i)
        garbage[i] = "garbage"[i % 7];
    testsupport::WriteFile(extras / "garbage-inside.jpg", garbage);
    testsupport::WriteFile(extras / "empty.jpg", "");
    testsupport::WriteFile(extras / "notes.jpg", "not a photograph\n");
    const auto png = platform::Picture::Create(64, 64, 32);
    png->Save(platform::FolderItem(extras / "really-a-png.jpg"), platform::Picture::FileFormat::PNG, -1);
}

void WritePhoneCard(const std::filesystem::path& folder, int count) {
    std::filesystem::create_directories(folder);
    WriteInParallel(static_cast<std::size_t>(count), [&](std::size_t i) {
        const bool large = i % 6 == 0;
        testsupport::FixtureJpeg snapshot;
        snapshot.width = large ? 1600 : 480;
        snapshot.height = large ? 1200 : 360;
        snapshot.quality = 85;
        const auto shade = static_cast<std::uint32_t>(i % 8) * 0x080808;
        const int band = snapshot.width / 6;
        const int rows = snapshot.height / 4;
        // Bands that stay within each channel, far from the page's white.
        snapshot.pixel = [shade, band, rows](int x, int y) {
            return 0x304050u + shade + static_cast<std::uint32_t>(x / band) * 0x141008u +
                   static_cast<std::uint32_t>(y / rows) * 0x000008u;
        };
        testsupport::ExifFields exif;
        const int minutes = 9 * 60 + static_cast<int>(i) * 7;
        char date[32];
        std::snprintf(date, sizeof date, "2026:06:11 %02d:%02d:%02d", minutes / 60, minutes % 60,
                      static_cast<int>(i % 60));
        exif.dateTimeOriginal = date;
        snapshot.app1 = {testsupport::MakeExif(exif)};
        char name[40];
        std::snprintf(name, sizeof name, "PXL_20260611_%04d.jpg", static_cast<int>(i) + 1);
        testsupport::WriteFixtureJpeg(folder / name, snapshot);
    });
}

void WriteCameraThumbnail(const std::filesystem::path& file) {
    testsupport::FixtureJpeg thumbnail;
    thumbnail.width = kThumbnailWidth;
    thumbnail.height = kThumbnailHeight;
    thumbnail.quality = 80;
    thumbnail.pixel = [](int x, int y) {
        return static_cast<std::uint32_t>(0x405060 + (x / 10) * 0x060606 + y);
    };
    testsupport::ExifFields exif;
    exif.dateTimeOriginal = "2026:06:13 17:45:00";
    thumbnail.app1 = {testsupport::MakeExif(exif)};
    std::filesystem::create_directories(file.parent_path());
    testsupport::WriteFixtureJpeg(file, thumbnail);
}

} // namespace journey
