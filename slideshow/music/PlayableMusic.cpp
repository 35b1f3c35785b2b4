#include "slideshow/music/PlayableMusic.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string_view>
#include <vector>

namespace SlideshowMusic {

namespace {

// The bytes read ahead of an MP3's first frame for its sound: a second at the highest bit rate
// is 40 KB, and padding or junk before the first frame rarely passes a few kilobytes.
constexpr std::uint64_t kMp3SoundWindow = 256 * 1024;
// The most of an MP4's movie box read to find its sound track; a music file's is a few kilobytes.
constexpr std::uint64_t kMostMovieBytes = 32 * 1024 * 1024;

class Reader {
public:
    explicit Reader(const platform::FolderItem& file)
        : mIn(file.NativePathText(), std::ios::binary | std::ios::ate) {
        if (mIn) {
            const auto end = mIn.tellg();
            mSize = end > 0 ? static_cast<std::uint64_t>(end) : 0;
        }
    }
    bool Open() const { return static_cast<bool>(mIn); }
    std::uint64_t Size() const { return mSize; }
    // Up to `count` bytes from `offset`; fewer where the file ends.
    std::vector<std::uint8_t> Read(std::uint64_t offset, std::uint64_t count) {
        std::vector<std::uint8_t> bytes;
        if (offset >= mSize)
            return bytes;
        bytes.resize(static_cast<std::size_t>(std::min(count, mSize - offset)));
        mIn.clear();
        mIn.seekg(static_cast<std::streamoff>(offset));
        mIn.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(mIn.gcount(), 0)));
        return bytes;
    }

private:
    std::ifstream mIn;
    std::uint64_t mSize = 0;
};

