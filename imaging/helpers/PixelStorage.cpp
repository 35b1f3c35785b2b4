#include "imaging/helpers/PixelStorage.h"

#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "imaging/helpers/RowBands.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <mutex>
#include <new>
#include <random>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace ImageHelper {

namespace {

std::string SystemError(int error) {
    return std::strerror(error);
}

// A new file that only this process can reach: created exclusively with mode 0600 under a random
// name and unlinked at once, so nothing else can open it and it disappears with the process.
int OpenPrivateTemporaryFile() {
    std::error_code ignored;
    std::filesystem::path folder = std::filesystem::temp_directory_path(ignored);
    if (folder.empty())
        folder = "/tmp";
    std::random_device random;
    for (int attempt = 0; attempt < 16; ++attempt) {
        const auto name = folder / ("orvix-picture-" + std::to_string(random()) + std::to_string(random()));
        const int file = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (file >= 0) {
            ::unlink(name.c_str());
            return file;
        }
        if (errno != EEXIST)
            throw FException("Cannot create a temporary picture file in " + folder.string() + ": " +
                             SystemError(errno));
    }
    throw FException("Cannot create a temporary picture file in " + folder.string());
}

// `length` bytes (whole pixels) each pixel of `channels` bytes set to `pixel`.
void FillWithPixel(std::uint8_t* bytes, std::size_t length, const std::uint8_t* pixel, int channels) {
    if (std::all_of(pixel, pixel + channels, [&](std::uint8_t b) { return b == pixel[0]; })) {
        std::memset(bytes, pixel[0], length);
        return;
    }
    const auto size = static_cast<std::size_t>(channels);
    if (length < size)
        return;
    std::memcpy(bytes, pixel, size);
    // Doubling what is filled so far: a few large copies instead of one per pixel.
    for (std::size_t filled = size; filled < length;) {
        const std::size_t copy = std::min(filled, length - filled);
        std::memcpy(bytes + filled, bytes, copy);
        filled += copy;
    }
}

// Below this, the heap serves as well as pages of its own.
constexpr std::size_t kMappedBytes = 4u << 20;
// Mapped buffers let go are kept up to this much for the next pictures (an export makes the
// same few sizes over and over): new pages would have to be faulted in and cleared again.
constexpr std::size_t kKeptBytes = 128u << 20;
// Pictures from this size on are an export's pages and pieces.
constexpr std::size_t kEvictingBytes = 16u << 20;

struct Mapping {
    void* pages = nullptr;
    std::size_t length = 0;
};

class KeptMappings {
public:
    // A kept mapping of at least `length` bytes and not much more, else nothing.
    Mapping Take(std::size_t length) {
        std::lock_guard lock(mMutex);
        for (auto it = mKept.begin(); it != mKept.end(); ++it) {
            if (it->length >= length && it->length - length <= length / 4) {
                const Mapping found = *it;
                mKept.erase(it);
                mTotal -= found.length;
                return found;
            }
        }
        return {};
    }
    // Every kept mapping let go: a picture of another size is being made, and memory kept for
    // sizes no longer asked for would only add to what the process holds.
    void Clear() {
        std::vector<Mapping> kept;
        {
            std::lock_guard lock(mMutex);
            kept.swap(mKept);
            mTotal = 0;
        }
        for (const auto& mapping : kept)
            ::munmap(mapping.pages, mapping.length);
    }
    // False when there is no room: the caller unmaps it.
    bool Keep(const Mapping& mapping) {
        std::lock_guard lock(mMutex);
        if (mTotal + mapping.length > kKeptBytes)
            return false;
        mKept.push_back(mapping);
        mTotal += mapping.length;
        return true;
    }

private:
    std::mutex mMutex;
    std::vector<Mapping> mKept;
    std::size_t mTotal = 0;
};

// Never destroyed: a picture freed on another thread while the program ends (a rendering task
// not yet stopped) keeps its mapping here after the end of main, and the system takes the pages
// back with the process.
KeptMappings& Kept() {
    static auto* kept = new KeptMappings;
    return *kept;
}

} // namespace

