#include "imaging/helpers/PixelStorage.h"

#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "imaging/helpers/RowBands.h"
#include "platform/Memory.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <mutex>
#include <new>
#include <random>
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

// Below this, the heap serves as well as pages of their own.
constexpr auto kMappedBytes = static_cast<std::size_t>(platform::kOwnPagesFrom);

} // namespace

PixelStorage::Bytes PixelStorage::Bytes::Allocate(std::size_t length) {
    Bytes bytes;
    bytes.mLength = length;
    if (length < kMappedBytes) {
        bytes.mBytes = new (std::nothrow) std::uint8_t[length];
        return bytes;
    }
    bytes.mMapped = true;
    const auto pages = platform::TakeMappedPages(length);
    bytes.mBytes = pages.bytes;
    bytes.mLength = pages.length;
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
    if (mMapped)
        platform::LetGoOfMappedPages({mBytes, mLength});
    else
        delete[] mBytes;
    mBytes = nullptr;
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
