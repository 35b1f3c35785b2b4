#include "Shoot.h"

#include "imaging/helpers/ColorProfiles.h"
#include "support/media/JpegFiles.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <memory>
#include <thread>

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

// Broad bands of colour with soft edges, different for every photograph: enough detail for a
// crop or a misplaced frame to show, little enough to keep the files small and quick to write.
testsupport::FixtureJpeg Pixels(int index, const ShotPhoto& photo) {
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
    return jpeg;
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

void WriteShoot(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    const auto plan = ShootPlan();
    const std::string adobeRgb = AdobeRGBProfile();
    std::atomic<std::size_t> next{0};
    const unsigned workers = std::clamp(std::thread::hardware_concurrency() / 2, 1u, 4u);
    std::vector<std::thread> threads;
    std::vector<std::exception_ptr> failures(workers);
    for (unsigned w = 0; w < workers; ++w)
        threads.emplace_back([&, w] {
            try {
                for (std::size_t i = next++; i < plan.size(); i = next++) {
                    const auto& photo = plan[i];
                    auto jpeg = Pixels(static_cast<int>(i), photo);
                    testsupport::ExifFields exif;
                    exif.dateTimeOriginal = CaptureDate(static_cast<int>(i));
                    jpeg.app1 = {testsupport::MakeExif(exif)};
                    if (photo.rating > 0 || !photo.keywords.empty())
                        jpeg.app1.push_back(testsupport::MakeXmpApp1(Xmp(photo)));
                    if (photo.adobeRgb)
                        jpeg.icc = adobeRgb;
                    testsupport::WriteFixtureJpeg(folder / photo.name, jpeg);
                }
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

} // namespace journey
