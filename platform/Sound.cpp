#include "platform/Sound.h"

#include <array>
#include <cstring>
#include <fstream>

namespace platform {
namespace {

std::uint32_t Little32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t Little16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

} // namespace

std::shared_ptr<Sound> Sound::Open(const FolderItem& file) {
    std::ifstream in(file.NativePath(), std::ios::binary);
    if (!in)
        return nullptr;
    std::array<unsigned char, 12> riff{};
    if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size()) ||
        std::memcmp(riff.data(), "RIFF", 4) != 0 || std::memcmp(riff.data() + 8, "WAVE", 4) != 0)
        return nullptr;
    std::uint32_t byteRate = 0;
    std::shared_ptr<Sound> sound(new Sound(file));
    // Chunks follow one another, each an id and a length; "fmt " must come before "data".
    std::array<unsigned char, 8> header{};
    while (in.read(reinterpret_cast<char*>(header.data()), header.size())) {
        const std::uint32_t length = Little32(header.data() + 4);
        if (std::memcmp(header.data(), "fmt ", 4) == 0) {
            std::array<unsigned char, 16> format{};
            if (length < format.size() || !in.read(reinterpret_cast<char*>(format.data()), format.size()))
                return nullptr;
            constexpr std::uint16_t kPcm = 1;
            constexpr std::uint16_t kImaAdpcm = 0x11;
            const std::uint16_t tag = Little16(format.data());
            if (tag != kPcm && tag != kImaAdpcm)
                return nullptr;
            sound->mChannels = Little16(format.data() + 2);
            sound->mSampleRate = static_cast<std::int32_t>(Little32(format.data() + 4));
            byteRate = Little32(format.data() + 8);
            in.seekg(static_cast<std::streamoff>(length - format.size() + length % 2), std::ios::cur);
        } else if (std::memcmp(header.data(), "data", 4) == 0) {
            if (byteRate == 0 || sound->mChannels <= 0 || sound->mSampleRate <= 0)
                return nullptr;
            sound->mDuration = static_cast<double>(length) / byteRate;
            return sound;
        } else {
            in.seekg(static_cast<std::streamoff>(length + length % 2), std::ios::cur);
        }
    }
    return nullptr;
}

} // namespace platform
