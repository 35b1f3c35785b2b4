#include "SoundFiles.h"

#include <cstdint>
#include <fstream>

namespace testsupport {

void WriteToneWav(const std::filesystem::path& path, int milliseconds) {
    constexpr std::uint32_t rate = 8000;
    const auto samples = static_cast<std::uint32_t>(milliseconds < 0 ? 0 : milliseconds) * rate / 1000;
    std::ofstream out(path, std::ios::binary);
    const auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    u32(36 + samples * 2);
    out << "WAVEfmt ";
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out << "data";
    u32(samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i)
        u16(static_cast<std::uint16_t>((i / 9) % 2 ? 800 : -800));
}

} // namespace testsupport
