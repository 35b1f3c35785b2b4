#pragma once
// The bytes behind a large picture: rows of interleaved 8-bit channels, either in memory or in a
// private temporary file of which a few blocks of rows are held in memory at a time, so that
// pictures far larger than memory can be drawn and written. Views share one storage (see
// PixelStore).
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace ImageHelper {

class PixelStorage {
public:
    // Bytes for pixels: small ones from the heap, large ones mapped in pages of their own and
    // offered huge pages, so that a new picture of tens of megabytes costs a few dozen page
    // faults instead of tens of thousands; large ones let go are kept for reuse, up to a bound,
    // until the program gives its freed memory back (platform::TakeMappedPages). The bytes are
    // not cleared. Nothing when the memory cannot be had.
    class Bytes {
    public:
        static Bytes Allocate(std::size_t length);
        Bytes() = default;
        ~Bytes();
        Bytes(Bytes&& other) noexcept;
        Bytes& operator=(Bytes&& other) noexcept;
        Bytes(const Bytes&) = delete;
        Bytes& operator=(const Bytes&) = delete;

        std::uint8_t* get() const { return mBytes; }
        explicit operator bool() const { return mBytes != nullptr; }

    private:
        void Free();
        std::uint8_t* mBytes = nullptr;
        std::size_t mLength = 0;
        bool mMapped = false;
    };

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

    // The first byte of row y, to change (Row) or only to read (ReadRow). For a file, the
    // pointer stays valid while no more than kHeldBlocks - 1 other blocks are asked for: loops
    // fetch their rows afresh for every row and hold at most two at a time. Raises FException
    // when the file cannot be read or written. Not for use by two threads at once.
    std::uint8_t* Row(int y);
    const std::uint8_t* ReadRow(int y);

    // Every byte set to value; for a file without touching the disk.
    void FillAll(std::uint8_t value);
    // Every pixel set to `pixel` (Channels() bytes) without touching the pixels yet: in memory
    // they take it, on all cores, when a row is next asked for (so a fill followed by another
    // costs one pass), in a file each block takes it when it is next held.
    void FillAllPixels(const std::uint8_t* pixel);

    // Rows per block and how many blocks are held in memory at once: bounds the memory a
    // file-backed picture occupies whatever its size.
    static constexpr std::size_t kBlockBytes = 8u << 20;
    static constexpr std::size_t kHeldBlocks = 4;

private:
    PixelStorage(int width, int height, int channels);
    struct Block;
    Block& HoldBlock(std::size_t block);
    void Release(Block& held);

    struct Block {
        std::size_t index = 0;
        Bytes bytes;
        std::size_t length = 0;
        bool dirty = false;
    };

    // Memory: gives every pixel the pending fill's pixel.
    void ApplyPendingFill();

    int mWidth = 0;
    int mHeight = 0;
    int mChannels = 0;
    std::size_t mRowBytes = 0;
    Bytes mMemory;
    // A fill of the memory not made yet: rows may be asked for by several threads at once, the
    // first of which makes it.
    std::atomic<bool> mFillPending{false};
    std::array<std::uint8_t, 4> mFillPixel{};
    std::mutex mFillMutex;
    int mFile = -1;
    std::size_t mRowsPerBlock = 0;
    // Per block: whether its bytes are in the file, else the one pixel all its pixels have (a
    // blank or evenly filled picture is never written until drawn into).
    struct Uniform {
        bool inFile = false;
        std::array<std::uint8_t, 4> pixel{};
    };
    std::vector<Uniform> mUniform;
    std::list<Block> mHeld; // most recently used first
};

} // namespace ImageHelper
