// Where a JPEG's picture ends, read from its markers and coded bytes alone: the end marker of a
// whole picture in every layout cameras write, whatever follows it; nothing for a picture cut
// short or spliced, which no write may be made into.
#include "imaging/helpers/JPEGSegments.h"
#include "support/media/JpegFiles.h"

#include <gtest/gtest.h>

using ImageHelper::PictureEnd;

TEST(PictureEnd, AWholePictureEndsAtItsEndMarkerWhateverFollowsIt) {
    const auto second = testsupport::MakeFixtureJpeg({});
    for (const auto& photo : testsupport::JpegsOfEveryCameraLayout()) {
        SCOPED_TRACE(photo.name);
        const std::size_t end = photo.bytes.size() - 2;
        EXPECT_EQ(PictureEnd(photo.bytes), end);
        // A second picture after it (a camera's large preview), or a maker's data.
        EXPECT_EQ(PictureEnd(photo.bytes + second), end);
        EXPECT_EQ(PictureEnd(photo.bytes + std::string(300, '\0')), end);
        // Fill bytes before the marker belong to it.
        EXPECT_EQ(PictureEnd(photo.bytes.substr(0, end) + "\xFF\xFF\xFF\xD9"), end);
    }
    EXPECT_EQ(PictureEnd(testsupport::CameraProgressiveJpeg()),
              testsupport::CameraProgressiveJpeg().size() - 2);
}

TEST(PictureEnd, APictureCutShortOrSplicedHasNoEnd) {
    for (const auto& photo : testsupport::JpegsOfEveryCameraLayout()) {
        SCOPED_TRACE(photo.name);
        const std::string& bytes = photo.bytes;
        const std::size_t scan = bytes.find("\xFF\xDA");
        ASSERT_NE(scan, std::string::npos);
        const struct {
            const char* what;
            std::string bytes;
        } cases[] = {
            {"its end marker cut off", bytes.substr(0, bytes.size() - 2)},
            {"half its end marker cut off", bytes.substr(0, bytes.size() - 1)},
            {"cut in its coded bytes", bytes.substr(0, (scan + bytes.size()) / 2)},
            {"cut in a scan's header", bytes.substr(0, scan + 5)},
            {"cut before its first scan", bytes.substr(0, scan)},
            {"another picture's start in its coded bytes", bytes.substr(0, (scan + bytes.size()) / 2) +
                                                               "\xFF\xD8" +
                                                               bytes.substr((scan + bytes.size()) / 2)},
            {"a frame header in its coded bytes", bytes.substr(0, (scan + bytes.size()) / 2) +
                                                      "\xFF\xC0\x00\x02" +
                                                      bytes.substr((scan + bytes.size()) / 2)},
        };
        for (const auto& c : cases)
            EXPECT_EQ(PictureEnd(c.bytes), std::nullopt) << c.what;
    }
    EXPECT_EQ(PictureEnd("not a photograph"), std::nullopt);
}