std::uint32_t Big32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}
std::uint64_t Big64(const std::uint8_t* p) {
    return (std::uint64_t{Big32(p)} << 32) | Big32(p + 4);
}
std::uint32_t Little32(const std::uint8_t* p) {
    return (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
}
std::uint16_t Little16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
bool Is(const std::uint8_t* p, std::string_view tag) {
    for (std::size_t i = 0; i < tag.size(); ++i)
        if (p[i] != static_cast<std::uint8_t>(tag[i]))
            return false;
    return true;
}

// ---- MP3 ------------------------------------------------------------------------------------

struct Mp3Frame {
    std::uint32_t Length = 0;
    double Seconds = 0;
};

// The MPEG audio frame whose header starts at p: nothing for bytes that are no frame header.
std::optional<Mp3Frame> FrameAt(const std::uint8_t* p) {
    if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0)
        return std::nullopt;
    const int version = (p[1] >> 3) & 3; // 0: 2.5, 2: 2, 3: 1
    const int layer = (p[1] >> 1) & 3;   // 1: III, 2: II, 3: I
    const int bitrateIndex = p[2] >> 4;
    const int rateIndex = (p[2] >> 2) & 3;
    const int padding = (p[2] >> 1) & 1;
    if (version == 1 || layer == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
        return std::nullopt;
    static constexpr std::array<std::array<int, 15>, 3> kMpeg1 = {{
        {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
        {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},
    }};
    static constexpr std::array<std::array<int, 15>, 2> kMpeg2 = {{
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
    }};
    static constexpr std::array<int, 3> kRates = {44100, 48000, 32000};
    const bool mpeg1 = version == 3;
    const int layerNumber = 4 - layer; // 1, 2 or 3
    const int kbps =
        mpeg1 ? kMpeg1[static_cast<std::size_t>(layerNumber - 1)][static_cast<std::size_t>(bitrateIndex)]
              : kMpeg2[layerNumber == 1 ? 0 : 1][static_cast<std::size_t>(bitrateIndex)];
    const int rate = kRates[static_cast<std::size_t>(rateIndex)] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
    const int bitsPerSecond = kbps * 1000;
    Mp3Frame frame;
    int samples = 1152;
    if (layerNumber == 1) {
        frame.Length = static_cast<std::uint32_t>((12 * bitsPerSecond / rate + padding) * 4);
        samples = 384;
    } else if (layerNumber == 3 && !mpeg1) {
        frame.Length = static_cast<std::uint32_t>(72 * bitsPerSecond / rate + padding);
        samples = 576;
    } else {
        frame.Length = static_cast<std::uint32_t>(144 * bitsPerSecond / rate + padding);
    }
    frame.Seconds = static_cast<double>(samples) / rate;
    return frame;
}

std::string Mp3Sound(Reader& file) {
    std::uint64_t start = 0;
    const auto head = file.Read(0, 10);
    if (head.size() == 10 && Is(head.data(), "ID3")) {
        const std::uint64_t tag = (std::uint64_t{head[6] & 0x7Fu} << 21) | ((head[7] & 0x7Fu) << 14) |
                                  ((head[8] & 0x7Fu) << 7) | (head[9] & 0x7Fu);
        start = 10 + tag + ((head[5] & 0x10) != 0 ? 10 : 0);
    }
    const auto bytes = file.Read(start, kMp3SoundWindow);
    // The sound starts at the first header followed by frames, one after another, for a second;
    // a run of frames that the file's end cuts short is a file cut off.
    for (std::size_t first = 0; first + 4 <= bytes.size(); ++first) {
        double seconds = 0;
        int frames = 0;
        std::size_t at = first;
        for (;;) {
            const auto frame = at + 4 <= bytes.size() ? FrameAt(bytes.data() + at) : std::nullopt;
            if (!frame)
                break;
            if (at + frame->Length > bytes.size())
                return kNoSound;
            seconds += frame->Seconds;
            if (seconds >= kLeastSeconds)
                return {};
            ++frames;
            at += frame->Length;
        }
        if (frames > 1 && at + 4 > bytes.size())
            return kNoSound;
    }
    return kNoSound;
}

// ---- WAV ------------------------------------------------------------------------------------

std::string WavSound(Reader& file) {
    std::uint64_t at = 12;
    std::uint32_t byteRate = 0;
    while (at + 8 <= file.Size()) {
        const auto header = file.Read(at, 8);
        if (header.size() < 8)
            break;
        const std::uint64_t size = Little32(header.data() + 4);
        if (Is(header.data(), "fmt ")) {
            const auto format = file.Read(at + 8, 16);
            if (size < 16 || format.size() < 16)
                return kNoSound;
            const auto tag = Little16(format.data());
            const auto channels = Little16(format.data() + 2);
            const auto rate = Little32(format.data() + 4);
            byteRate = Little32(format.data() + 8);
            if (tag == 0 || channels == 0 || rate == 0 || byteRate == 0)
                return kNoSound;
        } else if (Is(header.data(), "data")) {
            if (byteRate == 0)
                return kNoSound; // no format before the sound
            const std::uint64_t present = std::min(size, file.Size() - (at + 8));
            return present >= byteRate * kLeastSeconds ? std::string() : kNoSound;
        }
        at += 8 + size + (size & 1);
    }
    return kNoSound;
}

// ---- MP4 ------------------------------------------------------------------------------------

struct Box {
    std::string_view Type;
    std::uint64_t Start = 0; // of its content
    std::uint64_t Size = 0;  // of its content, as far as it is there
};

// The boxes of `data` (a box's content), in order; the last one may run past the end.
std::vector<Box> BoxesIn(const std::vector<std::uint8_t>& data, std::uint64_t from, std::uint64_t to) {
    std::vector<Box> boxes;
    std::uint64_t at = from;
    while (at + 8 <= to) {
        std::uint64_t size = Big32(data.data() + at);
        std::uint64_t header = 8;
        if (size == 1) {
            if (at + 16 > to)
                break;
            size = Big64(data.data() + at + 8);
            header = 16;
        } else if (size == 0) {
            size = to - at;
        }
        if (size < header)
            break;
        boxes.push_back({std::string_view(reinterpret_cast<const char*>(data.data() + at + 4), 4),
                         at + header, std::min(size, to - at) - header});
        at += size;
    }
    return boxes;
}

const Box* Find(const std::vector<Box>& boxes, std::string_view type) {
    for (const auto& box : boxes)
        if (box.Type == type)
            return &box;
    return nullptr;
}

// Whether the movie holds a track of sound lasting a second at least.
bool HasSoundTrack(const std::vector<std::uint8_t>& movie) {
    for (const auto& track : BoxesIn(movie, 0, movie.size())) {
        if (track.Type != "trak")
            continue;
        const auto inTrack = BoxesIn(movie, track.Start, track.Start + track.Size);
        const auto* media = Find(inTrack, "mdia");
        if (!media)
            continue;
        const auto parts = BoxesIn(movie, media->Start, media->Start + media->Size);
        const auto* handler = Find(parts, "hdlr");
        const auto* header = Find(parts, "mdhd");
        if (!handler || !header || handler->Size < 12 || header->Size < 24)
            continue;
        if (!Is(movie.data() + handler->Start + 8, "soun"))
            continue;
        const auto* p = movie.data() + header->Start;
        const bool wide = p[0] == 1;
        if (wide && header->Size < 36)
            continue;
        const std::uint32_t timescale = wide ? Big32(p + 20) : Big32(p + 12);
        const std::uint64_t duration = wide ? Big64(p + 24) : Big32(p + 16);
        if (timescale > 0 && static_cast<double>(duration) / timescale >= kLeastSeconds)
            return true;
    }
    return false;
}

std::string Mp4Sound(Reader& file) {
    // The top boxes, read one header at a time: the media data is not read.
    bool mediaData = false;
    std::optional<Box> movieBox;
    std::uint64_t at = 0;
    while (at + 8 <= file.Size()) {
        const auto header = file.Read(at, 16);
        std::uint64_t size = Big32(header.data());
        std::uint64_t headerSize = 8;
        if (size == 1 && header.size() == 16) {
            size = Big64(header.data() + 8);
            headerSize = 16;
        } else if (size == 0) {
            size = file.Size() - at;
        }
        if (size < headerSize)
            break;
        const std::string_view type(reinterpret_cast<const char*>(header.data() + 4), 4);
        if (type == "mdat")
            mediaData = mediaData || (size > headerSize && at + headerSize < file.Size());
        else if (type == "moov" && at + size <= file.Size())
            movieBox = Box{"moov", at + headerSize, size - headerSize};
        at += size;
    }
    if (!movieBox || !mediaData)
        return kNoSound;
    if (movieBox->Size > kMostMovieBytes)
        return {}; // beyond what a music file holds; the player judges it
    const auto movie = file.Read(movieBox->Start, movieBox->Size);
    return movie.size() == movieBox->Size && HasSoundTrack(movie) ? std::string() : kNoSound;
}

} // namespace

std::string WhyNotPlayable(const platform::FolderItem& file) {
    Reader reader(file);
    if (!reader.Open())
        return kUnreadableFile;
    if (reader.Size() == 0)
        return kEmptyFile;
    const auto head = reader.Read(0, 12);
    if (head.size() == 12 && Is(head.data(), "RIFF") && Is(head.data() + 8, "WAVE"))
        return WavSound(reader);
    if (head.size() >= 8 && Is(head.data() + 4, "ftyp"))
        return Mp4Sound(reader);
    if ((head.size() >= 3 && Is(head.data(), "ID3")) || (head.size() >= 4 && FrameAt(head.data())))
        return Mp3Sound(reader);
    return kNotMusic;
}

} // namespace SlideshowMusic
