#include "imaging/helpers/LargePictureObject.h"

#include "core/types/FException.h"
#include "imaging/helpers/PixelStorage.h"
#include "platform/Memory.h"
#include "support/PeakMemory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

using ImageHelper::LargePictureObject;

namespace {

struct StorageCase {
    int width, height, format;
    bool mapped;
};

// Descriptors of this process that lead to the private picture files.
std::vector<std::string> OpenPictureFiles() {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        const auto target = std::filesystem::read_symlink(entry.path(), error).string();
        if (!error && target.find("orvix-picture-") != std::string::npos)
            files.push_back(entry.path().string() + " -> " + target);
    }
    return files;
}

} // namespace

TEST(LargePictureStorage, LivesInMemoryWhileItFitsTheLimitAndInAFileBeyond) {
    // 8192 x 3200 with alpha is exactly the limit; a spread of 7200 x 3600 fits whatever its width.
    for (const auto& c : {StorageCase{6000, 4000, 2, false}, StorageCase{7200, 3600, 1, false},
                          StorageCase{8192, 3200, 2, false}, StorageCase{8193, 3200, 2, true},
                          StorageCase{10923, 3200, 1, true}}) {
        LargePictureObject picture(c.width, c.height, c.format);
        EXPECT_EQ(picture.MBSPicture()->IsMapping(), c.mapped) << c.width << " x " << c.height;
        EXPECT_EQ(picture.Width(), c.width);
        EXPECT_EQ(picture.HasAlphaChannel(), c.format == 2);
    }
}

// A room drawn for the wall (2250 x 2100) is made on pages kept for the next picture of its size
// once it is let go; when the program gives back the memory it freed (at rest, after a switch of
// views), those pages go too, not only at the end of an export.
TEST(LargePictureStorage, PagesOfAPictureLetGoAreNoLongerResidentOnceFreedMemoryIsReturned) {
    platform::ReturnFreedMemory();
    auto storage = ImageHelper::PixelStorage::InMemory(2250, 2100, 4);
    const long bytes = 2250L * 2100 * 4;
    for (int y = 0; y < storage->Height(); ++y)
        std::memset(storage->Row(y), 1, storage->RowBytes());
    const long held = testsupport::ResidentBytes();
    storage.reset();

    platform::ReturnFreedMemory();

    EXPECT_GT(held - testsupport::ResidentBytes(), bytes * 9 / 10)
        << "of " << bytes / (1 << 20) << " MiB let go, " << (held - testsupport::ResidentBytes()) / (1 << 20)
        << " MiB went back to the system";
}

TEST(LargePictureStorage, AWholeFillInMemoryIsMadeOnceRowsAreAskedForFromAnyThread) {
    // White then a colour: only the last counts, whichever thread asks for a row first.
    auto store = ImageHelper::PixelStore::Create(1000, 700, ImageHelper::ImageFormatRGB, false);
    store->FillRect(255);
    store->FillRectApply(0, 0, 1000, 700, 0x33, 0x66, 0x99, 255);
    std::vector<std::thread> readers;
    std::atomic<int> wrong{0};
    for (int t = 0; t < 4; ++t)
        readers.emplace_back([&, t] {
            for (int y = t; y < 700; y += 4)
                for (int x = 0; x < 1000; ++x)
                    wrong += store->Pixel(x, y) != 0x336699u;
        });
    for (auto& reader : readers)
        reader.join();
    EXPECT_EQ(wrong, 0);
    store->SetPixel(5, 5, 0xFF0000);
    EXPECT_EQ(store->Pixel(5, 5), 0xFF0000u);
    store->FillRect(0);
    EXPECT_EQ(store->Pixel(5, 5), 0u);
    EXPECT_EQ(store->Pixel(999, 699), 0u);
}

