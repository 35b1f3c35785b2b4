// A rating and keyword writer killed (SIGKILL) in the middle of writing into a photographer's
// JPEG file: the file holds either what it held before the write or the whole write, and every
// part of it but the XMP packet is as it was.
#include "ChildProcess.h"

#include "imaging/helpers/XMPData.h"
#include "support/TempHome.h"
#include "support/media/JpegFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace reliability;

namespace {

bool IsXmp(const testsupport::JpegPart& part) {
    return part.marker == 0xE1 && part.bytes.compare(4, 28, "http://ns.adobe.com/xap/1.0/") == 0;
}

std::vector<testsupport::JpegPart> PartsButXmp(const std::string& file) {
    auto parts = testsupport::JpegParts(file);
    std::erase_if(parts, IsXmp);
    return parts;
}

} // namespace

TEST(InterruptedXmpWrite, ThePhotographerFileHoldsTheLastWholeWriteAfterTheWriterIsKilled) {
    testsupport::TempHome home;
    const auto photo = home.Root() / "photo.jpg";
    testsupport::FixtureJpeg fixture;
    fixture.width = 1600;
    fixture.height = 1200;
    // Noise, so that the file is large and a write takes long enough to be cut short.
    fixture.pixel = [](int x, int y) {
        return (static_cast<std::uint32_t>(x * 2654435761u) ^ (y * 40503u)) & 0xFFFFFF;
    };
    testsupport::WriteFixtureJpeg(photo, fixture);
    const auto pictureParts = PartsButXmp(testsupport::ReadFile(photo));
    // Every keyword the writer writes is in its catalogue, so each write replaces the last one's.
    std::vector<std::string> catalogue;
    for (int generation = 1; generation <= 1000; ++generation)
        catalogue.push_back("Write " + std::to_string(generation));

    for (const int delayMilliseconds : {0, 1, 3, 7, 15, 40}) {
        SCOPED_TRACE("killed " + std::to_string(delayMilliseconds) + " ms into the writes");
        ChildProcess child([&](int toParent) {
            for (int generation = 1;; ++generation) {
                ChildProcess::Tell(toParent, std::to_string(generation));
                ImageHelper::XMPData xmp(photo);
                xmp.Open();
                xmp.SetRating(generation);
                xmp.WriteKeywords({"Write " + std::to_string(generation)}, catalogue);
                xmp.Save();
            }
            return 0;
        });
        int started = child.WaitForCount(2);
        ASSERT_GE(started, 2) << "the writer ended early";
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMilliseconds));
        child.Kill();
        started = child.LastCount(started);

        const std::string after = testsupport::ReadFile(photo);
        EXPECT_EQ(PartsButXmp(after), pictureParts) << "the picture or its other metadata changed";
        ImageHelper::XMPData check(photo);
        ASSERT_NO_THROW(check.ReadFile());
        EXPECT_TRUE(check.Rating() == started || check.Rating() == started - 1)
            << "holds write " << check.Rating() << ", writing " << started;
        // The rating and the keywords of one write, never a mixture of two.
        EXPECT_EQ(check.KeyWords(), std::vector<std::string>{"Write " + std::to_string(check.Rating())});
    }
}
