#include "imaging/PixelStorage.h"

#include "core/log/AppLog.h"
#include "core/types/FException.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <new>
#include <random>
#include <sys/mman.h>
#include <unistd.h>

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

} // namespace

PixelStorage::PixelStorage(int width, int height, int channels)
    : mWidth(width), mHeight(height), mChannels(channels),
      mRowBytes(static_cast<std::size_t>(width) * static_cast<std::size_t>(channels)) {
    if (width < 1 || height < 1 || channels < 1 || channels > 4)
        throw FException("Invalid picture size " + std::to_string(width) + " x " + std::to_string(height));
}

PixelStorage::~PixelStorage() {
    for (const auto& mapping : mMappings)
        ::munmap(mapping.address, mapping.length);
    if (mFile >= 0)
        ::close(mFile);
}

std::shared_ptr<PixelStorage> PixelStorage::InMemory(int width, int height, int channels) {
    std::shared_ptr<PixelStorage> storage(new PixelStorage(width, height, channels));
    const std::size_t bytes = storage->mRowBytes * static_cast<std::size_t>(height);
    storage->mMemory.reset(new (std::nothrow) std::uint8_t[bytes]);
    if (!storage->mMemory)
        throw FException("Not enough memory for a picture of " + std::to_string(width) + " x " +
                         std::to_string(height));
    return storage;
}

std::shared_ptr<PixelStorage> PixelStorage::InFile(int width, int height, int channels) {
    std::shared_ptr<PixelStorage> storage(new PixelStorage(width, height, channels));
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    storage->mRowsPerBlock = std::max<std::size_t>(1, kBlockBytes / storage->mRowBytes);
    const std::size_t blockBytes = storage->mRowsPerBlock * storage->mRowBytes;
    storage->mBlockStride = (blockBytes + page - 1) / page * page;
    const std::size_t blocks =
        (static_cast<std::size_t>(height) + storage->mRowsPerBlock - 1) / storage->mRowsPerBlock;
    const std::size_t fileBytes = blocks * storage->mBlockStride;
    if (fileBytes > static_cast<std::size_t>(std::numeric_limits<off_t>::max()))
        throw FException("Picture too large: " + std::to_string(width) + " x " + std::to_string(height));
    storage->mFile = OpenPrivateTemporaryFile();
    // Reserving the space now turns a full disk into an error here rather than a fault when a
    // mapped page is first written.
    const int error = ::posix_fallocate(storage->mFile, 0, static_cast<off_t>(fileBytes));
    if (error != 0)
        throw FException("Cannot reserve " + std::to_string(fileBytes >> 20) +
                         " MiB for a temporary picture file: " + SystemError(error));
    return storage;
}

std::uint8_t* PixelStorage::Row(int y) {
    const auto row = static_cast<std::size_t>(y);
    if (mMemory)
        return mMemory.get() + row * mRowBytes;
    const std::size_t block = row / mRowsPerBlock;
    return MapBlock(block) + (row - block * mRowsPerBlock) * mRowBytes;
}

std::uint8_t* PixelStorage::MapBlock(std::size_t block) {
    if (!mMappings.empty() && mMappings.front().block == block)
        return mMappings.front().address;
    for (auto it = mMappings.begin(); it != mMappings.end(); ++it) {
        if (it->block == block) {
            mMappings.splice(mMappings.begin(), mMappings, it);
            return it->address;
        }
    }
    if (mMappings.size() >= kMappedBlocks) {
        ::munmap(mMappings.back().address, mMappings.back().length);
        mMappings.pop_back();
    }
    const std::size_t rows =
        std::min(mRowsPerBlock, static_cast<std::size_t>(mHeight) - block * mRowsPerBlock);
    const std::size_t length = rows * mRowBytes;
    void* address = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_SHARED, mFile,
                           static_cast<off_t>(block * mBlockStride));
    if (address == MAP_FAILED)
        throw FException("Cannot map a block of a temporary picture file: " + SystemError(errno));
    mMappings.push_front({block, static_cast<std::uint8_t*>(address), length});
    return mMappings.front().address;
}

} // namespace ImageHelper