TEST(LargePictureStorage, FileIsPrivateAndGoneFromTheFolder) {
    LargePictureObject picture(8193, 3200, ImageHelper::ImageFormatRGBA);
    const auto files = OpenPictureFiles();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_NE(files[0].find("(deleted)"), std::string::npos) << files[0];
    struct stat info {};
    ASSERT_EQ(::stat(files[0].substr(0, files[0].find(" -> ")).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

namespace {

// Blocks enough for a picture of rows of that many bytes to go to a file, and for more of them
// than are held in memory at once.
int FileBackedBlocks(std::int64_t rowBytes) {
    const auto rowsPerBlock = static_cast<std::int64_t>(ImageHelper::PixelStorage::kBlockBytes) / rowBytes;
    const auto overLimit = LargePictureObject::kMemoryLimit / (rowsPerBlock * rowBytes) + 1;
    return static_cast<int>(std::max<std::int64_t>(
        overLimit, static_cast<std::int64_t>(ImageHelper::PixelStorage::kHeldBlocks) + 2));
}

} // namespace

TEST(LargePictureStorage, KeepsPixelsOfEveryBlockOfAFileBackedPicture) {
    // More rows than the mapped blocks hold at once, so blocks are let go and mapped again.
    const int rowsPerBlock = static_cast<int>(ImageHelper::PixelStorage::kBlockBytes / (7000 * 4));
    const int height = rowsPerBlock * FileBackedBlocks(7000 * 4);
    LargePictureObject picture(7000, height, ImageHelper::ImageFormatRGBA);
    ASSERT_TRUE(picture.MBSPicture()->IsMapping());
    for (int block = 0; block * rowsPerBlock < height; ++block) {
        picture.SetForeColor(static_cast<platform::Colour>(block * 20) << 16);
        picture.FillRect(block * 10, block * rowsPerBlock - 1, 10, 2); // straddles the block edge
    }
    for (int block = 1; block * rowsPerBlock < height; ++block) {
        EXPECT_EQ(picture.MBSPicture()->Pixel(block * 10, block * rowsPerBlock - 1),
                  static_cast<platform::Colour>(block * 20) << 16);
        EXPECT_EQ(picture.MBSPicture()->Pixel(block * 10 + 9, block * rowsPerBlock),
                  static_cast<platform::Colour>(block * 20) << 16);
        EXPECT_EQ(picture.MBSPicture()->Pixel(block * 10 + 10, block * rowsPerBlock), 0xFFFFFFFFu);
    }
}

TEST(LargePictureStorage, OneColourOverAWholeFileBackedPictureReachesEveryBlock) {
    // The fill is only noted; blocks take the colour when they are held, also after drawing into
    // one of them made it go to the file and come back.
    for (const int format : {ImageHelper::ImageFormatRGB, ImageHelper::ImageFormatGray}) {
        const int channels = format == ImageHelper::ImageFormatRGB ? 3 : 1;
        const int rowsPerBlock = static_cast<int>(ImageHelper::PixelStorage::kBlockBytes / (7000 * channels));
        const int height = rowsPerBlock * FileBackedBlocks(7000 * channels);
        LargePictureObject picture(7000, height, format);
        ASSERT_TRUE(picture.MBSPicture()->IsMapping());
        picture.SetForeColor(0x336699);
        picture.FillRect(0, 0, 7000, height);
        picture.SetForeColor(0xFF0000);
        picture.FillRect(10, 5, 20, 20);
        const platform::Colour colour = channels == 3 ? 0x336699 : 0x999999;
        const platform::Colour red = channels == 3 ? 0xFF0000 : 0x000000;
        for (int pass = 0; pass < 2; ++pass) {
            for (int block = 0; block * rowsPerBlock < height; ++block) {
                EXPECT_EQ(picture.MBSPicture()->Pixel(6999, block * rowsPerBlock), colour) << block;
                EXPECT_EQ(picture.MBSPicture()->Pixel(3, block * rowsPerBlock + rowsPerBlock - 1), colour)
                    << block;
            }
            EXPECT_EQ(picture.MBSPicture()->Pixel(10, 5), red);
            EXPECT_EQ(picture.MBSPicture()->Pixel(29, 24), red);
            EXPECT_EQ(picture.MBSPicture()->Pixel(30, 24), colour);
        }
    }
}

TEST(LargePictureStorage, NewPicturesAreWhiteAndWithAlphaFullyTransparent) {
    LargePictureObject opaque(30, 20, ImageHelper::ImageFormatRGB);
    LargePictureObject alpha(30, 20, ImageHelper::ImageFormatRGBA);
    EXPECT_EQ(opaque.MBSPicture()->Pixel(29, 19), 0xFFFFFFu);
    EXPECT_EQ(alpha.MBSPicture()->Pixel(0, 0), 0xFFFFFFFFu);
}

TEST(LargePictureStorage, SizesAndFormatsThatCannotBeMadeRaise) {
    for (const auto& c :
         {StorageCase{0, 10, 1, false}, StorageCase{10, -1, 2, false}, StorageCase{10, 10, 99, false}}) {
        try {
            LargePictureObject picture(c.width, c.height, c.format);
            ADD_FAILURE() << "made " << c.width << " x " << c.height << " format " << c.format;
        } catch (const FException& e) {
            EXPECT_EQ(e.Message(), LargePictureObject::kInvalidImage);
        }
    }
}

TEST(LargePictureChunks, CoverThePictureInTilesOfAtMostOneChunk) {
    LargePictureObject wide(6001, 4001, ImageHelper::ImageFormatRGB);
    EXPECT_EQ(wide.ChunksWide(), 2);
    EXPECT_EQ(wide.ChunksHigh(), 2);
    const auto last = wide.GetChunk(1, 1);
    EXPECT_EQ(last->Width(), 1);
    EXPECT_EQ(last->Height(), 1);

    LargePictureObject exact(6000, 10, ImageHelper::ImageFormatRGB);
    EXPECT_EQ(exact.ChunksWide(), 1);
    EXPECT_EQ(exact.GetChunk(0, 0)->MBSPicture(), exact.MBSPicture()); // the only chunk is the picture
}

TEST(LargePictureChunks, DrawingIntoAChunkOrClipLandsInThePicture) {
    LargePictureObject picture(12000, 50, ImageHelper::ImageFormatRGB);
    auto chunk = picture.GetChunk(1, 0);
    EXPECT_NE(chunk->MBSPicture()->Parent(), nullptr);
    chunk->FillRect(0, 0, 10, 10); // a new context draws in opaque black
    EXPECT_EQ(picture.MBSPicture()->Pixel(6000, 0), 0x000000u);
    EXPECT_EQ(picture.MBSPicture()->Pixel(5999, 0), 0xFFFFFFu);

    auto clip = picture.Clip(100, 20, 50, 30);
    clip->SetForeColor(0x00FF00);
    clip->FillRect(0, 0, 10, 10);
    EXPECT_EQ(picture.MBSPicture()->Pixel(100, 20), 0x00FF00u);
    EXPECT_EQ(picture.MBSPicture()->Pixel(110, 20), 0xFFFFFFu);
    EXPECT_EQ(picture.ForeColor(), 0x000000u); // the clip's state is its own
}

TEST(LargePictureChunks, ClipOutsideThePictureRaises) {
    LargePictureObject picture(100, 100, ImageHelper::ImageFormatRGB);
    EXPECT_EQ(std::dynamic_pointer_cast<LargePictureObject>(picture.Clip(0, 0, 100, 100))->MBSPicture(),
              picture.MBSPicture());
    try {
        picture.Clip(90, 0, 20, 10);
        ADD_FAILURE() << "a clip beyond the right edge was made";
    } catch (const FException& e) {
        EXPECT_EQ(e.Message(), LargePictureObject::kInvalidClip);
    }
}

TEST(LargePictureHostPicture, CarriesColoursAndTransparency) {
    LargePictureObject picture(40, 30, ImageHelper::ImageFormatRGBA);
    picture.SetForeColor(0x00336699);
    picture.FillRect(0, 0, 20, 30);
    picture.SetForeColor(0x80FF0000); // half transparent red over the transparent half
    picture.FillRect(20, 0, 20, 30);
    const auto host = picture.GetHostPicture();
    ASSERT_TRUE(host->HasAlphaChannel());
    EXPECT_EQ(host->Pixel(5, 5), 0x00336699u);
    const platform::Colour red = host->Pixel(25, 5);
    EXPECT_EQ(platform::Red(red), 255);
    EXPECT_NEAR(platform::Transparency(red), 128, 1);
    EXPECT_EQ(host->Pixel(39, 29), red);

    // And back: a large picture made over a platform picture has its colours, without alpha.
    LargePictureObject copy(*host);
    EXPECT_FALSE(copy.HasAlphaChannel());
    EXPECT_EQ(copy.MBSPicture()->Pixel(5, 5), 0x336699u);
}

TEST(LargePictureHostPicture, PreviewOnlyBelowTheLimitOnOneSide) {
    EXPECT_NE(LargePictureObject(3999, 4001, ImageHelper::ImageFormatRGB).Preview(), nullptr);
    EXPECT_EQ(LargePictureObject(4000, 4000, ImageHelper::ImageFormatRGB).Preview(), nullptr);
}