PixelStorage::Bytes PixelStorage::Bytes::Allocate(std::size_t length) {
    Bytes bytes;
    bytes.mLength = length;
    if (length < kMappedBytes) {
        bytes.mBytes = new (std::nothrow) std::uint8_t[length];
        return bytes;
    }
    bytes.mMapped = true;
    if (const Mapping kept = Kept().Take(length); kept.pages) {
        bytes.mBytes = static_cast<std::uint8_t*>(kept.pages);
        bytes.mLength = kept.length;
        return bytes;
    }
    // A picture of a size not kept (the next piece of an export, of other inches) lets go what is
    // kept first, so its pages and the kept ones are not held at once. Small ones (proxies,
    // made on several threads) leave the kept memory for the sizes it serves.
    if (length >= kEvictingBytes)
        Kept().Clear();
    void* pages = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED)
        return bytes;
    // Only a hint: without huge pages the memory is the same, in small pages.
    ::madvise(pages, length, MADV_HUGEPAGE);
    bytes.mBytes = static_cast<std::uint8_t*>(pages);
    return bytes;
}

PixelStorage::Bytes::~Bytes() {
    Free();
}

PixelStorage::Bytes::Bytes(Bytes&& other) noexcept
    : mBytes(std::exchange(other.mBytes, nullptr)), mLength(other.mLength), mMapped(other.mMapped) {}

PixelStorage::Bytes& PixelStorage::Bytes::operator=(Bytes&& other) noexcept {
    if (this != &other) {
        Free();
        mBytes = std::exchange(other.mBytes, nullptr);
        mLength = other.mLength;
        mMapped = other.mMapped;
    }
    return *this;
}

void PixelStorage::Bytes::Free() {
    if (!mBytes)
        return;
    if (mMapped) {
        if (!Kept().Keep({mBytes, mLength}))
            ::munmap(mBytes, mLength);
    } else
        delete[] mBytes;
    mBytes = nullptr;
}

void PixelStorage::LetKeptMemoryGo() {
    Kept().Clear();
}

PixelStorage::PixelStorage(int width, int height, int channels)
    : mWidth(width), mHeight(height), mChannels(channels),
      mRowBytes(static_cast<std::size_t>(width) * static_cast<std::size_t>(channels)) {
    if (width < 1 || height < 1 || channels < 1 || channels > 4)
        throw FException("Invalid picture size " + std::to_string(width) + " x " + std::to_string(height));
}

PixelStorage::~PixelStorage() {
    if (mFile >= 0)
        ::close(mFile);
}

std::shared_ptr<PixelStorage> PixelStorage::InMemory(int width, int height, int channels) {
    std::shared_ptr<PixelStorage> storage(new PixelStorage(width, height, channels));
    const std::size_t bytes = storage->mRowBytes * static_cast<std::size_t>(height);
    storage->mMemory = Bytes::Allocate(bytes);
    if (!storage->mMemory)
        throw FException("Not enough memory for a picture of " + std::to_string(width) + " x " +
                         std::to_string(height));
    return storage;
}

std::shared_ptr<PixelStorage> PixelStorage::InFile(int width, int height, int channels) {
    std::shared_ptr<PixelStorage> storage(new PixelStorage(width, height, channels));
    storage->mRowsPerBlock = std::max<std::size_t>(1, kBlockBytes / storage->mRowBytes);
    const std::size_t blocks =
        (static_cast<std::size_t>(height) + storage->mRowsPerBlock - 1) / storage->mRowsPerBlock;
    const std::size_t fileBytes = storage->mRowBytes * static_cast<std::size_t>(height);
    if (fileBytes > static_cast<std::size_t>(std::numeric_limits<off_t>::max()))
        throw FException("Picture too large: " + std::to_string(width) + " x " + std::to_string(height));
    storage->mFile = OpenPrivateTemporaryFile();
    // Reserving the space now turns a full disk into an error here rather than in the middle of
    // a drawing.
    const int error = ::posix_fallocate(storage->mFile, 0, static_cast<off_t>(fileBytes));
    if (error != 0)
        throw FException("Cannot reserve " + std::to_string(fileBytes >> 20) +
                         " MiB for a temporary picture file: " + SystemError(error));
    storage->mUniform.assign(blocks, Uniform{});
    return storage;
}

std::uint8_t* PixelStorage::Row(int y) {
    const auto row = static_cast<std::size_t>(y);
    if (mMemory) {
        if (mFillPending.load(std::memory_order_acquire))
            ApplyPendingFill();
        return mMemory.get() + row * mRowBytes;
    }
    Block& block = HoldBlock(row / mRowsPerBlock);
    block.dirty = true;
    return block.bytes.get() + (row - block.index * mRowsPerBlock) * mRowBytes;
}

