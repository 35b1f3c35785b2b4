#pragma once
// The bytes behind a large picture: rows of interleaved 8-bit channels, either in memory or in a
// private temporary file that is mapped a block of rows at a time, so that pictures far larger
// than memory can be drawn and written. Views share one storage (see PixelStore).
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>

namespace ImageHelper {

class PixelStorage {
public:
    // Whether the storage is in memory or in a file is the caller's choice; raises FException
    // when the memory or the file cannot be had.
    static std::shared_ptr<PixelStorage> InMemory(int width, int height, int channels);
    static std::shared_ptr<PixelStorage> InFile(int width, int height, int channels);

    ~PixelStorage();
    PixelStorage(const PixelStorage&) = delete;
    PixelStorage& operator=(const PixelStorage&) = delete;

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    int Channels() const { return mChannels; }
    std::size_t RowBytes() const { return mRowBytes; }
    bool IsMapping() const { return mFile >= 0; }

    // The first byte of row y. For a file, the pointer stays valid while no more than
    // kMappedBlocks - 1 other blocks are asked for: loops fetch their rows afresh for every row
    // and hold at most two at a time. Not for use by two threads at once.
    std::uint8_t* Row(int y);

    // Rows per mapped block and how many blocks stay mapped: bounds the memory a file-backed
    // picture occupies whatever its size.
    static constexpr std::size_t kBlockBytes = 32u << 20;
    static constexpr std::size_t kMappedBlocks = 4;

private:
    PixelStorage(int width, int height, int channels);
    std::uint8_t* MapBlock(std::size_t block);

    struct Mapping {
        std::size_t block = 0;
        std::uint8_t* address = nullptr;
        std::size_t length = 0;
    };

    int mWidth = 0;
    int mHeight = 0;
    int mChannels = 0;
    std::size_t mRowBytes = 0;
    std::unique_ptr<std::uint8_t[]> mMemory;
    int mFile = -1;
    std::size_t mRowsPerBlock = 0;
    std::size_t mBlockStride = 0; // bytes between blocks in the file, a multiple of the page size
    std::list<Mapping> mMappings; // most recently used first
};

} // namespace ImageHelper