const std::uint8_t* PixelStorage::ReadRow(int y) {
    const auto row = static_cast<std::size_t>(y);
    if (mMemory) {
        if (mFillPending.load(std::memory_order_acquire))
            ApplyPendingFill();
        return mMemory.get() + row * mRowBytes;
    }
    const Block& block = HoldBlock(row / mRowsPerBlock);
    return block.bytes.get() + (row - block.index * mRowsPerBlock) * mRowBytes;
}

void PixelStorage::FillAll(std::uint8_t value) {
    const std::uint8_t pixel[4] = {value, value, value, value};
    FillAllPixels(pixel);
}

void PixelStorage::FillAllPixels(const std::uint8_t* pixel) {
    if (mMemory) {
        std::lock_guard lock(mFillMutex);
        std::copy(pixel, pixel + mChannels, mFillPixel.begin());
        mFillPending.store(true, std::memory_order_release);
        return;
    }
    Uniform uniform;
    std::copy(pixel, pixel + mChannels, uniform.pixel.begin());
    for (auto& block : mHeld) {
        FillWithPixel(block.bytes.get(), block.length, pixel, mChannels);
        block.dirty = false;
    }
    mUniform.assign(mUniform.size(), uniform);
}

void PixelStorage::ApplyPendingFill() {
    std::lock_guard lock(mFillMutex);
    if (!mFillPending.load(std::memory_order_relaxed))
        return;
    // Rows are whole pixels, so every band starts on a pixel.
    ForRowBands(mHeight, true, [this](int first, int last) {
        FillWithPixel(mMemory.get() + static_cast<std::size_t>(first) * mRowBytes,
                      static_cast<std::size_t>(last - first) * mRowBytes, mFillPixel.data(), mChannels);
    });
    mFillPending.store(false, std::memory_order_release);
}

PixelStorage::Block& PixelStorage::HoldBlock(std::size_t index) {
    if (!mHeld.empty() && mHeld.front().index == index)
        return mHeld.front();
    for (auto it = mHeld.begin(); it != mHeld.end(); ++it) {
        if (it->index == index) {
            mHeld.splice(mHeld.begin(), mHeld, it);
            return mHeld.front();
        }
    }
    const std::size_t rows =
        std::min(mRowsPerBlock, static_cast<std::size_t>(mHeight) - index * mRowsPerBlock);
    Block block;
    if (mHeld.size() >= kHeldBlocks) {
        Release(mHeld.back());
        block.bytes = std::move(mHeld.back().bytes);
        mHeld.pop_back();
    } else {
        block.bytes = Bytes::Allocate(mRowsPerBlock * mRowBytes);
        if (!block.bytes)
            throw FException("Not enough memory to work on a picture of " + std::to_string(mWidth) + " x " +
                             std::to_string(mHeight));
    }
    block.index = index;
    block.length = rows * mRowBytes;
    if (!mUniform[index].inFile) {
        FillWithPixel(block.bytes.get(), block.length, mUniform[index].pixel.data(), mChannels);
    } else {
        const auto offset = static_cast<off_t>(index * mRowsPerBlock * mRowBytes);
        for (std::size_t done = 0; done < block.length;) {
            const ssize_t got = ::pread(mFile, block.bytes.get() + done, block.length - done,
                                        offset + static_cast<off_t>(done));
            if (got <= 0)
                throw FException("Cannot read a temporary picture file: " +
                                 SystemError(got < 0 ? errno : EIO));
            done += static_cast<std::size_t>(got);
        }
    }
    mHeld.push_front(std::move(block));
    return mHeld.front();
}

void PixelStorage::Release(Block& held) {
    if (!held.dirty)
        return;
    const auto offset = static_cast<off_t>(held.index * mRowsPerBlock * mRowBytes);
    for (std::size_t done = 0; done < held.length;) {
        const ssize_t put =
            ::pwrite(mFile, held.bytes.get() + done, held.length - done, offset + static_cast<off_t>(done));
        if (put <= 0)
            throw FException("Cannot write a temporary picture file: " + SystemError(put < 0 ? errno : EIO));
        done += static_cast<std::size_t>(put);
    }
    held.dirty = false;
    mUniform[held.index].inFile = true;
}

} // namespace ImageHelper
